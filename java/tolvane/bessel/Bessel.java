package tolvane.bessel;

import java.util.Objects;
import java.util.function.DoubleUnaryOperator;
import java.util.function.UnaryOperator;

/**
 * Bessel functions of complex argument z and real order ν ≥ 0, and the Airy functions, computed
 * by the native library {@code libtolvane_bessel}.
 *
 * <pre>{@code
 * Complex k = Bessel.k(0.5, Complex.of(2, 1));          // K_0.5(2 + i)
 * double j0 = Bessel.j(0, -1.0);                        // J_0(-1), a real argument
 * Result r = Bessel.kWithStatus(0, Complex.of(698, 0)); // the value 0 with r.underflowed() true
 * DoubleUnaryOperator y1 = Bessel.realFunction(BesselFunction.Y, 1, Scaling.UNSCALED);
 * double[] re = new double[3], im = new double[3];
 * long outcome = Bessel.j(0, 3, Scaling.UNSCALED, Complex.of(1, 1), re, im);   // J_0, J_1, J_2
 * }</pre>
 *
 * <h2 id="functions">Functions</h2>
 * <table class="striped">
 *   <caption>The functions and their scaled forms (ζ = (2/3) z<sup>3/2</sup>)</caption>
 *   <thead><tr><th>function</th><th>definition (DLMF)</th><th>scaled form</th></tr></thead>
 *   <tbody>
 *   <tr><td>K<sub>ν</sub>(z)</td><td>modified Bessel function of the second kind, 10.25.3</td><td>exp(z)·K<sub>ν</sub>(z)</td></tr>
 *   <tr><td>I<sub>ν</sub>(z)</td><td>modified Bessel function of the first kind, 10.25.2</td><td>exp(−|Re z|)·I<sub>ν</sub>(z)</td></tr>
 *   <tr><td>J<sub>ν</sub>(z)</td><td>Bessel function of the first kind, 10.2.2</td><td>exp(−|Im z|)·J<sub>ν</sub>(z)</td></tr>
 *   <tr><td>Y<sub>ν</sub>(z)</td><td>Bessel function of the second kind, 10.2.3</td><td>exp(−|Im z|)·Y<sub>ν</sub>(z)</td></tr>
 *   <tr><td>H<sup>(1)</sup><sub>ν</sub>(z)</td><td>J<sub>ν</sub>(z) + iY<sub>ν</sub>(z), 10.4.3</td><td>exp(−iz)·H<sup>(1)</sup><sub>ν</sub>(z)</td></tr>
 *   <tr><td>H<sup>(2)</sup><sub>ν</sub>(z)</td><td>J<sub>ν</sub>(z) − iY<sub>ν</sub>(z), 10.4.3</td><td>exp(iz)·H<sup>(2)</sup><sub>ν</sub>(z)</td></tr>
 *   <tr><td>Ai(z), Ai′(z)</td><td>Airy function of the first kind and its derivative, 9.2</td><td>exp(ζ)·Ai(z), exp(ζ)·Ai′(z)</td></tr>
 *   <tr><td>Bi(z), Bi′(z)</td><td>Airy function of the second kind and its derivative, 9.2</td><td>exp(−|Re ζ|)·Bi(z), exp(−|Re ζ|)·Bi′(z)</td></tr>
 *   </tbody>
 * </table>
 * The scaled forms remove the exponential growth or decay, so that they stay within the range
 * of {@code double} where the functions themselves overflow or underflow.
 *
 * <h2 id="cut">Branch cut</h2>
 * Every function is the principal branch, with the cut along the negative real axis (the Airy
 * functions are entire, but ζ and the scaled forms use the principal z<sup>3/2</sup>). A point on
 * the cut, Re z &lt; 0 with Im z = +0.0 or −0.0, takes the value from above the cut
 * (arg z = +π) for either sign of the zero; a real part of −0.0 counts as the right half plane.
 *
 * <h2 id="statuses">Statuses and errors</h2>
 * The native library reports a {@link Status} for each evaluation; values are present only with
 * {@link Status#NORMAL} and {@link Status#REDUCED_PRECISION}, and a value that was not computed is
 * {@code NaN}, never a plausible number. A value below the underflow threshold is returned as 0
 * (the sequence and batch methods count it).
 * <ul>
 *   <li><b>One-value methods</b> ({@link #k(double, Complex)} and the like, and those of a real
 *       argument, {@link #k(double, double)} and the like) return only a value, so they have no
 *       place for a status: an input error (a NaN part of z, an order below 0 or NaN, z = 0 for
 *       K, Y, H1, H2) throws {@link IllegalArgumentException}, as a call that cannot mean
 *       anything should fail where it is made; overflow, an argument too large and no convergence
 *       give {@code NaN + NaN·i} (a real method: {@code NaN}); reduced precision gives the
 *       value, and a value below the underflow threshold is 0, without saying so.</li>
 *   <li><b>One value with its status</b>: the {@code ...WithStatus} methods
 *       ({@link #kWithStatus(double, Complex)} and the like,
 *       {@link #valueWithStatus(BesselFunction, double, Scaling, Complex)}) return a
 *       {@link Result}: the same value bit for bit, its {@link Status} and whether it underflowed
 *       to 0. They never throw for the values of their arguments (an input error is
 *       {@link Status#INPUT_ERROR}, the value {@code NaN + NaN·i}), only
 *       {@link NullPointerException} for a null argument.</li>
 *   <li><b>Sequence and batch methods</b> never throw for the values of their arguments: the
 *       input errors (including a count below 1) give {@link Status#INPUT_ERROR} in the returned
 *       outcome or the point's status, because one bad point of a large batch must not abandon
 *       the others, every point's outcome has its place in the status array, and these methods
 *       are built to allocate nothing (an exception allocates). They do throw for misuse of the
 *       arrays, before any native call: {@link NullPointerException} for a null array,
 *       {@link IndexOutOfBoundsException} for an array shorter than the count, and
 *       {@link IllegalArgumentException} for output arrays that are the same array or a
 *       negative number of points; each message names the argument (e.g. {@code "zIm has 1
 *       element, fewer than n = 2"}).</li>
 * </ul>
 *
 * <h2 id="real">Real arguments</h2>
 * The methods of a {@code double} argument x ({@link #k(double, double)}, {@link #j(double, double)},
 * {@link #ai(double)} and the like, {@link #value(BesselFunction, double, Scaling, double)}, and
 * {@link #realFunction}) return the real part of the complex call at z = x + 0.0i, bit for bit,
 * where its imaginary part is exactly 0 (of either sign), and {@code NaN} where it is not: the
 * value is real for K, I, J, Y of x &gt; 0 (the scaled forms too), I and J of an integer order for
 * every x, Ai, Ai′, Bi, Bi′ for every x (the scaled Ai and Ai′ for x ≥ 0 only, as exp(ζ) is
 * complex for x &lt; 0), and is complex elsewhere (K and Y of x &lt; 0, I and J of a non-integer
 * order and x &lt; 0), where the real method returns {@code NaN} as {@link Math#sqrt} does for a
 * negative number. The other <a href="#statuses">one-value rules</a> apply: an input error (x NaN,
 * x = 0 for K and Y, a bad order) throws, a value not computed is {@code NaN}. The accuracy is that
 * of the complex call; J<sub>0</sub>(−1) = J<sub>0</sub>(1), and J<sub>0</sub>(1e9) is computed
 * (with {@link Status#REDUCED_PRECISION}, as is every |x| above about 32768).
 *
 * <h2 id="accuracy">Accuracy</h2>
 * Measured against mpmath at 40 digits on 16,920 points, |z| from 1e-3 to 1e4 and every arg z
 * (orders 0 and 1, unscaled, points whose exact value lies within 1e-300 to 1e300), as the
 * normwise relative error |computed − exact| / |exact|:
 * <table class="striped">
 *   <caption>Relative error against mpmath</caption>
 *   <thead><tr><th>function</th><th>median</th><th>maximum</th></tr></thead>
 *   <tbody>
 *   <tr><td>K<sub>0</sub>, K<sub>1</sub></td><td>1.7e-16, 1.8e-16</td><td>7.7e-14, 1.0e-13 (at |z| ≈ 1600 to 1800)</td></tr>
 *   <tr><td>I<sub>0</sub>, I<sub>1</sub>, J<sub>0</sub>, J<sub>1</sub></td><td>1.7e-16 to 2.0e-16</td><td>7.6e-15</td></tr>
 *   <tr><td>Y<sub>0</sub>, Y<sub>1</sub></td><td>1.7e-16</td><td>1.0e-14</td></tr>
 *   <tr><td>H<sup>(1)</sup>, H<sup>(2)</sup>, orders 0 and 1</td><td>1.8e-16 to 1.9e-16</td><td>7.7e-14 to 1.0e-13</td></tr>
 *   <tr><td>Ai, Bi</td><td>1.7e-16, 2.0e-16</td><td>3.2e-12 (at |z| ≈ 700)</td></tr>
 *   </tbody>
 * </table>
 * For other orders and the scaled forms the tests hold every member of the reference data within
 * 1e-13 to 2e-13 for K, within 1e-13 + 12ε(|z| + ν) for I, J, Y, H1, H2 (error relative to the
 * local amplitude of the oscillation near zeros), within 1.5e-13 + 3ε|ζ| for Ai, Ai′ and
 * 1e-13 + 2ε|ζ| for Bi, Bi′ (ε = 2<sup>−52</sup>): the growth with |z| is the rounding of the
 * exponent. With {@link Status#REDUCED_PRECISION} fewer than half the digits can be trusted.
 *
 * <h2 id="threads">Threads</h2>
 * The native code keeps no state, takes no lock and allocates nothing (a Y sequence longer than
 * 64 members takes work storage from the native heap): any number of threads may call any method
 * at once. A method reads its argument arrays and writes its output arrays during the call only;
 * the caller must not change them from another thread meanwhile.
 *
 * <h2 id="paths">Native paths</h2>
 * On JDK 17 to 21 the calls go through JNI to the glue library {@code libtolvane_bessel_jni},
 * which reaches the arrays without copying them; on JDK 22 and later through
 * {@code java.lang.foreign} downcalls into {@code libtolvane_bessel} (the system property
 * {@code tolvane.bessel.backend=jni} selects JNI there too). Both call the same C functions, and
 * their results are equal bit for bit. The libraries are loaded on the first call: from the files
 * named by the system properties {@code tolvane.bessel.c.library} and
 * {@code tolvane.bessel.jni.library}, else from the copies bundled in the jar for this platform,
 * else by {@code System.loadLibrary}. If none can be loaded, every method throws
 * {@link UnsatisfiedLinkError} naming the places tried, and the next call tries again.
 */
public final class Bessel {

    /** Points per native call of the batch methods: bounds the time the arrays stay pinned. */
    static final int BATCH_CHUNK = 1024;

    /**
     * The native path, chosen and loaded on first use. Not final, so that a failed load throws
     * {@link UnsatisfiedLinkError} from the call that needed it and the next call tries again
     * (a failing static initialiser would leave this class unusable). Racing first calls may each
     * load; every load gives the same backend.
     */
    private static Backend backend;

    private Bessel() {
    }

    private static Backend backend() {
        Backend b = backend;
        if (b == null) {
            b = Backends.selected();
            backend = b;
        }
        return b;
    }

    /** The native path in use: {@code "jni"} or {@code "ffm"}. */
    static String backendName() {
        return backend().name();
    }

    // ---- One value ---------------------------------------------------------------------------

    /**
     * Returns one value of a function, as the other one-value methods do.
     *
     * @param function the function
     * @param order the order ν ≥ 0 (ignored by the Airy functions)
     * @param scaling whether to return the <a href="#functions">scaled form</a>
     * @param z the argument
     * @return the value; {@code NaN + NaN·i} if it was not computed (overflow, too large, no
     *         convergence; see <a href="#statuses">statuses</a>)
     * @throws IllegalArgumentException for an input error: a NaN part of z, an order below 0 or
     *         NaN, z = 0 for K, Y, H1, H2
     * @throws NullPointerException if an argument is null
     */
    public static Complex value(BesselFunction function, double order, Scaling scaling, Complex z) {
        Objects.requireNonNull(function, "function");
        Objects.requireNonNull(scaling, "scaling");
        return backend().value(function, function.hasOrder() ? order : 0.0, scaling, z.re(), z.im());
    }

    /**
     * Returns K<sub>ν</sub>(z), the modified Bessel function of the second kind (DLMF 10.25.3),
     * principal branch, the negative real axis taking the value from above the
     * <a href="#cut">cut</a>. Relative error at most about 1e-13 (<a href="#accuracy">accuracy</a>).
     * Underflows to 0 for large Re z (beyond about 700 for small orders).
     *
     * @param order the order ν ≥ 0
     * @param z the argument, not 0
     * @return K<sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed (overflow near z = 0 or
     *         for a large order, |z| or ν above about 1.07e9)
     * @throws IllegalArgumentException if z = 0, a part of z is NaN, or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex k(double order, Complex z) {
        return backend().value(BesselFunction.K, order, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns exp(z)·K<sub>ν</sub>(z), the scaled form of {@link #k(double, Complex)}, which does
     * not underflow for large Re z; same cut, accuracy and errors.
     *
     * @param order the order ν ≥ 0
     * @param z the argument, not 0
     * @return exp(z)·K<sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if z = 0, a part of z is NaN, or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex kScaled(double order, Complex z) {
        return backend().value(BesselFunction.K, order, Scaling.SCALED, z.re(), z.im());
    }

    /**
     * Returns I<sub>ν</sub>(z), the modified Bessel function of the first kind (DLMF 10.25.2),
     * principal branch (for a non-integer order the negative real axis takes the value from above
     * the <a href="#cut">cut</a>). Overflows (NaN) for |Re z| beyond about 700; relative error
     * at most about 1e-14 for small orders (<a href="#accuracy">accuracy</a>).
     *
     * @param order the order ν ≥ 0
     * @param z the argument; z = 0 is allowed
     * @return I<sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex i(double order, Complex z) {
        return backend().value(BesselFunction.I, order, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns exp(−|Re z|)·I<sub>ν</sub>(z), the scaled form of {@link #i(double, Complex)}; same
     * cut, accuracy and errors.
     *
     * @param order the order ν ≥ 0
     * @param z the argument; z = 0 is allowed
     * @return exp(−|Re z|)·I<sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex iScaled(double order, Complex z) {
        return backend().value(BesselFunction.I, order, Scaling.SCALED, z.re(), z.im());
    }

    /**
     * Returns J<sub>ν</sub>(z), the Bessel function of the first kind (DLMF 10.2.2), principal
     * branch (for a non-integer order the negative real axis takes the value from above the
     * <a href="#cut">cut</a>). Overflows (NaN) for |Im z| beyond about 700; error at most about
     * 1e-14 for small orders, relative to the local amplitude near zeros
     * (<a href="#accuracy">accuracy</a>).
     *
     * @param order the order ν ≥ 0
     * @param z the argument; z = 0 is allowed
     * @return J<sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex j(double order, Complex z) {
        return backend().value(BesselFunction.J, order, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns exp(−|Im z|)·J<sub>ν</sub>(z), the scaled form of {@link #j(double, Complex)}; same
     * cut, accuracy and errors.
     *
     * @param order the order ν ≥ 0
     * @param z the argument; z = 0 is allowed
     * @return exp(−|Im z|)·J<sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex jScaled(double order, Complex z) {
        return backend().value(BesselFunction.J, order, Scaling.SCALED, z.re(), z.im());
    }

    /**
     * Returns Y<sub>ν</sub>(z), the Bessel function of the second kind (DLMF 10.2.3), principal
     * branch, the negative real axis taking the value from above the <a href="#cut">cut</a>.
     * Error at most about 1e-14 for small orders, relative to the local amplitude near zeros
     * (<a href="#accuracy">accuracy</a>).
     *
     * @param order the order ν ≥ 0
     * @param z the argument, not 0
     * @return Y<sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if z = 0, a part of z is NaN, or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex y(double order, Complex z) {
        return backend().value(BesselFunction.Y, order, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns exp(−|Im z|)·Y<sub>ν</sub>(z), the scaled form of {@link #y(double, Complex)}; same
     * cut, accuracy and errors.
     *
     * @param order the order ν ≥ 0
     * @param z the argument, not 0
     * @return exp(−|Im z|)·Y<sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if z = 0, a part of z is NaN, or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex yScaled(double order, Complex z) {
        return backend().value(BesselFunction.Y, order, Scaling.SCALED, z.re(), z.im());
    }

    /**
     * Returns H<sup>(1)</sup><sub>ν</sub>(z) = J<sub>ν</sub>(z) + iY<sub>ν</sub>(z), the Hankel
     * function of the first kind (DLMF 10.4.3), principal branch, the negative real axis taking the
     * value from above the <a href="#cut">cut</a>. Relative error at most about 1e-13
     * (<a href="#accuracy">accuracy</a>).
     *
     * @param order the order ν ≥ 0
     * @param z the argument, not 0
     * @return H<sup>(1)</sup><sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if z = 0, a part of z is NaN, or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex h1(double order, Complex z) {
        return backend().value(BesselFunction.H1, order, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns exp(−iz)·H<sup>(1)</sup><sub>ν</sub>(z), the scaled form of
     * {@link #h1(double, Complex)}; same cut, accuracy and errors.
     *
     * @param order the order ν ≥ 0
     * @param z the argument, not 0
     * @return exp(−iz)·H<sup>(1)</sup><sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if z = 0, a part of z is NaN, or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex h1Scaled(double order, Complex z) {
        return backend().value(BesselFunction.H1, order, Scaling.SCALED, z.re(), z.im());
    }

    /**
     * Returns H<sup>(2)</sup><sub>ν</sub>(z) = J<sub>ν</sub>(z) − iY<sub>ν</sub>(z), the Hankel
     * function of the second kind (DLMF 10.4.3), principal branch, the negative real axis taking
     * the value from above the <a href="#cut">cut</a>. Relative error at most about 1e-13
     * (<a href="#accuracy">accuracy</a>).
     *
     * @param order the order ν ≥ 0
     * @param z the argument, not 0
     * @return H<sup>(2)</sup><sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if z = 0, a part of z is NaN, or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex h2(double order, Complex z) {
        return backend().value(BesselFunction.H2, order, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns exp(iz)·H<sup>(2)</sup><sub>ν</sub>(z), the scaled form of
     * {@link #h2(double, Complex)}; same cut, accuracy and errors.
     *
     * @param order the order ν ≥ 0
     * @param z the argument, not 0
     * @return exp(iz)·H<sup>(2)</sup><sub>ν</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if z = 0, a part of z is NaN, or the order is below 0 or NaN
     * @throws NullPointerException if z is null
     */
    public static Complex h2Scaled(double order, Complex z) {
        return backend().value(BesselFunction.H2, order, Scaling.SCALED, z.re(), z.im());
    }

    /**
     * Returns Ai(z), the Airy function of the first kind (DLMF 9.2.1), an entire function.
     * Relative error at most about 1e-13 for |z| up to 100, growing as ε|ζ| with
     * ζ = (2/3) z<sup>3/2</sup> (3.2e-12 at |z| ≈ 700; <a href="#accuracy">accuracy</a>);
     * reduced precision above |z| = 1024, not computed (NaN) above about 1.05e6.
     *
     * @param z the argument
     * @return Ai(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN
     * @throws NullPointerException if z is null
     */
    public static Complex ai(Complex z) {
        return backend().value(BesselFunction.AI, 0.0, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns exp(ζ)·Ai(z), ζ = (2/3) z<sup>3/2</sup> (principal branch, cut along the negative
     * real axis, where the value from above is taken): the scaled form of {@link #ai(Complex)};
     * same accuracy and errors.
     *
     * @param z the argument
     * @return exp(ζ)·Ai(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN
     * @throws NullPointerException if z is null
     */
    public static Complex aiScaled(Complex z) {
        return backend().value(BesselFunction.AI, 0.0, Scaling.SCALED, z.re(), z.im());
    }

    /**
     * Returns Ai′(z), the derivative of {@link #ai(Complex)} (DLMF 9.2); same accuracy and errors.
     *
     * @param z the argument
     * @return Ai′(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN
     * @throws NullPointerException if z is null
     */
    public static Complex aiPrime(Complex z) {
        return backend().value(BesselFunction.AI_PRIME, 0.0, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns exp(ζ)·Ai′(z), ζ = (2/3) z<sup>3/2</sup> (principal branch): the scaled form of
     * {@link #aiPrime(Complex)}; same accuracy and errors.
     *
     * @param z the argument
     * @return exp(ζ)·Ai′(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN
     * @throws NullPointerException if z is null
     */
    public static Complex aiPrimeScaled(Complex z) {
        return backend().value(BesselFunction.AI_PRIME, 0.0, Scaling.SCALED, z.re(), z.im());
    }

    /**
     * Returns Bi(z), the Airy function of the second kind (DLMF 9.2.1), an entire function.
     * Error at most about 1e-13 for |z| up to 100, growing as ε|ζ| with ζ = (2/3) z<sup>3/2</sup>
     * (3.2e-12 at |z| ≈ 700; <a href="#accuracy">accuracy</a>); reduced precision above
     * |z| = 1024, not computed (NaN) above about 1.05e6.
     *
     * @param z the argument
     * @return Bi(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN
     * @throws NullPointerException if z is null
     */
    public static Complex bi(Complex z) {
        return backend().value(BesselFunction.BI, 0.0, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns exp(−|Re ζ|)·Bi(z), ζ = (2/3) z<sup>3/2</sup> (principal branch, cut along the
     * negative real axis, where the value from above is taken): the scaled form of
     * {@link #bi(Complex)}; same accuracy and errors.
     *
     * @param z the argument
     * @return exp(−|Re ζ|)·Bi(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN
     * @throws NullPointerException if z is null
     */
    public static Complex biScaled(Complex z) {
        return backend().value(BesselFunction.BI, 0.0, Scaling.SCALED, z.re(), z.im());
    }

    /**
     * Returns Bi′(z), the derivative of {@link #bi(Complex)} (DLMF 9.2); same accuracy and errors.
     *
     * @param z the argument
     * @return Bi′(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN
     * @throws NullPointerException if z is null
     */
    public static Complex biPrime(Complex z) {
        return backend().value(BesselFunction.BI_PRIME, 0.0, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns exp(−|Re ζ|)·Bi′(z), ζ = (2/3) z<sup>3/2</sup> (principal branch): the scaled form of
     * {@link #biPrime(Complex)}; same accuracy and errors.
     *
     * @param z the argument
     * @return exp(−|Re ζ|)·Bi′(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if a part of z is NaN
     * @throws NullPointerException if z is null
     */
    public static Complex biPrimeScaled(Complex z) {
        return backend().value(BesselFunction.BI_PRIME, 0.0, Scaling.SCALED, z.re(), z.im());
    }

    /**
     * Returns K<sub>0</sub>(z): {@link #k(double, Complex) k(0, z)}.
     *
     * @param z the argument, not 0
     * @return K<sub>0</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if z = 0 or a part of z is NaN
     * @throws NullPointerException if z is null
     */
    public static Complex k0(Complex z) {
        return backend().value(BesselFunction.K, 0.0, Scaling.UNSCALED, z.re(), z.im());
    }

    /**
     * Returns K<sub>1</sub>(z): {@link #k(double, Complex) k(1, z)}.
     *
     * @param z the argument, not 0
     * @return K<sub>1</sub>(z), or {@code NaN + NaN·i} if not computed
     * @throws IllegalArgumentException if z = 0 or a part of z is NaN
     * @throws NullPointerException if z is null
     */
    public static Complex k1(Complex z) {
        return backend().value(BesselFunction.K, 1.0, Scaling.UNSCALED, z.re(), z.im());
    }

    // ---- One value with its status -----------------------------------------------------------

    /**
     * Returns one value of a function with its <a href="#statuses">status</a> and whether it
     * underflowed to 0, as the other {@code ...WithStatus} methods do: the value is that of
     * {@link #value(BesselFunction, double, Scaling, Complex)}, of a sequence of count 1 and of a
     * one-point batch, bit for bit; {@code NaN + NaN·i} for a status without values. Never throws
     * for the values of its arguments: an input error (a NaN part of z, an order below 0 or NaN,
     * z = 0 for K, Y, H1, H2) is {@link Status#INPUT_ERROR}. Accuracy and cut: as the one-value
     * method of the function. Safe for concurrent use.
     *
     * <pre>{@code
     * Result r = Bessel.valueWithStatus(BesselFunction.K, 0, Scaling.UNSCALED, Complex.of(698, 0));
     * if (r.underflowed()) { ... }                  // K_0(698) is below the range of double
     * }</pre>
     *
     * @param function the function
     * @param order the order ν ≥ 0 (ignored by the Airy functions)
     * @param scaling whether to return the <a href="#functions">scaled form</a>
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if an argument is null
     */
    public static Result valueWithStatus(BesselFunction function, double order, Scaling scaling,
            Complex z) {
        Objects.requireNonNull(function, "function");
        Objects.requireNonNull(scaling, "scaling");
        return withStatus(function, function.hasOrder() ? order : 0.0, scaling, z);
    }

    /**
     * Returns K<sub>0</sub>(z) with its <a href="#statuses">status</a>:
     * {@link #kWithStatus(double, Complex) kWithStatus(0, z)}.
     *
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result k0WithStatus(Complex z) {
        return withStatus(BesselFunction.K, 0.0, Scaling.UNSCALED, z);
    }

    /**
     * Returns K<sub>1</sub>(z) with its <a href="#statuses">status</a>:
     * {@link #kWithStatus(double, Complex) kWithStatus(1, z)}.
     *
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result k1WithStatus(Complex z) {
        return withStatus(BesselFunction.K, 1.0, Scaling.UNSCALED, z);
    }

    /**
     * Returns K<sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #k(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result kWithStatus(double order, Complex z) {
        return withStatus(BesselFunction.K, order, Scaling.UNSCALED, z);
    }

    /**
     * Returns exp(z)·K<sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #kScaled(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result kScaledWithStatus(double order, Complex z) {
        return withStatus(BesselFunction.K, order, Scaling.SCALED, z);
    }

    /**
     * Returns I<sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #i(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result iWithStatus(double order, Complex z) {
        return withStatus(BesselFunction.I, order, Scaling.UNSCALED, z);
    }

    /**
     * Returns exp(−|Re z|)·I<sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #iScaled(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result iScaledWithStatus(double order, Complex z) {
        return withStatus(BesselFunction.I, order, Scaling.SCALED, z);
    }

    /**
     * Returns J<sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #j(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result jWithStatus(double order, Complex z) {
        return withStatus(BesselFunction.J, order, Scaling.UNSCALED, z);
    }

    /**
     * Returns exp(−|Im z|)·J<sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #jScaled(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result jScaledWithStatus(double order, Complex z) {
        return withStatus(BesselFunction.J, order, Scaling.SCALED, z);
    }

    /**
     * Returns Y<sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #y(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result yWithStatus(double order, Complex z) {
        return withStatus(BesselFunction.Y, order, Scaling.UNSCALED, z);
    }

    /**
     * Returns exp(−|Im z|)·Y<sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #yScaled(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result yScaledWithStatus(double order, Complex z) {
        return withStatus(BesselFunction.Y, order, Scaling.SCALED, z);
    }

    /**
     * Returns H<sup>(1)</sup><sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #h1(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result h1WithStatus(double order, Complex z) {
        return withStatus(BesselFunction.H1, order, Scaling.UNSCALED, z);
    }

    /**
     * Returns exp(−iz)·H<sup>(1)</sup><sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #h1Scaled(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result h1ScaledWithStatus(double order, Complex z) {
        return withStatus(BesselFunction.H1, order, Scaling.SCALED, z);
    }

    /**
     * Returns H<sup>(2)</sup><sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #h2(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result h2WithStatus(double order, Complex z) {
        return withStatus(BesselFunction.H2, order, Scaling.UNSCALED, z);
    }

    /**
     * Returns exp(iz)·H<sup>(2)</sup><sub>ν</sub>(z) with its <a href="#statuses">status</a>: the value of {@link #h2Scaled(double, Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param order the order ν ≥ 0
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result h2ScaledWithStatus(double order, Complex z) {
        return withStatus(BesselFunction.H2, order, Scaling.SCALED, z);
    }

    /**
     * Returns Ai(z) with its <a href="#statuses">status</a>: the value of {@link #ai(Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result aiWithStatus(Complex z) {
        return withStatus(BesselFunction.AI, 0.0, Scaling.UNSCALED, z);
    }

    /**
     * Returns exp(ζ)·Ai(z) with its <a href="#statuses">status</a>: the value of {@link #aiScaled(Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result aiScaledWithStatus(Complex z) {
        return withStatus(BesselFunction.AI, 0.0, Scaling.SCALED, z);
    }

    /**
     * Returns Ai′(z) with its <a href="#statuses">status</a>: the value of {@link #aiPrime(Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result aiPrimeWithStatus(Complex z) {
        return withStatus(BesselFunction.AI_PRIME, 0.0, Scaling.UNSCALED, z);
    }

    /**
     * Returns exp(ζ)·Ai′(z) with its <a href="#statuses">status</a>: the value of {@link #aiPrimeScaled(Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result aiPrimeScaledWithStatus(Complex z) {
        return withStatus(BesselFunction.AI_PRIME, 0.0, Scaling.SCALED, z);
    }

    /**
     * Returns Bi(z) with its <a href="#statuses">status</a>: the value of {@link #bi(Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result biWithStatus(Complex z) {
        return withStatus(BesselFunction.BI, 0.0, Scaling.UNSCALED, z);
    }

    /**
     * Returns exp(−|Re ζ|)·Bi(z) with its <a href="#statuses">status</a>: the value of {@link #biScaled(Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result biScaledWithStatus(Complex z) {
        return withStatus(BesselFunction.BI, 0.0, Scaling.SCALED, z);
    }

    /**
     * Returns Bi′(z) with its <a href="#statuses">status</a>: the value of {@link #biPrime(Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result biPrimeWithStatus(Complex z) {
        return withStatus(BesselFunction.BI_PRIME, 0.0, Scaling.UNSCALED, z);
    }

    /**
     * Returns exp(−|Re ζ|)·Bi′(z) with its <a href="#statuses">status</a>: the value of {@link #biPrimeScaled(Complex)}
     * bit for bit, or NaN where it was not computed, and whether it underflowed to 0. Never
     * throws for the values of its arguments: an input error is {@link Status#INPUT_ERROR}.
     *
     * @param z the argument
     * @return the value, its status and whether it underflowed
     * @throws NullPointerException if z is null
     */
    public static Result biPrimeScaledWithStatus(Complex z) {
        return withStatus(BesselFunction.BI_PRIME, 0.0, Scaling.SCALED, z);
    }

    /**
     * One point through the batch entry, which reports the status and the underflow flag of the
     * point (its bits are those of the one-value entry). The output overwrites the input arrays.
     */
    private static Result withStatus(BesselFunction function, double order, Scaling scaling,
            Complex z) {
        double[] re = {z.re()};
        double[] im = {z.im()};
        int[] underflow = new int[1];
        int[] status = new int[1];
        backend().batch(function, order, scaling, 0, 1, re, im, re, im, underflow, status);
        return OneValue.result(status[0], re[0], im[0], underflow[0] != 0);
    }

    // ---- Real arguments ----------------------------------------------------------------------

    /**
     * Returns F<sub>ν</sub>(x) of a real x as a {@code double}: the real part of
     * {@link #value(BesselFunction, double, Scaling, Complex) value(function, order, scaling,
     * Complex.ofReal(x))}, bit for bit, where the imaginary part of that value is exactly 0, and
     * {@code NaN} where it is not (see <a href="#real">real arguments</a>).
     *
     * @param function the function
     * @param order the order ν ≥ 0 (ignored by the Airy functions)
     * @param scaling whether to return the <a href="#functions">scaled form</a>
     * @param x the argument
     * @return the value, or {@code NaN} if it was not computed or is not real
     * @throws IllegalArgumentException for an input error: x NaN, an order below 0 or NaN,
     *         x = 0 for K, Y, H1, H2
     * @throws NullPointerException if the function or the scaling is null
     */
    public static double value(BesselFunction function, double order, Scaling scaling, double x) {
        Objects.requireNonNull(function, "function");
        Objects.requireNonNull(scaling, "scaling");
        return real(function, function.hasOrder() ? order : 0.0, scaling, x);
    }

    /**
     * Returns K<sub>ν</sub>(x) for real x &gt; 0, where it is real and positive: the real part of
     * {@link #k(double, Complex) k(order, Complex.ofReal(x))}, bit for bit, whose imaginary part is
     * exactly 0 there. Underflows to 0 beyond about x = 700 for small orders (use
     * {@link #kScaled(double, double)}). For x &lt; 0 the value is complex: {@code NaN}.
     *
     * @param order the order ν ≥ 0
     * @param x the argument, not 0
     * @return K<sub>ν</sub>(x), or {@code NaN} for x &lt; 0 and where not computed (overflow for x
     *         near 0 or a large order, x or ν above about 1.07e9)
     * @throws IllegalArgumentException if x is 0 or NaN, or the order is below 0 or NaN
     */
    public static double k(double order, double x) {
        return real(BesselFunction.K, order, Scaling.UNSCALED, x);
    }

    /**
     * Returns exp(x)·K<sub>ν</sub>(x) for real x &gt; 0, the scaled form of
     * {@link #k(double, double)}, which does not underflow; {@code NaN} for x &lt; 0.
     *
     * @param order the order ν ≥ 0
     * @param x the argument, not 0
     * @return exp(x)·K<sub>ν</sub>(x), or {@code NaN} for x &lt; 0 and where not computed
     * @throws IllegalArgumentException if x is 0 or NaN, or the order is below 0 or NaN
     */
    public static double kScaled(double order, double x) {
        return real(BesselFunction.K, order, Scaling.SCALED, x);
    }

    /**
     * Returns K<sub>0</sub>(x) for real x &gt; 0: {@link #k(double, double) k(0, x)}.
     *
     * @param x the argument, not 0
     * @return K<sub>0</sub>(x), or {@code NaN} for x &lt; 0 and where not computed
     * @throws IllegalArgumentException if x is 0 or NaN
     */
    public static double k0(double x) {
        return real(BesselFunction.K, 0.0, Scaling.UNSCALED, x);
    }

    /**
     * Returns K<sub>1</sub>(x) for real x &gt; 0: {@link #k(double, double) k(1, x)}.
     *
     * @param x the argument, not 0
     * @return K<sub>1</sub>(x), or {@code NaN} for x &lt; 0 and where not computed
     * @throws IllegalArgumentException if x is 0 or NaN
     */
    public static double k1(double x) {
        return real(BesselFunction.K, 1.0, Scaling.UNSCALED, x);
    }

    /**
     * Returns I<sub>ν</sub>(x) for real x: real for x ≥ 0 and, for an integer order, for every x
     * (I<sub>n</sub>(−x) = (−1)<sup>n</sup> I<sub>n</sub>(x)); the real part of
     * {@link #i(double, Complex) i(order, Complex.ofReal(x))}, bit for bit, whose imaginary part is
     * exactly 0 there. For x &lt; 0 and a non-integer order the value is complex: {@code NaN}.
     * Overflows (NaN) for |x| beyond about 700.
     *
     * @param order the order ν ≥ 0
     * @param x the argument
     * @return I<sub>ν</sub>(x), or {@code NaN} where it is complex or not computed
     * @throws IllegalArgumentException if x is NaN or the order is below 0 or NaN
     */
    public static double i(double order, double x) {
        return real(BesselFunction.I, order, Scaling.UNSCALED, x);
    }

    /**
     * Returns exp(−|x|)·I<sub>ν</sub>(x) for real x, the scaled form of {@link #i(double, double)},
     * which does not overflow; real where I<sub>ν</sub>(x) is, else {@code NaN}.
     *
     * @param order the order ν ≥ 0
     * @param x the argument
     * @return exp(−|x|)·I<sub>ν</sub>(x), or {@code NaN} where it is complex or not computed
     * @throws IllegalArgumentException if x is NaN or the order is below 0 or NaN
     */
    public static double iScaled(double order, double x) {
        return real(BesselFunction.I, order, Scaling.SCALED, x);
    }

    /**
     * Returns J<sub>ν</sub>(x) for real x: real for x ≥ 0 and, for an integer order, for every x
     * (J<sub>n</sub>(−x) = (−1)<sup>n</sup> J<sub>n</sub>(x)); the real part of
     * {@link #j(double, Complex) j(order, Complex.ofReal(x))}, bit for bit, whose imaginary part is
     * exactly 0 there. For x &lt; 0 and a non-integer order the value is complex: {@code NaN}.
     * Every x up to about 32768 in size with full accuracy (error relative to the local amplitude
     * near zeros), reduced precision up to about 1.07e9 (J<sub>0</sub>(1e9) is computed), NaN
     * beyond. On the real axis the scaled form exp(−|Im z|)·J is J itself.
     *
     * @param order the order ν ≥ 0
     * @param x the argument
     * @return J<sub>ν</sub>(x), or {@code NaN} where it is complex or not computed
     * @throws IllegalArgumentException if x is NaN or the order is below 0 or NaN
     */
    public static double j(double order, double x) {
        return real(BesselFunction.J, order, Scaling.UNSCALED, x);
    }

    /**
     * Returns Y<sub>ν</sub>(x) for real x &gt; 0, where it is real: the real part of
     * {@link #y(double, Complex) y(order, Complex.ofReal(x))}, bit for bit, whose imaginary part is
     * exactly 0 there. For x &lt; 0 the value is complex: {@code NaN}. On the real axis the scaled
     * form exp(−|Im z|)·Y is Y itself.
     *
     * @param order the order ν ≥ 0
     * @param x the argument, not 0
     * @return Y<sub>ν</sub>(x), or {@code NaN} for x &lt; 0 and where not computed
     * @throws IllegalArgumentException if x is 0 or NaN, or the order is below 0 or NaN
     */
    public static double y(double order, double x) {
        return real(BesselFunction.Y, order, Scaling.UNSCALED, x);
    }

    /**
     * Returns Ai(x) for real x, real for every x: the real part of {@link #ai(Complex)
     * ai(Complex.ofReal(x))}, bit for bit, whose imaginary part is exactly 0. Underflows to 0
     * beyond about x = 103.5 (use {@link #aiScaled(double)}).
     *
     * @param x the argument
     * @return Ai(x), or {@code NaN} where not computed (|x| above about 1.05e6)
     * @throws IllegalArgumentException if x is NaN
     */
    public static double ai(double x) {
        return real(BesselFunction.AI, 0.0, Scaling.UNSCALED, x);
    }

    /**
     * Returns exp(ζ)·Ai(x), ζ = (2/3) x<sup>3/2</sup>, for real x ≥ 0, the scaled form of
     * {@link #ai(double)}; for x &lt; 0, where ζ is imaginary, the value is complex: {@code NaN}.
     *
     * @param x the argument
     * @return exp(ζ)·Ai(x), or {@code NaN} for x &lt; 0 and where not computed
     * @throws IllegalArgumentException if x is NaN
     */
    public static double aiScaled(double x) {
        return real(BesselFunction.AI, 0.0, Scaling.SCALED, x);
    }

    /**
     * Returns Ai′(x) for real x, real for every x: the real part of {@link #aiPrime(Complex)
     * aiPrime(Complex.ofReal(x))}, bit for bit, whose imaginary part is exactly 0.
     *
     * @param x the argument
     * @return Ai′(x), or {@code NaN} where not computed
     * @throws IllegalArgumentException if x is NaN
     */
    public static double aiPrime(double x) {
        return real(BesselFunction.AI_PRIME, 0.0, Scaling.UNSCALED, x);
    }

    /**
     * Returns exp(ζ)·Ai′(x), ζ = (2/3) x<sup>3/2</sup>, for real x ≥ 0, the scaled form of
     * {@link #aiPrime(double)}; {@code NaN} for x &lt; 0, where the value is complex.
     *
     * @param x the argument
     * @return exp(ζ)·Ai′(x), or {@code NaN} for x &lt; 0 and where not computed
     * @throws IllegalArgumentException if x is NaN
     */
    public static double aiPrimeScaled(double x) {
        return real(BesselFunction.AI_PRIME, 0.0, Scaling.SCALED, x);
    }

    /**
     * Returns Bi(x) for real x, real for every x: the real part of {@link #bi(Complex)
     * bi(Complex.ofReal(x))}, bit for bit, whose imaginary part is exactly 0. Overflows (NaN)
     * beyond about x = 103.5 (use {@link #biScaled(double)}).
     *
     * @param x the argument
     * @return Bi(x), or {@code NaN} where not computed
     * @throws IllegalArgumentException if x is NaN
     */
    public static double bi(double x) {
        return real(BesselFunction.BI, 0.0, Scaling.UNSCALED, x);
    }

    /**
     * Returns exp(−|Re ζ|)·Bi(x), ζ = (2/3) x<sup>3/2</sup>, for real x, real for every x (the
     * factor is 1 for x &lt; 0): the scaled form of {@link #bi(double)}.
     *
     * @param x the argument
     * @return exp(−|Re ζ|)·Bi(x), or {@code NaN} where not computed
     * @throws IllegalArgumentException if x is NaN
     */
    public static double biScaled(double x) {
        return real(BesselFunction.BI, 0.0, Scaling.SCALED, x);
    }

    /**
     * Returns Bi′(x) for real x, real for every x: the real part of {@link #biPrime(Complex)
     * biPrime(Complex.ofReal(x))}, bit for bit, whose imaginary part is exactly 0.
     *
     * @param x the argument
     * @return Bi′(x), or {@code NaN} where not computed
     * @throws IllegalArgumentException if x is NaN
     */
    public static double biPrime(double x) {
        return real(BesselFunction.BI_PRIME, 0.0, Scaling.UNSCALED, x);
    }

    /**
     * Returns exp(−|Re ζ|)·Bi′(x), ζ = (2/3) x<sup>3/2</sup>, for real x, real for every x: the
     * scaled form of {@link #biPrime(double)}.
     *
     * @param x the argument
     * @return exp(−|Re ζ|)·Bi′(x), or {@code NaN} where not computed
     * @throws IllegalArgumentException if x is NaN
     */
    public static double biPrimeScaled(double x) {
        return real(BesselFunction.BI_PRIME, 0.0, Scaling.SCALED, x);
    }

    /** The value at x + 0.0i if its imaginary part is exactly 0 (either sign), else NaN. */
    private static double real(BesselFunction function, double order, Scaling scaling, double x) {
        Complex value = backend().value(function, order, scaling, x, 0.0);
        return value.im() == 0.0 ? value.re() : Double.NaN;
    }

    // ---- Functions bound to an order -----------------------------------------------------------

    /**
     * Returns x ↦ F<sub>ν</sub>(x) of real x, with the order and scaling bound, for solvers,
     * integrators and streams: each call is {@link #value(BesselFunction, double, Scaling, double)}
     * (same bits, the same {@code NaN} where the value is complex or not computed, and
     * {@link IllegalArgumentException} for an input error of x). The operator is immutable and
     * safe for concurrent use.
     *
     * <pre>{@code
     * DoubleUnaryOperator j0 = Bessel.realFunction(BesselFunction.J, 0, Scaling.UNSCALED);
     * double[] values = DoubleStream.of(xs).map(j0).toArray();
     * }</pre>
     *
     * @param function the function
     * @param order the order ν ≥ 0 (ignored by the Airy functions)
     * @param scaling whether to return the <a href="#functions">scaled form</a>
     * @return the function of x
     * @throws IllegalArgumentException if the function has an order and it is below 0 or NaN
     * @throws NullPointerException if the function or the scaling is null
     */
    public static DoubleUnaryOperator realFunction(BesselFunction function, double order,
            Scaling scaling) {
        return new RealFunction(function, boundOrder(function, order, scaling), scaling);
    }

    /**
     * Returns z ↦ F<sub>ν</sub>(z), with the order and scaling bound, for streams and code that
     * takes a function of a {@link Complex}: each call is
     * {@link #value(BesselFunction, double, Scaling, Complex)} (same bits, the same
     * {@code NaN + NaN·i} where not computed, and {@link IllegalArgumentException} for an input
     * error of z). The operator is immutable and safe for concurrent use.
     *
     * @param function the function
     * @param order the order ν ≥ 0 (ignored by the Airy functions)
     * @param scaling whether to return the <a href="#functions">scaled form</a>
     * @return the function of z
     * @throws IllegalArgumentException if the function has an order and it is below 0 or NaN
     * @throws NullPointerException if the function or the scaling is null
     */
    public static UnaryOperator<Complex> complexFunction(BesselFunction function, double order,
            Scaling scaling) {
        return new ComplexFunction(function, boundOrder(function, order, scaling), scaling);
    }

    /** The order a bound function passes: checked once, 0 for the Airy functions. */
    private static double boundOrder(BesselFunction function, double order, Scaling scaling) {
        Objects.requireNonNull(function, "function");
        Objects.requireNonNull(scaling, "scaling");
        if (!function.hasOrder()) {
            return 0.0;
        }
        if (!(order >= 0.0)) {
            throw new IllegalArgumentException("the order of " + function
                    + " must be a number >= 0, not " + order);
        }
        return order;
    }

    /** The name of a bound function, e.g. {@code J_0.5 (scaled)}. */
    private static String boundName(BesselFunction function, double order, Scaling scaling) {
        return function + (function.hasOrder() ? "_" + order : "")
                + (scaling == Scaling.SCALED ? " (scaled)" : "");
    }

    private static final class RealFunction implements DoubleUnaryOperator {
        private final BesselFunction function;
        private final double order;
        private final Scaling scaling;

        RealFunction(BesselFunction function, double order, Scaling scaling) {
            this.function = function;
            this.order = order;
            this.scaling = scaling;
        }

        @Override
        public double applyAsDouble(double x) {
            return real(function, order, scaling, x);
        }

        @Override
        public String toString() {
            return boundName(function, order, scaling) + " of real x";
        }
    }

    private static final class ComplexFunction implements UnaryOperator<Complex> {
        private final BesselFunction function;
        private final double order;
        private final Scaling scaling;

        ComplexFunction(BesselFunction function, double order, Scaling scaling) {
            this.function = function;
            this.order = order;
            this.scaling = scaling;
        }

        @Override
        public Complex apply(Complex z) {
            return backend().value(function, order, scaling, z.re(), z.im());
        }

        @Override
        public String toString() {
            return boundName(function, order, scaling) + " of complex z";
        }
    }

    // ---- Sequences ---------------------------------------------------------------------------

    /**
     * Fills {@code re[k] + i·im[k]} with F<sub>ν+k</sub>(z) for k = 0 to count − 1, F one of K,
     * I, J, Y, H1, H2, in one native call that allocates nothing; the other sequence methods are
     * this one with F fixed. Members below the underflow threshold are 0 and counted.
     *
     * <p>With a status without values every member 0 to count − 1 is {@code NaN}. The input errors
     * (a NaN part of z, an order below 0 or NaN, a count below 1, z = 0 for K, Y, H1, H2) give
     * {@link Status#INPUT_ERROR} rather than an exception (<a href="#statuses">why</a>); with a count
     * below 1 nothing is written. Accuracy: <a href="#accuracy">as the one-value methods</a>, the
     * members of high order within the tested bounds stated there. Safe for concurrent use
     * (<a href="#threads">threads</a>).
     *
     * @param function K, I, J, Y, H1 or H2
     * @param order the order ν ≥ 0 of the first member
     * @param count the number of members, at least 1
     * @param scaling whether to return the <a href="#functions">scaled forms</a>
     * @param z the argument
     * @param re receives the real parts, at least count elements
     * @param im receives the imaginary parts, at least count elements
     * @return the status and underflow count, read with {@link Outcome}
     * @throws IllegalArgumentException if the function is an Airy function, or re and im are the
     *         same array
     * @throws IndexOutOfBoundsException if count ≥ 1 and re or im is shorter than count
     * @throws NullPointerException if an argument is null
     */
    public static long sequence(BesselFunction function, double order, int count, Scaling scaling,
            Complex z, double[] re, double[] im) {
        Objects.requireNonNull(function, "function");
        if (!function.hasOrder()) {
            throw new IllegalArgumentException(function + " has no sequences (one value: value())");
        }
        return checkedSequence(function, order, count, scaling, z, re, im);
    }

    /**
     * Fills {@code re[k] + i·im[k]} with K<sub>ν+k</sub>(z) (times exp(z) if scaled) for k = 0 to
     * count − 1, as {@link #sequence} does.
     *
     * @param order the order ν ≥ 0 of the first member
     * @param count the number of members, at least 1
     * @param scaling whether to return exp(z)·K
     * @param z the argument, not 0
     * @param re receives the real parts, at least count elements
     * @param im receives the imaginary parts, at least count elements
     * @return the status and underflow count, read with {@link Outcome}
     * @throws IllegalArgumentException if re and im are the same array
     * @throws IndexOutOfBoundsException if count ≥ 1 and re or im is shorter than count
     * @throws NullPointerException if an argument is null
     */
    public static long k(double order, int count, Scaling scaling, Complex z, double[] re,
            double[] im) {
        return checkedSequence(BesselFunction.K, order, count, scaling, z, re, im);
    }

    /**
     * Fills {@code re[k] + i·im[k]} with I<sub>ν+k</sub>(z) (times exp(−|Re z|) if scaled) for
     * k = 0 to count − 1, as {@link #sequence} does.
     *
     * @param order the order ν ≥ 0 of the first member
     * @param count the number of members, at least 1
     * @param scaling whether to return exp(−|Re z|)·I
     * @param z the argument
     * @param re receives the real parts, at least count elements
     * @param im receives the imaginary parts, at least count elements
     * @return the status and underflow count, read with {@link Outcome}
     * @throws IllegalArgumentException if re and im are the same array
     * @throws IndexOutOfBoundsException if count ≥ 1 and re or im is shorter than count
     * @throws NullPointerException if an argument is null
     */
    public static long i(double order, int count, Scaling scaling, Complex z, double[] re,
            double[] im) {
        return checkedSequence(BesselFunction.I, order, count, scaling, z, re, im);
    }

    /**
     * Fills {@code re[k] + i·im[k]} with J<sub>ν+k</sub>(z) (times exp(−|Im z|) if scaled) for
     * k = 0 to count − 1, as {@link #sequence} does.
     *
     * @param order the order ν ≥ 0 of the first member
     * @param count the number of members, at least 1
     * @param scaling whether to return exp(−|Im z|)·J
     * @param z the argument
     * @param re receives the real parts, at least count elements
     * @param im receives the imaginary parts, at least count elements
     * @return the status and underflow count, read with {@link Outcome}
     * @throws IllegalArgumentException if re and im are the same array
     * @throws IndexOutOfBoundsException if count ≥ 1 and re or im is shorter than count
     * @throws NullPointerException if an argument is null
     */
    public static long j(double order, int count, Scaling scaling, Complex z, double[] re,
            double[] im) {
        return checkedSequence(BesselFunction.J, order, count, scaling, z, re, im);
    }

    /**
     * Fills {@code re[k] + i·im[k]} with Y<sub>ν+k</sub>(z) (times exp(−|Im z|) if scaled) for
     * k = 0 to count − 1, as {@link #sequence} does. Beyond 64 members the native code takes work
     * storage of count members from its heap ({@link Status#TOO_LARGE} if it cannot).
     *
     * @param order the order ν ≥ 0 of the first member
     * @param count the number of members, at least 1
     * @param scaling whether to return exp(−|Im z|)·Y
     * @param z the argument, not 0
     * @param re receives the real parts, at least count elements
     * @param im receives the imaginary parts, at least count elements
     * @return the status and underflow count, read with {@link Outcome}
     * @throws IllegalArgumentException if re and im are the same array
     * @throws IndexOutOfBoundsException if count ≥ 1 and re or im is shorter than count
     * @throws NullPointerException if an argument is null
     */
    public static long y(double order, int count, Scaling scaling, Complex z, double[] re,
            double[] im) {
        return checkedSequence(BesselFunction.Y, order, count, scaling, z, re, im);
    }

    /**
     * Fills {@code re[k] + i·im[k]} with H<sup>(1)</sup><sub>ν+k</sub>(z) (times exp(−iz) if
     * scaled) for k = 0 to count − 1, as {@link #sequence} does.
     *
     * @param order the order ν ≥ 0 of the first member
     * @param count the number of members, at least 1
     * @param scaling whether to return exp(−iz)·H<sup>(1)</sup>
     * @param z the argument, not 0
     * @param re receives the real parts, at least count elements
     * @param im receives the imaginary parts, at least count elements
     * @return the status and underflow count, read with {@link Outcome}
     * @throws IllegalArgumentException if re and im are the same array
     * @throws IndexOutOfBoundsException if count ≥ 1 and re or im is shorter than count
     * @throws NullPointerException if an argument is null
     */
    public static long h1(double order, int count, Scaling scaling, Complex z, double[] re,
            double[] im) {
        return checkedSequence(BesselFunction.H1, order, count, scaling, z, re, im);
    }

    /**
     * Fills {@code re[k] + i·im[k]} with H<sup>(2)</sup><sub>ν+k</sub>(z) (times exp(iz) if
     * scaled) for k = 0 to count − 1, as {@link #sequence} does.
     *
     * @param order the order ν ≥ 0 of the first member
     * @param count the number of members, at least 1
     * @param scaling whether to return exp(iz)·H<sup>(2)</sup>
     * @param z the argument, not 0
     * @param re receives the real parts, at least count elements
     * @param im receives the imaginary parts, at least count elements
     * @return the status and underflow count, read with {@link Outcome}
     * @throws IllegalArgumentException if re and im are the same array
     * @throws IndexOutOfBoundsException if count ≥ 1 and re or im is shorter than count
     * @throws NullPointerException if an argument is null
     */
    public static long h2(double order, int count, Scaling scaling, Complex z, double[] re,
            double[] im) {
        return checkedSequence(BesselFunction.H2, order, count, scaling, z, re, im);
    }

    private static long checkedSequence(BesselFunction function, double order, int count,
            Scaling scaling, Complex z, double[] re, double[] im) {
        Objects.requireNonNull(scaling, "scaling");
        Objects.requireNonNull(z, "z");
        double zRe = z.re();
        double zIm = z.im();
        Objects.requireNonNull(re, "re");
        Objects.requireNonNull(im, "im");
        checkDistinct("re", re, "im", im);
        if (count >= 1) {
            if (re.length < count) {
                throw new IndexOutOfBoundsException(tooShort("re", re.length, "count", count));
            }
            if (im.length < count) {
                throw new IndexOutOfBoundsException(tooShort("im", im.length, "count", count));
            }
        }
        return backend().sequence(function, order, count, scaling, zRe, zIm, re, im);
    }

    // ---- Batches -----------------------------------------------------------------------------

    /**
     * Computes K<sub>0</sub>(z<sub>j</sub>) and K<sub>1</sub>(z<sub>j</sub>) at the n points
     * z<sub>j</sub> = zRe[j] + i·zIm[j], j = 0 to n − 1, in native calls over the arrays
     * (no copy, nothing allocated), with the values of {@link BesselkJINI#besselk} bit for bit:
     * {@code k0Re[j] + i·k0Im[j]}, {@code k1Re[j] + i·k1Im[j]} and {@code status[j]}, a
     * {@link Status#code()}. A value below the underflow threshold is 0 with status 0; a point
     * whose status has no values gets {@code NaN} in all four; an input error (z = 0, a NaN part)
     * is status 1 at that point, never an exception (<a href="#statuses">why</a>). Accuracy:
     * relative error at most 1.0e-13 (<a href="#accuracy">accuracy</a>). An output array may be
     * the same array as an input array (each point is read before it is written); output arrays
     * must differ from each other. Safe for concurrent use (<a href="#threads">threads</a>).
     *
     * @param n the number of points, at least 0
     * @param zRe the real parts of the points, at least n elements
     * @param zIm the imaginary parts of the points, at least n elements
     * @param k0Re receives Re K<sub>0</sub>, at least n elements
     * @param k0Im receives Im K<sub>0</sub>, at least n elements
     * @param k1Re receives Re K<sub>1</sub>, at least n elements
     * @param k1Im receives Im K<sub>1</sub>, at least n elements
     * @param status receives the status code of each point, at least n elements
     * @throws IllegalArgumentException if n &lt; 0 or two output arrays are the same array
     * @throws IndexOutOfBoundsException if an array has fewer than n elements
     * @throws NullPointerException if an array is null
     */
    public static void k0k1(int n, double[] zRe, double[] zIm, double[] k0Re, double[] k0Im,
            double[] k1Re, double[] k1Im, int[] status) {
        checkCount(n);
        checkLength("zRe", zRe, n);
        checkLength("zIm", zIm, n);
        checkLength("k0Re", k0Re, n);
        checkLength("k0Im", k0Im, n);
        checkLength("k1Re", k1Re, n);
        checkLength("k1Im", k1Im, n);
        checkLength("status", status, n);
        checkDistinct("k0Re", k0Re, "k0Im", k0Im);
        checkDistinct("k0Re", k0Re, "k1Re", k1Re);
        checkDistinct("k0Re", k0Re, "k1Im", k1Im);
        checkDistinct("k0Im", k0Im, "k1Re", k1Re);
        checkDistinct("k0Im", k0Im, "k1Im", k1Im);
        checkDistinct("k1Re", k1Re, "k1Im", k1Im);
        for (int offset = 0; offset < n; offset += BATCH_CHUNK) {
            int length = Math.min(BATCH_CHUNK, n - offset);
            backend().k0k1Batch(offset, length, zRe, zIm, k0Re, k0Im, k1Re, k1Im, status);
        }
    }

    /**
     * Computes one function at the n points z<sub>j</sub> = zRe[j] + i·zIm[j], j = 0 to n − 1, in
     * native calls over the arrays (no copy, nothing allocated): {@code re[j] + i·im[j]} is
     * F<sub>ν</sub>(z<sub>j</sub>) (the bits of a sequence of count 1 at z<sub>j</sub>),
     * {@code status[j]} its {@link Status#code()} and {@code underflow[j]} 1 if the value
     * underflowed to 0, else 0. A point whose status has no values gets {@code NaN}; input errors
     * (a NaN part, z = 0 for K, Y, H1, H2, and at every point an order below 0 or NaN) are
     * status 1, never an exception (<a href="#statuses">why</a>). Accuracy and cut: as the
     * one-value method of the function. An output array may be the same array as an input array;
     * output arrays must differ from each other. Safe for concurrent use
     * (<a href="#threads">threads</a>).
     *
     * @param function the function
     * @param order the order ν ≥ 0 (ignored by the Airy functions)
     * @param scaling whether to return the <a href="#functions">scaled form</a>
     * @param n the number of points, at least 0
     * @param zRe the real parts of the points, at least n elements
     * @param zIm the imaginary parts of the points, at least n elements
     * @param re receives the real parts of the values, at least n elements
     * @param im receives the imaginary parts of the values, at least n elements
     * @param underflow receives 1 where the value underflowed to 0, else 0; at least n elements
     * @param status receives the status code of each point, at least n elements
     * @throws IllegalArgumentException if n &lt; 0 or two output arrays are the same array
     * @throws IndexOutOfBoundsException if an array has fewer than n elements
     * @throws NullPointerException if an argument is null
     */
    public static void batch(BesselFunction function, double order, Scaling scaling, int n,
            double[] zRe, double[] zIm, double[] re, double[] im, int[] underflow, int[] status) {
        Objects.requireNonNull(function, "function");
        Objects.requireNonNull(scaling, "scaling");
        checkCount(n);
        checkLength("zRe", zRe, n);
        checkLength("zIm", zIm, n);
        checkLength("re", re, n);
        checkLength("im", im, n);
        checkLength("underflow", underflow, n);
        checkLength("status", status, n);
        checkDistinct("re", re, "im", im);
        checkDistinct("underflow", underflow, "status", status);
        double effectiveOrder = function.hasOrder() ? order : 0.0;
        for (int offset = 0; offset < n; offset += BATCH_CHUNK) {
            int length = Math.min(BATCH_CHUNK, n - offset);
            backend().batch(function, effectiveOrder, scaling, offset, length, zRe, zIm, re, im,
                    underflow, status);
        }
    }

    private static void checkCount(int n) {
        if (n < 0) {
            throw new IllegalArgumentException("negative number of points: n = " + n);
        }
    }

    /** An array argument of at least n elements; the messages name the argument. */
    private static void checkLength(String name, double[] array, int n) {
        Objects.requireNonNull(array, name);
        if (array.length < n) {
            throw new IndexOutOfBoundsException(tooShort(name, array.length, "n", n));
        }
    }

    private static void checkLength(String name, int[] array, int n) {
        Objects.requireNonNull(array, name);
        if (array.length < n) {
            throw new IndexOutOfBoundsException(tooShort(name, array.length, "n", n));
        }
    }

    private static String tooShort(String name, int length, String what, int needed) {
        return name + " has " + length + (length == 1 ? " element" : " elements")
                + ", fewer than " + what + " = " + needed;
    }

    /** Two output arrays, which must not be the same array (one would overwrite the other). */
    private static void checkDistinct(String name, Object array, String otherName, Object other) {
        if (array == other) {
            throw new IllegalArgumentException(name + " and " + otherName + " are the same array");
        }
    }
}
