package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.Timeout;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * Calls the native method through a real JVM and checks the result layout, the status codes, the
 * values against mpmath references and thread safety.
 */
class BesselkJINITest {

    private static final int STATUS = 4;

    /** |computed - expected| / |expected| for complex numbers given as (re, im) pairs. */
    private static double relativeError(double re, double im, double expectedRe, double expectedIm) {
        return Math.hypot(re - expectedRe, im - expectedIm) / Math.hypot(expectedRe, expectedIm);
    }

    /**
     * Checks K0 and K1 of one result against references, each to the complex relative error
     * {@code tolerance}.
     */
    private static void assertK0K1(double[] result, double[] expected, double tolerance, String z) {
        double e0 = relativeError(result[0], result[1], expected[0], expected[1]);
        double e1 = relativeError(result[2], result[3], expected[2], expected[3]);
        assertTrue(e0 <= tolerance, "K0(" + z + ") relative error " + e0 + " > " + tolerance);
        assertTrue(e1 <= tolerance, "K1(" + z + ") relative error " + e1 + " > " + tolerance);
    }

    @Test
    void positiveRealArgumentGivesRealValues() {
        double[] r = BesselkJINI.besselk(0.5, 0.0);
        assertEquals(5, r.length);
        // mpmath (40 digits): K0(0.5) = 0.92441907122766586178, K1(0.5) = 1.6564411200033008937.
        // Tolerance: relative error <= 1e-14.
        assertEquals(0.9244190712276656, r[0], 1e-14 * 0.9244190712276656, "Re K0(0.5)");
        assertEquals(1.6564411200033007, r[2], 1e-14 * 1.6564411200033007, "Re K1(0.5)");
        // Tolerance 0: the imaginary parts are exactly zero (either sign).
        assertEquals(0.0, r[1], 0.0, "Im K0(0.5)");
        assertEquals(0.0, r[3], 0.0, "Im K1(0.5)");
        assertEquals(0.0, r[STATUS], "status");
    }

    @Test
    void complexArgumentFillsAllFourParts() {
        double[] r = BesselkJINI.besselk(1.0, 1.0);
        // mpmath (40 digits) at z = 1 + i; tolerance: complex relative error <= 1e-14.
        double[] expected = {
            0.080197726946517818727, -0.35727745928533025061,
            0.024568305523740348612, -0.45971947380118936478,
        };
        assertK0K1(r, expected, 1e-14, "1+i");
        assertEquals(0.0, r[STATUS], "status");
    }

    @Test
    void largeArgumentHasReducedPrecisionStatusAndFiniteValues() {
        double[] r = BesselkJINI.besselk(0.0, 40000.0);
        assertEquals(3.0, r[STATUS], "status");
        for (int i = 0; i < 4; ++i) {
            assertTrue(Double.isFinite(r[i]), "element " + i + " = " + r[i]);
        }
        // mpmath (40 digits) at z = 40000i: |K0| = 0.0062665706863327133388.
        // Tolerance: the reduced-precision range loses about |z| * 2.2e-16 = 9e-12 relative in the
        // phase; allow a relative error of 1e-9 on the modulus and on the complex values.
        assertEquals(0.0062665706863327133, Math.hypot(r[0], r[1]), 1e-9 * 0.0062665706863327133,
                "|K0(40000i)|");
        double[] expected = {
            -0.0027647985505138745329, -0.0056236818137125105561,
            -0.0027648688467525348421, -0.0056236472541699846739,
        };
        assertK0K1(r, expected, 1e-9, "40000i");
    }

    @Test
    void resultBelowUnderflowThresholdIsZeroWithNormalStatus() {
        // mpmath: K0(698) = 3.46e-305, K1(698) = 3.46e-305. This is below the library's
        // underflow threshold (which keeps a safety margin above the smallest normal double),
        // so the values are set to 0 and the status stays normal.
        double[] r = BesselkJINI.besselk(698.0, 0.0);
        for (int i = 0; i < 4; ++i) {
            assertEquals(0.0, r[i], 0.0, "element " + i); // tolerance 0: exactly zero
        }
        assertEquals(0.0, r[STATUS], "status");
    }

    @ParameterizedTest(name = "z = {0} + {1}i gives status {2}")
    @CsvSource({
        "0.0,    0.0,    1.0",  // z = 0
        "-0.0,   -0.0,   1.0",  // z = 0 with both zeros negative
        "NaN,    1.0,    1.0",
        "1.0,    NaN,    1.0",
        "1e-306, 0.0,    2.0",  // |z| < 2.23e-305: K0 and K1 overflow
        "-710.0, 0.0,    2.0",  // I0(710) beyond the library's range limit e^700.92: overflow
        "1.1e9,  0.0,    4.0",  // |z| = 1.1e9 > 1073741823.5
        "0.0,    1.1e9,  4.0",
        "777817459.30520225, 777817459.30520225, 4.0",  // |z| = 1.1e9 on the diagonal
        "Infinity,  Infinity,  4.0",  // |z| infinite
        "-Infinity, Infinity,  4.0",
        "-Infinity, -Infinity, 4.0",
        "Infinity,  0.0,       4.0",
        "2.0,       -Infinity, 4.0",
    })
    void statusCodes(double re, double im, double status) {
        double[] r = BesselkJINI.besselk(re, im);
        assertEquals(5, r.length);
        assertEquals(status, r[STATUS], "status");
        // A status without a value leaves no number in elements 0 to 3.
        for (int i = 0; i < 4; ++i) {
            assertTrue(Double.isNaN(r[i]), "element " + i + " = " + r[i] + " for status " + status);
        }
    }

    @ParameterizedTest(name = "z = {0}")
    @CsvSource({
        // z, then mpmath (40 digits) K0(z) and K1(z) from above the cut, re and im; Re K0(x e^(i pi))
        // = K0(x), about 3e-305, underflows to 0 in the library, far below the rounding of Im.
        "-697.9, 3.81914976100222598e-305, -5.89332105842025669e+301, -3.82188495489146505e-305, -5.88909736220237098e+301",
        "-698.0, 3.45546214484412837e-305, -6.51266030420211829e+301, -3.4579365189732739e-305, -6.50799340143114236e+301",
        "-700.0, 4.66977643168537688e-306, -4.805359224025777e+302, -4.67311079670796611e-306, -4.80192559696795455e+302",
    })
    void negativeRealAxisWhereKOfMinusZUnderflows(double x, double k0Re, double k0Im, double k1Re,
            double k1Im) {
        // K(x) underflows while pi I(x) is representable: the values are the I terms of the
        // continuation K(-x) = +-K(x) - i pi I(x). Tolerance: complex relative error <= 1e-14.
        double[] r = BesselkJINI.besselk(x, 0.0);
        assertEquals(0.0, r[STATUS], "status");
        assertK0K1(r, new double[] {k0Re, k0Im, k1Re, k1Im}, 1e-14, x + " + 0i");
    }

    @Test
    void everyCallReturnsANewArray() {
        double[] first = BesselkJINI.besselk(2.0, 0.0);
        double[] second = BesselkJINI.besselk(2.0, 0.0);
        assertNotSame(first, second);
        first[0] = -1.0;
        // The second result is not affected by writes to the first; K0(2) > 0 (mpmath 0.1139).
        assertEquals(0.11389387274953343565, second[0], 1e-14 * 0.11389387274953343565, "Re K0(2)");
    }

    /** Points spread over the small-|z|, mid-range, large-|z| and failure paths. */
    private static final double[][] THREAD_POINTS = {
        {0.5, 0.0}, {1e-3, 1e-3}, {1.0, 1.0}, {2.5, 0.3}, {3.0, -2.0}, {0.0, 50.0}, {20.0, -15.0},
        {698.0, 0.0}, {0.0, 40000.0}, {0.0, 0.0}, {Double.NaN, 1.0}, {1.1e9, 0.0}, {1e-306, 0.0},
        {-1.0, 0.0},
    };

    @Test
    @Timeout(value = 120, unit = TimeUnit.SECONDS)
    void concurrentCallsMatchSingleThreadResultsBitForBit() throws Exception {
        long[][] reference = new long[THREAD_POINTS.length][];
        for (int p = 0; p < THREAD_POINTS.length; ++p) {
            reference[p] = rawBits(BesselkJINI.besselk(THREAD_POINTS[p][0], THREAD_POINTS[p][1]));
        }

        final int threads = 8;
        final int rounds = 2000;
        CountDownLatch start = new CountDownLatch(1);
        ExecutorService pool = Executors.newFixedThreadPool(threads);
        try {
            List<Future<String>> outcomes = new ArrayList<>();
            for (int t = 0; t < threads; ++t) {
                final int offset = t; // each thread walks the points from a different start
                Callable<String> worker = () -> {
                    start.await();
                    for (int round = 0; round < rounds; ++round) {
                        for (int k = 0; k < THREAD_POINTS.length; ++k) {
                            int p = (k + offset) % THREAD_POINTS.length;
                            long[] bits = rawBits(
                                    BesselkJINI.besselk(THREAD_POINTS[p][0], THREAD_POINTS[p][1]));
                            if (!Arrays.equals(bits, reference[p])) {
                                return "point " + p + " differs in round " + round;
                            }
                        }
                    }
                    return null;
                };
                outcomes.add(pool.submit(worker));
            }
            start.countDown();
            for (Future<String> outcome : outcomes) {
                String mismatch = outcome.get();
                assertNull(mismatch, "multi-thread result differs from the single-thread one");
            }
        } finally {
            pool.shutdownNow();
        }
    }

    private static long[] rawBits(double[] values) {
        long[] bits = new long[values.length];
        for (int i = 0; i < values.length; ++i) {
            bits[i] = Double.doubleToRawLongBits(values[i]);
        }
        return bits;
    }

    @Test
    void leftHalfPlaneNegativeRealAxis() {
        // mpmath (40 digits) at z = -1, principal branch:
        // K0(-1) = 0.42102443824070833334 - 3.9774632605064226373i,
        // K1(-1) = -0.60190723019723457474 - 1.7754996892121809469i.
        double[] expected = {
            0.42102443824070833334, -3.9774632605064226373,
            -0.60190723019723457474, -1.7754996892121809469,
        };
        // Im z = -0.0 is treated like +0.0: both give the values on the upper side of the cut.
        for (double im : new double[] {0.0, -0.0}) {
            double[] r = BesselkJINI.besselk(-1.0, im);
            String z = "-1 + (" + im + ")i";
            assertK0K1(r, expected, 1e-14, z); // tolerance: complex relative error <= 1e-14
            assertEquals(0.0, r[STATUS], "status at z = " + z);
        }
    }
}
