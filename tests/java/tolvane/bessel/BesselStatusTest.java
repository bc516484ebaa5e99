package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.util.Arrays;
import java.util.stream.Stream;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Statuses, special inputs (NaN, infinities, signed zeros, z = 0, the cut) and argument misuse,
 * through the one-value, with-status, sequence and batch methods: an input error throws on the
 * one-value methods and is a status on the with-status and array methods; a value not computed is
 * NaN in every method; the messages of array misuse name the argument.
 */
class BesselStatusTest {

    static final double NAN = Double.NaN;
    static final double INF = Double.POSITIVE_INFINITY;

    /** A sequence of count members at z, the output prefilled so that unwritten members show. */
    static long sequence(BesselFunction f, double order, int count, double re, double im,
            double[] outRe, double[] outIm) {
        Arrays.fill(outRe, 7.0);
        Arrays.fill(outIm, 7.0);
        return Bessel.sequence(f, order, count, Scaling.UNSCALED, Complex.of(re, im), outRe, outIm);
    }

    /**
     * Status and underflow count of sequences (and, for count 1, of the batch at one point):
     * input errors, overflow, underflow, reduced precision, too large, infinities.
     */
    @ParameterizedTest(name = "{0}({1}, {3}{4}i) count {2}: {5}, {6} underflowed")
    @CsvSource({
        // function, order, count, re z, im z, status, underflow count
        "K, 0, 1, NaN, 1, INPUT_ERROR, 0",
        "J, 0, 1, 1, NaN, INPUT_ERROR, 0",
        "K, -1, 1, 1, 1, INPUT_ERROR, 0",
        "I, NaN, 2, 1, 1, INPUT_ERROR, 0",
        "K, 0, 1, 0, 0, INPUT_ERROR, 0",
        "Y, 0.5, 3, -0.0, 0.0, INPUT_ERROR, 0",
        "H1, 0, 1, 0, -0.0, INPUT_ERROR, 0",
        "H2, 0, 1, 0, 0, INPUT_ERROR, 0",
        "I, 0, 2, 0, 0, NORMAL, 0",
        "J, 1, 1, 0, 0, NORMAL, 0",
        "K, 0, 1, 1e-306, 0, OVERFLOW, 0",
        "I, 0, 1, 800, 0, OVERFLOW, 0",
        "J, 0, 1, 0, 800, OVERFLOW, 0",
        "K, 0, 3, 800, 0, NORMAL, 3",
        "K, 0, 1, 40000, 0, REDUCED_PRECISION, 1",
        "J, 0, 1, 40000, 0, REDUCED_PRECISION, 0",
        "K, 0, 1, 2e9, 0, TOO_LARGE, 0",
        "K, 0, 1, Infinity, 0, TOO_LARGE, 0",
        "K, 0, 1, -Infinity, 0, TOO_LARGE, 0",
        "J, 0, 1, 0, Infinity, TOO_LARGE, 0",
        "K, Infinity, 1, 1, 1, TOO_LARGE, 0",
        "AI, 0, 1, 2e6, 0, TOO_LARGE, 0",
        "AI, 0, 1, 200, 0, NORMAL, 1",
        "AI, 0, 1, NaN, 0, INPUT_ERROR, 0",
        "BI, 0, 1, 2000, 0, OVERFLOW, 0",
    })
    void statusAndUnderflowCount(BesselFunction f, double order, int count, double re, double im,
            Status status, int underflow) {
        double[] outRe = new double[count];
        double[] outIm = new double[count];
        int[] batchUnderflow = {-1};
        int[] batchStatus = {-1};
        if (f.hasOrder()) {
            long outcome = sequence(f, order, count, re, im, outRe, outIm);
            assertEquals(status, Outcome.status(outcome), Outcome.toString(outcome));
            assertEquals(underflow, Outcome.underflowCount(outcome));
        }
        if (count == 1) {
            Bessel.batch(f, order, Scaling.UNSCALED, 1, new double[] {re}, new double[] {im},
                    outRe, outIm, batchUnderflow, batchStatus);
            assertEquals(status.code(), batchStatus[0]);
            assertEquals(underflow, batchUnderflow[0]);
        }
        for (int k = 0; k < count; ++k) {
            if (!status.hasValues()) {
                assertTrue(Double.isNaN(outRe[k]) && Double.isNaN(outIm[k]), "member " + k + " not NaN");
            } else {
                assertTrue(Double.isFinite(outRe[k]) && Double.isFinite(outIm[k]), "member " + k);
            }
        }
        // With its status: the same status, flag and bits as the batch, never an exception.
        Result result = Bessel.valueWithStatus(f, order, Scaling.UNSCALED, Complex.of(re, im));
        assertEquals(status, result.status(), result.toString());
        assertEquals(underflow == 1, count == 1 && result.underflowed(), result.toString());
        if (count == 1) {
            assertEquals(Complex.of(outRe[0], outIm[0]), result.value(), result.toString());
        }
        assertEquals(!status.hasValues(), result.value().isNaN(), result.toString());
        // The one-value method: the input error throws, the other statuses without values give NaN.
        if (status == Status.INPUT_ERROR) {
            IllegalArgumentException e = assertThrows(IllegalArgumentException.class,
                    () -> Bessel.value(f, order, Scaling.UNSCALED, Complex.of(re, im)));
            assertTrue(e.getMessage().contains(f.toString()), e.getMessage());
        } else {
            Complex value = Bessel.value(f, order, Scaling.UNSCALED, Complex.of(re, im));
            assertEquals(status.hasValues(), !value.isNaN(), value.toString());
        }
    }

    /** A count below 1 is an input error of the array method that writes nothing. */
    @ParameterizedTest
    @EnumSource(value = BesselFunction.class, names = {"K", "I", "J", "Y", "H1", "H2"})
    void countBelowOneIsAnInputErrorThatWritesNothing(BesselFunction f) {
        double[] re = new double[2];
        double[] im = new double[2];
        for (int count : new int[] {0, -1, Integer.MIN_VALUE}) {
            long outcome = sequence(f, 0.0, count, 1.0, 1.0, re, im);
            assertEquals(Status.INPUT_ERROR, Outcome.status(outcome));
            assertEquals(0, Outcome.underflowCount(outcome));
            assertArrayEquals(new double[] {7.0, 7.0}, re);
            assertArrayEquals(new double[] {7.0, 7.0}, im);
        }
    }

    /**
     * The negative real axis takes the value from above the cut for either sign of a zero
     * imaginary part; just below the axis the conjugate; a real part of -0.0 is the right half
     * plane (the same bits as +0.0).
     */
    @ParameterizedTest
    @EnumSource(value = BesselFunction.class, names = {"K", "I", "J", "Y", "H1", "H2"})
    void signedZerosAndTheCut(BesselFunction f) {
        double order = 0.3;
        Complex above = Bessel.value(f, order, Scaling.UNSCALED, Complex.of(-2.0, 0.0));
        assertEquals(above, Bessel.value(f, order, Scaling.UNSCALED, Complex.of(-2.0, -0.0)));
        Complex justAbove = Bessel.value(f, order, Scaling.UNSCALED, Complex.of(-2.0, 1e-300));
        Complex justBelow = Bessel.value(f, order, Scaling.UNSCALED, Complex.of(-2.0, -1e-300));
        assertEquals(justAbove.re(), above.re(), 1e-15 * above.abs());
        assertEquals(justAbove.im(), above.im(), 1e-15 * above.abs());
        // Across the cut the functions of a non-integer order jump: the values differ.
        assertTrue(justBelow.im() != justAbove.im() || justBelow.re() != justAbove.re(),
                "no jump across the cut for " + f);
        assertEquals(Bessel.value(f, order, Scaling.UNSCALED, Complex.of(0.0, 3.0)),
                Bessel.value(f, order, Scaling.UNSCALED, Complex.of(-0.0, 3.0)));
    }

    /** The build names the path each test run must take (JNI on JDK 17, FFM from the jar on 25). */
    @Test
    void theExpectedNativePathIsInUse() {
        String expected = System.getProperty("tolvane.bessel.expectedBackend");
        assumeTrue(expected != null, "the build sets tolvane.bessel.expectedBackend");
        assertEquals(expected, Bessel.backendName());
    }

    /** One-value methods name the function in the message of an input error; null z throws. */
    @Test
    void oneValueMethodsRejectInputErrors() {
        assertThrows(IllegalArgumentException.class, () -> Bessel.k(0, Complex.ZERO));
        assertThrows(IllegalArgumentException.class, () -> Bessel.y(1, Complex.ZERO));
        assertThrows(IllegalArgumentException.class, () -> Bessel.j(-0.5, Complex.of(1, 1)));
        assertThrows(IllegalArgumentException.class, () -> Bessel.iScaled(NAN, Complex.of(1, 1)));
        assertThrows(IllegalArgumentException.class, () -> Bessel.h1(0, Complex.of(NAN, 0)));
        assertThrows(IllegalArgumentException.class, () -> Bessel.biPrime(Complex.of(0, NAN)));
        assertThrows(NullPointerException.class, () -> Bessel.ai(null));
        assertEquals(Complex.of(1.0, 0.0), Bessel.i(0, Complex.ZERO));
        assertTrue(Bessel.k(0, Complex.of(INF, 0)).isNaN());
    }

    /** A one-value method with its status, as a table: the method and the call it stands for. */
    record WithStatus(String name, java.util.function.Function<Complex, Result> method,
            BesselFunction function, double order, Scaling scaling) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<WithStatus> withStatusMethods() {
        Scaling u = Scaling.UNSCALED;
        Scaling s = Scaling.SCALED;
        BesselFunction k = BesselFunction.K;
        return Stream.of(
            new WithStatus("kWithStatus", z -> Bessel.kWithStatus(0.5, z), k, 0.5, u),
            new WithStatus("kScaledWithStatus", z -> Bessel.kScaledWithStatus(2, z), k, 2, s),
            new WithStatus("k0WithStatus", Bessel::k0WithStatus, k, 0, u),
            new WithStatus("k1WithStatus", Bessel::k1WithStatus, k, 1, u),
            new WithStatus("iWithStatus", z -> Bessel.iWithStatus(1, z), BesselFunction.I, 1, u),
            new WithStatus("iScaledWithStatus", z -> Bessel.iScaledWithStatus(0.25, z), BesselFunction.I, 0.25, s),
            new WithStatus("jWithStatus", z -> Bessel.jWithStatus(3, z), BesselFunction.J, 3, u),
            new WithStatus("jScaledWithStatus", z -> Bessel.jScaledWithStatus(0, z), BesselFunction.J, 0, s),
            new WithStatus("yWithStatus", z -> Bessel.yWithStatus(0, z), BesselFunction.Y, 0, u),
            new WithStatus("yScaledWithStatus", z -> Bessel.yScaledWithStatus(1.5, z), BesselFunction.Y, 1.5, s),
            new WithStatus("h1WithStatus", z -> Bessel.h1WithStatus(1, z), BesselFunction.H1, 1, u),
            new WithStatus("h1ScaledWithStatus", z -> Bessel.h1ScaledWithStatus(0, z), BesselFunction.H1, 0, s),
            new WithStatus("h2WithStatus", z -> Bessel.h2WithStatus(0, z), BesselFunction.H2, 0, u),
            new WithStatus("h2ScaledWithStatus", z -> Bessel.h2ScaledWithStatus(2, z), BesselFunction.H2, 2, s),
            new WithStatus("aiWithStatus", Bessel::aiWithStatus, BesselFunction.AI, 0, u),
            new WithStatus("aiScaledWithStatus", Bessel::aiScaledWithStatus, BesselFunction.AI, 0, s),
            new WithStatus("aiPrimeWithStatus", Bessel::aiPrimeWithStatus, BesselFunction.AI_PRIME, 0, u),
            new WithStatus("aiPrimeScaledWithStatus", Bessel::aiPrimeScaledWithStatus, BesselFunction.AI_PRIME, 0, s),
            new WithStatus("biWithStatus", Bessel::biWithStatus, BesselFunction.BI, 0, u),
            new WithStatus("biScaledWithStatus", Bessel::biScaledWithStatus, BesselFunction.BI, 0, s),
            new WithStatus("biPrimeWithStatus", Bessel::biPrimeWithStatus, BesselFunction.BI_PRIME, 0, u),
            new WithStatus("biPrimeScaledWithStatus", Bessel::biPrimeScaledWithStatus, BesselFunction.BI_PRIME, 0, s));
    }

    /**
     * Each method with its status against the one-point batch and the bare one-value method of
     * its function, order and scaling, at points of every status: the same value bits, status and
     * underflow flag; the bare method throws exactly where the status is an input error.
     */
    @ParameterizedTest
    @MethodSource("withStatusMethods")
    void eachWithStatusMethodIsTheBatchOfItsFunction(WithStatus m) {
        Complex[] points = {Complex.of(2.5, 0.3), Complex.of(-1.5, 0.0), Complex.of(0.0, 3.0),
            Complex.ZERO, Complex.of(NAN, 1.0), Complex.of(1e-306, 0.0), Complex.of(698.0, 0.0),
            Complex.of(200.0, 0.0), Complex.of(-710.0, 1.0), Complex.of(0.0, 800.0),
            Complex.of(4e4, 1.0), Complex.of(2e9, 0.0), Complex.of(INF, 0.0), Complex.of(1e6, -1e6)};
        for (Complex z : points) {
            Result result = m.method().apply(z);
            double[] re = {z.re()};
            double[] im = {z.im()};
            int[] underflow = {-1};
            int[] status = {-1};
            Bessel.batch(m.function(), m.order(), m.scaling(), 1, re, im, re, im, underflow, status);
            String at = m + " at " + z + ": " + result;
            assertEquals(Status.of(status[0]), result.status(), at);
            assertEquals(underflow[0] == 1, result.underflowed(), at);
            assertEquals(Complex.of(re[0], im[0]), result.value(), at);
            if (result.status() == Status.INPUT_ERROR) {
                assertThrows(IllegalArgumentException.class,
                        () -> Bessel.value(m.function(), m.order(), m.scaling(), z), at);
            } else {
                assertEquals(result.hasValue() ? result.value() : Complex.of(NAN, NAN),
                        Bessel.value(m.function(), m.order(), m.scaling(), z), at);
            }
        }
        assertThrows(NullPointerException.class, () -> m.method().apply(null));
    }

    /**
     * The two statuses the bare one-value methods cannot tell: K_0(698) underflows to 0 with
     * status normal, K_0(40000 + i) is computed with reduced precision; k0/k1 are the legacy
     * entry's values; a bad order is a status, not an exception.
     */
    @Test
    void resultTellsUnderflowAndReducedPrecision() {
        Result underflowed = Bessel.k0WithStatus(Complex.of(698, 0));
        assertEquals(new Result(Complex.ZERO, Status.NORMAL, true), underflowed);
        assertEquals("0.0+0.0i (normal, underflowed)", underflowed.toString());
        assertEquals(Complex.ZERO, underflowed.valueOrThrow());
        Result reduced = Bessel.kWithStatus(0, Complex.of(4e4, 1));
        assertEquals(Status.REDUCED_PRECISION, reduced.status());
        assertTrue(reduced.hasValue());
        Result normal = Bessel.k1WithStatus(Complex.of(2.5, 0.3));
        assertEquals(Status.NORMAL, normal.status());
        assertFalse(normal.underflowed());
        double[] legacy = BesselkJINI.besselk(2.5, 0.3);
        assertEquals(Complex.of(legacy[0], legacy[1]), Bessel.k0(Complex.of(2.5, 0.3)));
        assertEquals(Complex.of(legacy[2], legacy[3]), Bessel.k1(Complex.of(2.5, 0.3)));
        assertEquals(Complex.of(legacy[2], legacy[3]), normal.value());
        Result badOrder = Bessel.jWithStatus(-1, Complex.of(1, 1));
        assertEquals(new Result(Complex.of(NAN, NAN), Status.INPUT_ERROR, false), badOrder);
        assertFalse(badOrder.hasValue());
        ArithmeticException e = assertThrows(ArithmeticException.class, badOrder::valueOrThrow);
        assertTrue(e.getMessage().contains("input error"), e.getMessage());
        assertEquals("NaN+NaNi (overflow)", Bessel.iWithStatus(0, Complex.of(800, 0)).toString());
    }

    /** The record's rules: no value without a status with values, an underflowed value is 0. */
    @Test
    void resultRejectsAnInconsistentTriple() {
        Complex nan = Complex.of(NAN, NAN);
        assertThrows(IllegalArgumentException.class, () -> new Result(Complex.of(1, 0), Status.OVERFLOW, false));
        assertThrows(IllegalArgumentException.class, () -> new Result(Complex.of(NAN, 0), Status.TOO_LARGE, false));
        assertThrows(IllegalArgumentException.class, () -> new Result(nan, Status.INPUT_ERROR, true));
        assertThrows(IllegalArgumentException.class, () -> new Result(Complex.of(1e-300, 0), Status.NORMAL, true));
        assertThrows(NullPointerException.class, () -> new Result(null, Status.NORMAL, false));
        assertThrows(NullPointerException.class, () -> new Result(nan, null, false));
        assertEquals(Status.NO_CONVERGENCE, new Result(nan, Status.NO_CONVERGENCE, false).status());
        assertTrue(new Result(Complex.of(0.0, -0.0), Status.REDUCED_PRECISION, true).underflowed());
    }

    /**
     * Every array argument of the array methods is named in the message when it is null or
     * shorter than the count, and the two output arrays of a pair when they are the same array.
     */
    @Test
    void arrayErrorsNameTheArgument() {
        String[] k0k1Names = {"zRe", "zIm", "k0Re", "k0Im", "k1Re", "k1Im", "status"};
        for (int bad = 0; bad < k0k1Names.length; ++bad) {
            for (boolean isNull : new boolean[] {true, false}) {
                Object[] a = new Object[k0k1Names.length];
                for (int k = 0; k < a.length; ++k) {
                    int length = k == bad ? 1 : 3;
                    a[k] = k == bad && isNull ? null : k == 6 ? new int[length] : new double[length];
                }
                Executable call = () -> Bessel.k0k1(3, (double[]) a[0], (double[]) a[1],
                        (double[]) a[2], (double[]) a[3], (double[]) a[4], (double[]) a[5], (int[]) a[6]);
                assertNamed(isNull, k0k1Names[bad], "n = 3", call);
            }
        }
        String[] batchNames = {"zRe", "zIm", "re", "im", "underflow", "status"};
        for (int bad = 0; bad < batchNames.length; ++bad) {
            for (boolean isNull : new boolean[] {true, false}) {
                Object[] a = new Object[batchNames.length];
                for (int k = 0; k < a.length; ++k) {
                    int length = k == bad ? 2 : 3;
                    a[k] = k == bad && isNull ? null : k >= 4 ? new int[length] : new double[length];
                }
                Executable call = () -> Bessel.batch(BesselFunction.J, 0, Scaling.UNSCALED, 3,
                        (double[]) a[0], (double[]) a[1], (double[]) a[2], (double[]) a[3],
                        (int[]) a[4], (int[]) a[5]);
                assertNamed(isNull, batchNames[bad], "n = 3", call);
            }
        }
        Complex z = Complex.of(1, 1);
        double[] four = new double[4];
        assertNamed(false, "re", "count = 4", () -> Bessel.k(0, 4, Scaling.UNSCALED, z, new double[3], four));
        assertNamed(false, "im", "count = 4", () -> Bessel.h2(0, 4, Scaling.UNSCALED, z, four, new double[1]));
        assertNamed(true, "re", "", () -> Bessel.j(0, 4, Scaling.UNSCALED, z, null, four));
        assertNamed(true, "im", "", () -> Bessel.y(0, 4, Scaling.UNSCALED, z, four, null));
        assertNamed(true, "z", "", () -> Bessel.i(0, 4, Scaling.UNSCALED, null, four, new double[4]));
        assertNamed(true, "function", "", () -> Bessel.batch(null, 0, Scaling.UNSCALED, 0,
                four, four, four, new double[4], new int[4], new int[4]));
        IllegalArgumentException same = assertThrows(IllegalArgumentException.class,
                () -> Bessel.k0k1(1, four, four, four, new double[1], new double[1], four, new int[1]));
        assertEquals("k0Re and k1Im are the same array", same.getMessage());
        int[] ints = new int[4];
        same = assertThrows(IllegalArgumentException.class, () -> Bessel.batch(BesselFunction.K, 0,
                Scaling.UNSCALED, 1, four, four, four, new double[4], ints, ints));
        assertEquals("underflow and status are the same array", same.getMessage());
    }

    /** The call throws NullPointerException with the name as message, or an index error naming it. */
    private static void assertNamed(boolean isNull, String name, String count, Executable call) {
        if (isNull) {
            NullPointerException e = assertThrows(NullPointerException.class, call, name);
            assertEquals(name, e.getMessage());
        } else {
            IndexOutOfBoundsException e = assertThrows(IndexOutOfBoundsException.class, call, name);
            assertTrue(e.getMessage().startsWith(name + " has ") && e.getMessage().endsWith(count),
                    name + ": " + e.getMessage());
        }
    }

    /** Misuse of the arrays throws before any native call and leaves the outputs untouched. */
    @Test
    void arrayMisuseThrows() {
        double[] a = new double[4];
        double[] b = new double[4];
        double[] shortArray = new double[2];
        int[] status = new int[4];
        int[] underflow = new int[4];
        Complex z = Complex.of(1, 1);
        assertThrows(IndexOutOfBoundsException.class, () -> Bessel.k(0, 3, Scaling.UNSCALED, z, shortArray, b));
        assertThrows(IndexOutOfBoundsException.class, () -> Bessel.j(0, 5, Scaling.UNSCALED, z, a, b));
        assertThrows(IllegalArgumentException.class, () -> Bessel.i(0, 2, Scaling.UNSCALED, z, a, a));
        assertThrows(NullPointerException.class, () -> Bessel.y(0, 2, Scaling.UNSCALED, z, null, b));
        assertThrows(NullPointerException.class, () -> Bessel.h1(0, 2, null, z, a, b));
        assertThrows(IllegalArgumentException.class,
                () -> Bessel.sequence(BesselFunction.AI, 0, 1, Scaling.UNSCALED, z, a, b));
        double[] zRe = {1, 2, 3, 4};
        double[] zIm = {0, 0, 0, 0};
        assertThrows(IllegalArgumentException.class,
                () -> Bessel.k0k1(-1, zRe, zIm, a, b, new double[4], new double[4], status));
        assertThrows(IndexOutOfBoundsException.class,
                () -> Bessel.k0k1(4, zRe, zIm, a, b, shortArray, new double[4], status));
        assertThrows(IllegalArgumentException.class,
                () -> Bessel.k0k1(4, zRe, zIm, a, b, a, new double[4], status));
        assertThrows(IndexOutOfBoundsException.class,
                () -> Bessel.batch(BesselFunction.J, 0, Scaling.UNSCALED, 4, zRe, shortArray, a, b, underflow, status));
        assertThrows(IllegalArgumentException.class,
                () -> Bessel.batch(BesselFunction.J, 0, Scaling.UNSCALED, 4, zRe, zIm, a, b, status, status));
        assertArrayEquals(new int[4], status);
        assertArrayEquals(new double[4], a);
        // n = 0 is no work, not an error.
        Bessel.k0k1(0, zRe, zIm, a, b, new double[4], new double[4], status);
        assertArrayEquals(new double[4], a);
    }

    /**
     * A batch over mixed points: each point's own status, NaN where nothing was computed, 0 and
     * status 0 for an underflowed K0/K1, the same bits as the one-value method point by point,
     * and an output array that is also an input array (each point read before it is written).
     */
    @Test
    void batchReportsEachPoint() {
        double[] zRe = {2.5, 0.0, NAN, 1e-306, 800.0, -1.0, 4e4, 2e9};
        double[] zIm = {0.3, 0.0, 1.0, 0.0, 0.0, -0.0, 0.0, 0.0};
        int[] expected = {0, 1, 1, 2, 0, 0, 3, 4};
        int n = zRe.length;
        double[] k0Re = new double[n];
        double[] k0Im = new double[n];
        double[] k1Re = new double[n];
        double[] k1Im = new double[n];
        int[] status = new int[n];
        Bessel.k0k1(n, zRe, zIm, k0Re, k0Im, k1Re, k1Im, status);
        assertArrayEquals(expected, status);
        for (int j = 0; j < n; ++j) {
            boolean values = Status.of(status[j]).hasValues();
            assertEquals(!values, Double.isNaN(k0Re[j]) && Double.isNaN(k0Im[j])
                    && Double.isNaN(k1Re[j]) && Double.isNaN(k1Im[j]), "point " + j);
            double[] legacy = BesselkJINI.besselk(zRe[j], zIm[j]);
            assertEquals(status[j], (int) legacy[4], "point " + j);
            if (values) {
                assertEquals(Bessel.k(0, Complex.of(zRe[j], zIm[j])), Complex.of(k0Re[j], k0Im[j]));
                assertEquals(Bessel.k(1, Complex.of(zRe[j], zIm[j])), Complex.of(k1Re[j], k1Im[j]));
                assertArrayEquals(new double[] {legacy[0], legacy[1], legacy[2], legacy[3]},
                        new double[] {k0Re[j], k0Im[j], k1Re[j], k1Im[j]}, "point " + j);
            }
        }
        assertEquals(0.0, k0Re[4]);  // K0(800) underflows: 0 with status 0

        double[] re = zRe.clone();
        double[] im = zIm.clone();
        int[] underflow = new int[n];
        int[] pointStatus = new int[n];
        Bessel.batch(BesselFunction.K, 0.0, Scaling.UNSCALED, n, re, im, re, im, underflow, pointStatus);
        assertArrayEquals(expected, pointStatus);
        assertArrayEquals(new int[] {0, 0, 0, 0, 1, 0, 1, 0}, underflow);
        assertArrayEquals(new double[] {k0Re[0], k0Re[5]}, new double[] {re[0], re[5]});

        // A bad order is an input error at every point.
        Bessel.batch(BesselFunction.J, -1.0, Scaling.UNSCALED, n, zRe, zIm, k0Re, k0Im, underflow, pointStatus);
        int[] allInputErrors = new int[n];
        Arrays.fill(allInputErrors, 1);
        assertArrayEquals(allInputErrors, pointStatus);
        assertTrue(Arrays.stream(k0Re).allMatch(Double::isNaN));
    }

    /**
     * Long sequences (written in the arrays' own storage rather than copied, and for Y with work
     * storage from the native heap beyond 64 members): every member written, and the members
     * satisfy the recurrence K(nu+1) = K(nu-1) + (2 nu / z) K(nu) (DLMF 10.29.1), which is stable
     * upwards for K, to 1e-13 relative; Y's members agree with the forward recurrence as far as it
     * is stable (orders below |z|).
     */
    @Test
    void longSequencesAreWholeAndConsistent() {
        Complex z = Complex.of(5.0, 3.0);
        for (int count : new int[] {17, 40, 100}) {
            double[] re = new double[count];
            double[] im = new double[count];
            long outcome = sequence(BesselFunction.K, 0.25, count, z.re(), z.im(), re, im);
            assertEquals(Status.NORMAL, Outcome.status(outcome));
            for (int k = 1; k + 1 < count; ++k) {
                double nu = 0.25 + k;
                // (2 nu / z) K(nu) with 1/z = conj(z) / |z|^2
                double scale = 2.0 * nu / (z.re() * z.re() + z.im() * z.im());
                double termRe = scale * (z.re() * re[k] + z.im() * im[k]);
                double termIm = scale * (z.re() * im[k] - z.im() * re[k]);
                double expectedRe = re[k - 1] + termRe;
                double expectedIm = im[k - 1] + termIm;
                double error = Math.hypot(re[k + 1] - expectedRe, im[k + 1] - expectedIm)
                        / Math.hypot(re[k + 1], im[k + 1]);
                assertTrue(error < 1e-13, "count " + count + " member " + (k + 1) + ": " + error);
            }
        }
        double[] re = new double[80];
        double[] im = new double[80];
        long outcome = sequence(BesselFunction.Y, 0.0, 80, 20.0, 1.0, re, im);
        assertEquals(Status.NORMAL, Outcome.status(outcome));
        for (int k = 0; k < 80; ++k) {
            assertTrue(re[k] != 7.0 && im[k] != 7.0 && Double.isFinite(re[k]), "member " + k);
        }
        double[] shortRe = new double[12];
        double[] shortIm = new double[12];
        sequence(BesselFunction.Y, 0.0, 12, 20.0, 1.0, shortRe, shortIm);
        for (int k = 0; k < 12; ++k) {
            assertEquals(shortRe[k], re[k], 1e-13 * Math.hypot(re[k], im[k]), "member " + k);
            assertEquals(shortIm[k], im[k], 1e-13 * Math.hypot(re[k], im[k]), "member " + k);
        }
    }

    /** Batches longer than one native call: every chunk computed, in place. */
    @Test
    void longBatchCoversEveryChunk() {
        int n = 3 * Bessel.BATCH_CHUNK + 17;
        double[] zRe = new double[n];
        double[] zIm = new double[n];
        for (int j = 0; j < n; ++j) {
            zRe[j] = 0.01 + j * 1e-3;
            zIm[j] = j % 2 == 0 ? 0.5 : -0.5;
        }
        double[] re = new double[n];
        double[] im = new double[n];
        int[] underflow = new int[n];
        int[] status = new int[n];
        Arrays.fill(status, -1);
        Bessel.batch(BesselFunction.H1, 2.5, Scaling.SCALED, n, zRe, zIm, re, im, underflow, status);
        for (int j = 0; j < n; j += 101) {
            assertEquals(Bessel.h1Scaled(2.5, Complex.of(zRe[j], zIm[j])), Complex.of(re[j], im[j]));
        }
        assertEquals(Bessel.h1Scaled(2.5, Complex.of(zRe[n - 1], zIm[n - 1])),
                Complex.of(re[n - 1], im[n - 1]));
        assertTrue(Arrays.stream(status).allMatch(s -> s == 0));
    }
}
