package tolvane.bessel;

import java.lang.invoke.MethodHandle;
import java.lang.invoke.MethodHandles;
import java.lang.invoke.MethodType;
import java.util.List;

/**
 * Modified Bessel functions of the second kind K0(z) and K1(z) of a complex argument z, computed
 * by the native library {@code besselk} ({@code libbesselk.so}, {@code besselk.dll}).
 *
 * <p>The library is loaded at the first call of {@link #besselk}, from the first of these places
 * that works:
 * <ol>
 *   <li>the file named by the system property {@value #LIBRARY_PROPERTY} (absolute, or relative
 *       to the working directory); when the property is set, no other place is tried;</li>
 *   <li>the library bundled in this jar for the running system and processor
 *       ({@code tolvane/bessel/native/<os>-<arch>/}: linux-x86_64, linux-aarch64, windows-x86,
 *       windows-x86_64), copied into a new private folder of the folder named by
 *       {@value #TMPDIR_PROPERTY} (default {@code java.io.tmpdir}), checked against the resource
 *       (size and SHA-256) and deleted at exit where the system allows it; a folder left by a
 *       JVM that was killed is deleted by the next JVM that loads the library;</li>
 *   <li>{@code System.loadLibrary("besselk")}, which searches {@code java.library.path}.</li>
 * </ol>
 * If none works and the property is not set, the JVM engine that this jar also carries computes
 * (the same C++ compiled to WebAssembly and to JVM bytecode: the same statuses, values within the
 * same bounds; announced once at INFO through {@link System.Logger}); otherwise the call throws
 * {@link UnsatisfiedLinkError} whose message lists each place and why it failed, and the next
 * call tries again. Each class loader that loads this class gets its own
 * copy of the library. The file loaded is logged once at DEBUG through {@link System.Logger}
 * ({@code tolvane.bessel}).
 *
 * <p>On JDK 24 and later, loading a native library prints a warning unless native access is
 * enabled: {@code java -jar} honours the jar's {@code Enable-Native-Access: ALL-UNNAMED};
 * class-path users add {@code --enable-native-access=ALL-UNNAMED}, module-path users
 * {@code --enable-native-access=tolvane.bessel}.
 *
 * <p>The native code keeps no state, so any number of threads may call {@link #besselk} at once.
 */
public final class BesselkJINI {

    /** System property naming the library file (a path, absolute or relative). */
    public static final String LIBRARY_PROPERTY = "tolvane.bessel.library";

    /** System property naming the folder the bundled library is copied to. */
    public static final String TMPDIR_PROPERTY = NativeLoader.TMPDIR_PROPERTY;

    /** The library of this class, for {@link NativeLoader}. */
    static final NativeLoader.LibrarySet LIBRARY = new NativeLoader.LibrarySet(
            "the native library besselk of tolvane.bessel.BesselkJINI", "besselk", List.of("besselk"),
            List.of(LIBRARY_PROPERTY));

    /** Set once the library is loaded and its native method has answered. */
    private static volatile MethodHandle bound;

    private BesselkJINI() {
    }

    /**
     * Evaluates K0(z) and K1(z) for z = re + i&middot;im (principal branch).
     *
     * <p>Returns a new array of five elements on every call:
     * <table>
     *   <caption>Result layout</caption>
     *   <tr><th>index</th><th>content</th></tr>
     *   <tr><td>0</td><td>Re K0(z)</td></tr>
     *   <tr><td>1</td><td>Im K0(z)</td></tr>
     *   <tr><td>2</td><td>Re K1(z)</td></tr>
     *   <tr><td>3</td><td>Im K1(z)</td></tr>
     *   <tr><td>4</td><td>status</td></tr>
     * </table>
     *
     * <p>Status codes (element 4); elements 0 to 3 carry values only for 0.0 and 3.0, and are NaN
     * for every other status:
     * <table>
     *   <caption>Status codes</caption>
     *   <tr><th>status</th><th>meaning</th></tr>
     *   <tr><td>0.0</td><td>normal result; a value too small to represent is returned as 0</td></tr>
     *   <tr><td>1.0</td><td>input error: z = 0, or a NaN part; NaN values</td></tr>
     *   <tr><td>2.0</td><td>overflow: z too close to 0 (|z| &lt; about 2.23e-305), or
     *       Re z &lt; about -700.9 (I(-z) of the continuation beyond the range limit
     *       e<sup>700.92</sup>); NaN values</td></tr>
     *   <tr><td>3.0</td><td>computed with reduced precision, |z| &gt; about 32768</td></tr>
     *   <tr><td>4.0</td><td>|z| too large (&gt; 1073741823.5, or infinite); NaN values</td></tr>
     *   <tr><td>5.0</td><td>a method's termination condition was not met; NaN values</td></tr>
     * </table>
     *
     * @param re real part of z
     * @param im imaginary part of z
     * @return {@code {Re K0, Im K0, Re K1, Im K1, status}}, a new array
     * @throws OutOfMemoryError if the result array cannot be allocated
     * @throws UnsatisfiedLinkError if the native library cannot be loaded and the JVM engine may
     *     not stand in (a later call tries again)
     */
    public static double[] besselk(double re, double im) {
        if (bound == null) {
            bind();
        }
        return Bound.besselk(re, im);
    }

    private static synchronized void bind() {
        if (bound == null) {
            NativeAccess.reportIfDisabled();
            LegacyBinding[] last = new LegacyBinding[1];
            try {
                List<String> files = NativeLoader.load(LIBRARY, () -> last[0] = LegacyBinding.create());
                bound = last[0].besselk;
                Candidate.LOG.log(System.Logger.Level.DEBUG, () -> "tolvane.bessel " + BesselRuntime.version()
                        + ": BesselkJINI bound to " + files);
            } catch (UnsatisfiedLinkError | IllegalCallerException e) {
                bound = jvmEngineInstead(e);
            }
        }
    }

    /**
     * Where the native library cannot be loaded (no library bundled for this platform, too old a
     * C library, native access denied, a temporary folder that cannot hold executables) and no
     * library is named by {@value #LIBRARY_PROPERTY}, the JVM engine computes: the same C++
     * compiled to WebAssembly and to JVM bytecode, whose K0/K1 pair is the native library's
     * (statuses equal, values within the same bounds). Announced once at INFO with the reason.
     *
     * @throws UnsatisfiedLinkError or IllegalCallerException: the native failure, where the
     *     engine may not stand in or this jar has none
     */
    private static MethodHandle jvmEngineInstead(Throwable failure) {
        if (System.getProperty(LIBRARY_PROPERTY) == null) {
            try {
                WasmBackend.load();
                MethodHandle engine = MethodHandles.lookup().findStatic(BesselkJINI.class,
                        "throughTheJvmEngine", MethodType.methodType(double[].class, double.class,
                                double.class));
                Candidate.LOG.log(System.Logger.Level.INFO, "tolvane.bessel.BesselkJINI computes"
                        + " through the JVM engine: " + failure.getMessage());
                return engine;
            } catch (UnsupportedOperationException e) {
                failure.addSuppressed(e);
            } catch (ReflectiveOperationException e) {
                throw new IllegalStateException(e);
            }
        }
        if (failure instanceof Error error) {
            throw error;
        }
        throw (RuntimeException) failure;
    }

    /** K0 and K1 of one point through the JVM engine, in the native method's layout. */
    private static double[] throughTheJvmEngine(double re, double im) {
        double[] k0Re = new double[1];
        double[] k0Im = new double[1];
        double[] k1Re = new double[1];
        double[] k1Im = new double[1];
        int[] status = new int[1];
        WasmBackend.INSTANCE.k0k1Batch(0, 1, new double[] {re}, new double[] {im}, k0Re, k0Im, k1Re,
                k1Im, status);
        return new double[] {k0Re[0], k0Im[0], k1Re[0], k1Im[0], status[0]};
    }

    /**
     * Initialised only after the library is loaded, so its constant handle never fails and the
     * compiler can call the native method directly.
     */
    private static final class Bound {
        private static final MethodHandle BESSELK = bound;

        private Bound() {
        }

        static double[] besselk(double re, double im) {
            try {
                return (double[]) BESSELK.invokeExact(re, im);
            } catch (RuntimeException | Error e) {
                throw e;
            } catch (Throwable e) {
                throw new IllegalStateException("the native method threw " + e, e);
            }
        }
    }
}
