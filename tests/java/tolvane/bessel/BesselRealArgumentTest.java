package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import java.util.ArrayList;
import java.util.List;
import java.util.function.DoubleUnaryOperator;
import java.util.function.UnaryOperator;
import java.util.stream.DoubleStream;
import java.util.stream.Stream;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The methods of a real argument x: on a grid of several thousand x (both signs, |x| from 1e-300
 * to 1e10, the zeros, the thresholds of underflow, overflow, reduced precision and too large,
 * the infinities) and the orders 0, 1, 2, 7 and 0.5, 2.25, 30.5, each function and scaling gives
 * the real part of the complex call at x + 0.0i bit for bit where its imaginary part is exactly 0,
 * NaN where it is not, and throws exactly where the complex call throws; the imaginary part is
 * exactly 0 everywhere the function is real (the documented domains). The named methods are the
 * general one; the bound functions are the methods; and the values the peers do not compute
 * (J0 of a negative x, of x = 1e9) are right.
 */
class BesselRealArgumentTest {

    static final double[] ORDERS = {0.0, 1.0, 2.0, 7.0, 0.5, 2.25, 30.5};

    /** x of both signs: log-spaced magnitudes, zeros, thresholds, infinities. */
    static final double[] XS = grid();

    private static double[] grid() {
        List<Double> xs = new ArrayList<>();
        for (int k = 0; k <= 400; ++k) {
            double magnitude = Math.pow(10.0, -3.0 + 7.0 * k / 400.0);  // 1e-3 to 1e4
            xs.add(magnitude);
            xs.add(-magnitude);
        }
        double[] special = {0.0, -0.0, Double.MIN_VALUE, 1e-300, 1e-306, 2.404825557695773,
            103.0, 104.0, 698.0, 705.0, 710.0, 800.0, 32768.0, 4e4, 1e9, 1.2e9, 1e10,
            Double.MAX_VALUE, Double.POSITIVE_INFINITY};
        for (double x : special) {
            xs.add(x);
            xs.add(-x);
        }
        return xs.stream().mapToDouble(Double::doubleValue).toArray();
    }

    static boolean isInteger(double order) {
        return order == Math.rint(order);
    }

    /**
     * Whether F(x) is real: K, Y of x &gt; 0; I, J of x ≥ 0, and of every x for an integer order;
     * Ai, Ai', Bi, Bi' of every x, except the scaled Ai and Ai' of x &lt; 0 (exp(ζ) is complex).
     */
    static boolean realThere(BesselFunction f, double order, Scaling scaling, double x) {
        switch (f) {
            case K:
            case Y:
                return x > 0.0;
            case I:
            case J:
                return x >= 0.0 || isInteger(order);
            case AI:
            case AI_PRIME:
                return scaling == Scaling.UNSCALED || x >= 0.0;
            case BI:
            case BI_PRIME:
                return true;
            default:
                return false;
        }
    }

    static Stream<BesselFunction> realFunctions() {
        return Stream.of(BesselFunction.K, BesselFunction.I, BesselFunction.J, BesselFunction.Y,
                BesselFunction.AI, BesselFunction.AI_PRIME, BesselFunction.BI, BesselFunction.BI_PRIME);
    }

    @ParameterizedTest
    @MethodSource("realFunctions")
    void realPartOfTheComplexCallAndRealExactlyOnItsDomain(BesselFunction f) {
        int real = 0;
        int complex = 0;
        for (Scaling scaling : Scaling.values()) {
            for (double order : f.hasOrder() ? ORDERS : new double[] {0.0}) {
                for (double x : XS) {
                    String at = f + " " + scaling + " order " + order + " x = " + x;
                    Complex c;
                    try {
                        c = Bessel.value(f, order, scaling, Complex.ofReal(x));
                    } catch (IllegalArgumentException e) {
                        assertThrows(IllegalArgumentException.class,
                                () -> Bessel.value(f, order, scaling, x), at);
                        continue;
                    }
                    double r = Bessel.value(f, order, scaling, x);
                    if (c.im() == 0.0) {
                        assertSameBits(c.re(), r, at);
                        ++real;
                    } else {
                        assertTrue(Double.isNaN(r), at + ": " + r + " for the complex value " + c);
                        if (!c.isNaN()) {
                            ++complex;
                        }
                    }
                    if (realThere(f, order, scaling, x) && !c.isNaN()) {
                        assertEquals(0.0, c.im(), at + ": imaginary part of " + c);
                    }
                }
            }
        }
        // The grid reaches both kinds of value (the Bi's are real everywhere).
        assertTrue(real > 1000, f + ": " + real + " real values");
        boolean everywhereReal = f == BesselFunction.BI || f == BesselFunction.BI_PRIME;
        assertEquals(everywhereReal, complex == 0, f + ": " + complex + " complex values");
    }

    /** A named real method and the general call it stands for. */
    record Named(String name, DoubleUnaryOperator method, BesselFunction function, double order,
            Scaling scaling) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<Named> namedMethods() {
        Scaling u = Scaling.UNSCALED;
        Scaling s = Scaling.SCALED;
        return Stream.of(
            new Named("k", x -> Bessel.k(0.5, x), BesselFunction.K, 0.5, u),
            new Named("kScaled", x -> Bessel.kScaled(3, x), BesselFunction.K, 3, s),
            new Named("k0", Bessel::k0, BesselFunction.K, 0, u),
            new Named("k1", Bessel::k1, BesselFunction.K, 1, u),
            new Named("i", x -> Bessel.i(1, x), BesselFunction.I, 1, u),
            new Named("iScaled", x -> Bessel.iScaled(2.5, x), BesselFunction.I, 2.5, s),
            new Named("j", x -> Bessel.j(0, x), BesselFunction.J, 0, u),
            new Named("y", x -> Bessel.y(2, x), BesselFunction.Y, 2, u),
            new Named("ai", Bessel::ai, BesselFunction.AI, 0, u),
            new Named("aiScaled", Bessel::aiScaled, BesselFunction.AI, 0, s),
            new Named("aiPrime", Bessel::aiPrime, BesselFunction.AI_PRIME, 0, u),
            new Named("aiPrimeScaled", Bessel::aiPrimeScaled, BesselFunction.AI_PRIME, 0, s),
            new Named("bi", Bessel::bi, BesselFunction.BI, 0, u),
            new Named("biScaled", Bessel::biScaled, BesselFunction.BI, 0, s),
            new Named("biPrime", Bessel::biPrime, BesselFunction.BI_PRIME, 0, u),
            new Named("biPrimeScaled", Bessel::biPrimeScaled, BesselFunction.BI_PRIME, 0, s));
    }

    /** Each named method and its bound function are the general call, value or exception. */
    @ParameterizedTest
    @MethodSource("namedMethods")
    void namedMethodsAndBoundFunctionsAreTheGeneralCall(Named m) {
        DoubleUnaryOperator bound = Bessel.realFunction(m.function(), m.order(), m.scaling());
        for (double x : XS) {
            String at = m + " x = " + x;
            double expected;
            try {
                expected = Bessel.value(m.function(), m.order(), m.scaling(), x);
            } catch (IllegalArgumentException e) {
                assertThrows(IllegalArgumentException.class, () -> m.method().applyAsDouble(x), at);
                assertThrows(IllegalArgumentException.class, () -> bound.applyAsDouble(x), at);
                continue;
            }
            assertSameBits(expected, m.method().applyAsDouble(x), at);
            assertSameBits(expected, bound.applyAsDouble(x), at + " (bound)");
        }
        assertThrows(IllegalArgumentException.class, () -> m.method().applyAsDouble(Double.NaN));
    }

    /**
     * The real methods return NaN where the value is complex (K, Y of x &lt; 0, a non-integer
     * order of I, J at x &lt; 0, the scaled Ai of x &lt; 0) and throw for the input errors.
     */
    @Test
    void complexValuesAreNaNAndInputErrorsThrow() {
        assertTrue(Double.isNaN(Bessel.k0(-1.0)));
        assertTrue(Double.isNaN(Bessel.y(0, -2.0)));
        assertTrue(Double.isNaN(Bessel.i(0.5, -1.0)));
        assertTrue(Double.isNaN(Bessel.j(2.25, -3.0)));
        assertTrue(Double.isNaN(Bessel.aiScaled(-5.0)));
        assertTrue(Double.isNaN(Bessel.i(0, 800.0)));       // overflow
        assertTrue(Double.isNaN(Bessel.j(0, 2e9)));         // too large
        assertEquals(0.0, Bessel.k0(800.0));                // underflows to 0
        assertTrue(Bessel.kScaled(0, 800.0) > 0.0);
        assertThrows(IllegalArgumentException.class, () -> Bessel.k0(0.0));
        assertThrows(IllegalArgumentException.class, () -> Bessel.y(1, -0.0));
        assertThrows(IllegalArgumentException.class, () -> Bessel.j(-1, 1.0));
        assertThrows(IllegalArgumentException.class, () -> Bessel.i(Double.NaN, 1.0));
        assertThrows(IllegalArgumentException.class, () -> Bessel.bi(Double.NaN));
        assertEquals(1.0, Bessel.i(0, 0.0));
        assertEquals(1.0, Bessel.j(0, -0.0));
    }

    /**
     * J0 and J1 of a negative argument are ±J(|x|) (DLMF 10.11.1), to the last bits; J0(1e9)
     * against its Hankel expansion (DLMF 10.17.3, two terms: the next is below 1e-19 relative),
     * with cos and sin of x - π/4 formed from Math.cos and Math.sin of the exact x, within 1e-8 of
     * the amplitude sqrt(2 / (π x)), as reduced precision allows.
     */
    @Test
    void besselJOfNegativeAndLargeArgumentsAreRight() {
        for (double x : new double[] {1.0, 2.404825557695773, 10.0, 123.456, 3e4}) {
            assertEquals(Bessel.j(0, x), Bessel.j(0, -x), 2e-16 * Math.max(1.0, Math.abs(Bessel.j(0, x))), "J0 at -" + x);
            assertEquals(-Bessel.j(1, x), Bessel.j(1, -x), 2e-16 * Math.max(1.0, Math.abs(Bessel.j(1, x))), "J1 at -" + x);
        }
        double x = 1e9;
        Result result = Bessel.jWithStatus(0, Complex.ofReal(x));
        assertEquals(Status.REDUCED_PRECISION, result.status());
        assertEquals(0.0, result.value().im());
        double cosChi = (Math.cos(x) + Math.sin(x)) / Math.sqrt(2.0);   // cos(x - π/4)
        double sinChi = (Math.sin(x) - Math.cos(x)) / Math.sqrt(2.0);   // sin(x - π/4)
        double amplitude = Math.sqrt(2.0 / (Math.PI * x));
        double expected = amplitude * (cosChi + sinChi / (8.0 * x));
        assertEquals(expected, Bessel.j(0, x), 1e-8 * amplitude);
        assertEquals(Bessel.j(0, x), Bessel.j(0, -x));
    }

    /**
     * The bound functions in the uses they are for: a stream of values, the first zero of J0 by
     * bisection (j_{0,1} = 2.404825557695772768..., DLMF 10.21(i)), a complex stream; the order
     * is checked when bound, and ignored by the Airy functions.
     */
    @Test
    void boundFunctionsServeStreamsAndSolvers() {
        DoubleUnaryOperator j0 = Bessel.realFunction(BesselFunction.J, 0, Scaling.UNSCALED);
        double[] xs = {0.5, -1.0, 3.0, 1e9};
        double[] values = DoubleStream.of(xs).map(j0).toArray();
        for (int k = 0; k < xs.length; ++k) {
            assertSameBits(Bessel.j(0, xs[k]), values[k], "x = " + xs[k]);
        }
        double a = 2.0;
        double b = 3.0;
        while (b - a > 4e-16 * b) {
            double m = 0.5 * (a + b);
            if ((j0.applyAsDouble(m) > 0.0) == (j0.applyAsDouble(a) > 0.0)) {
                a = m;
            } else {
                b = m;
            }
        }
        assertEquals(2.404825557695772768, 0.5 * (a + b), 1e-15);

        UnaryOperator<Complex> k = Bessel.complexFunction(BesselFunction.K, 0.5, Scaling.SCALED);
        Complex z = Complex.of(2, 1);
        assertEquals(Bessel.kScaled(0.5, z), k.apply(z));
        Complex w = Complex.of(-3.0, 0.5);
        assertEquals(List.of(Bessel.h1(2, z), Bessel.h1(2, w)),
                Stream.of(z, w).map(Bessel.complexFunction(BesselFunction.H1, 2, Scaling.UNSCALED)).toList());
        assertThrows(IllegalArgumentException.class, () -> k.apply(Complex.ZERO));
        assertThrows(IllegalArgumentException.class,
                () -> Bessel.realFunction(BesselFunction.J, -1, Scaling.UNSCALED));
        assertThrows(IllegalArgumentException.class,
                () -> Bessel.complexFunction(BesselFunction.Y, Double.NaN, Scaling.SCALED));
        assertThrows(NullPointerException.class, () -> Bessel.realFunction(null, 0, Scaling.UNSCALED));
        assertThrows(NullPointerException.class, () -> Bessel.complexFunction(BesselFunction.K, 0, null));
        assertSameBits(Bessel.ai(-2.0),
                Bessel.realFunction(BesselFunction.AI, Double.NaN, Scaling.UNSCALED).applyAsDouble(-2.0), "Ai");
        assertEquals("J_0.0 of real x", j0.toString());
    }

    static void assertSameBits(double expected, double actual, String what) {
        if (Double.doubleToRawLongBits(expected) != Double.doubleToRawLongBits(actual)
                && !(Double.isNaN(expected) && Double.isNaN(actual))) {
            fail(what + ": expected " + expected + ", got " + actual);
        }
    }
}
