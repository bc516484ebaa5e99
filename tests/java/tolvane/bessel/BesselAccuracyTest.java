package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Function;
import java.util.stream.Stream;

import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Every function of {@link Bessel} against the committed mpmath reference data of tests/data,
 * through the public API and whichever native path this JVM uses (JNI on JDK 17, the
 * foreign-function path on JDK 22 and later), with the tolerances and error measures of the C++
 * accuracy tests of the same data (tests/bessel/core/k_accuracy_test.cpp,
 * tests/bessel/uniform/k_large_order_accuracy_test.cpp and airy_ai_accuracy_test.cpp,
 * tests/bessel/entries/entries_accuracy_test.cpp, where each bound is argued):
 * the statuses and underflow counts as expected, members whose exact value is 0 (below the
 * underflow threshold) exactly 0, members of a status without values NaN, and every other member
 * within its bound. Cases of one member also check the one-value method: the same bits, NaN
 * where nothing was computed, {@link IllegalArgumentException} for an input error.
 */
class BesselAccuracyTest {

    static final double EPS = 2.220446049250313e-16;

    /**
     * One case: a sequence (or one Airy value) at one z, the expected outcome, and per member the
     * exact value, the size the error is measured against and the bound of that error.
     */
    record Case(ReferenceData.Line line, BesselFunction function, double order, int count,
            Scaling scaling, Complex z, int status, int underflow, double[] re, double[] im,
            double[] scale, double[] tolerance) {
    }

    /** A data file and how to read its lines into cases. */
    record DataSet(String name, String file, Function<ReferenceData.Line, Case> reader) {
        @Override
        public String toString() {
            return name;
        }
    }

    // ---- Bounds, as argued in the C++ tests of the same data ----------------------------------

    /** K: 1e-13 for sequences whose top order is at most 50, 2e-13 above. */
    static double kBase(double topOrder) {
        return topOrder <= 50.0 ? 1e-13 : 2e-13;
    }

    /** I, J, Y, H1, H2 (normwise against the local amplitude): 1e-13 + 12 eps (|z| + mu). */
    static double besselEntryTolerance(double mu, double az) {
        return 1e-13 + 12.0 * EPS * (az + mu);
    }

    /** Bi, Bi' (normwise against the local amplitude): 1e-13 + 2 eps |zeta|. */
    static double biTolerance(double az) {
        return 1e-13 + 2.0 * EPS * zetaSize(az);
    }

    /** Ai, Ai': 2e-14 on the series (|z| <= 1), else 1.5e-13 + 3 eps |zeta|. */
    static double aiTolerance(double az) {
        return az <= 1.0 ? 2e-14 : 1.5e-13 + 3.0 * zetaSize(az) * EPS;
    }

    static double zetaSize(double az) {
        return 2.0 / 3.0 * az * Math.sqrt(az);
    }

    // ---- Readers of the layouts ---------------------------------------------------------------

    enum KColumns { PLAIN, NORMWISE, STATUS }

    /**
     * The K files: "order count scaling re(z) im(z) [status underflow]" then re, im [, s] per
     * member; the error |computed - exact| / max(|exact|, s) (s = 0 in the plain layouts), the
     * bound kBase, plus eps |ln s| for scaled members on the left half plane (the exponent moved
     * by logarithms), plus extra(|z|).
     */
    static Function<ReferenceData.Line, Case> kReader(KColumns columns, boolean zTimesEps) {
        return line -> {
            double order = line.number(0);
            int count = line.integer(1);
            Scaling scaling = scaling(line.integer(2));
            Complex z = Complex.of(line.number(3), line.number(4));
            int first = columns == KColumns.STATUS ? 7 : 5;
            int status = columns == KColumns.STATUS ? line.integer(5) : z.abs() > 32768.0 ? 3 : 0;
            int underflow = columns == KColumns.STATUS ? line.integer(6) : 0;
            int stride = columns == KColumns.NORMWISE ? 3 : 2;
            double[] re = new double[count];
            double[] im = new double[count];
            double[] scale = new double[count];
            double[] tolerance = new double[count];
            for (int k = 0; k < count; ++k) {
                re[k] = line.number(first + stride * k);
                im[k] = line.number(first + stride * k + 1);
                double s = columns == KColumns.NORMWISE ? line.number(first + stride * k + 2) : 0.0;
                scale[k] = Math.max(Math.hypot(re[k], im[k]), s);
                tolerance[k] = kBase(order + count - 1);
                if (z.re() < 0.0 && scaling == Scaling.SCALED && columns == KColumns.NORMWISE) {
                    tolerance[k] += EPS * Math.abs(Math.log(s));
                }
                if (zTimesEps) {
                    tolerance[k] += z.abs() * EPS;
                }
            }
            return new Case(line, BesselFunction.K, order, count, scaling, z, status, underflow,
                    re, im, scale, tolerance);
        };
    }

    /**
     * Large orders (status layout, re, im, s per member of a status with values): the error
     * against s, bound c (top order + |z| + |ln s|) eps, c = 12 within 0.15 order of the turning
     * points +-i order, else 4.
     */
    static Case largeOrderK(ReferenceData.Line line) {
        double order = line.number(0);
        int count = line.integer(1);
        Complex z = Complex.of(line.number(3), line.number(4));
        int members = (line.size() - 7) / 3;
        double[] re = new double[members];
        double[] im = new double[members];
        double[] scale = new double[members];
        double[] tolerance = new double[members];
        boolean nearTurningPoint = Math.abs(z.re()) <= 0.15 * order
                && Math.abs(Math.abs(z.im()) - order) <= 0.15 * order;
        for (int k = 0; k < members; ++k) {
            re[k] = line.number(7 + 3 * k);
            im[k] = line.number(8 + 3 * k);
            scale[k] = line.number(9 + 3 * k);
            double size = (order + count - 1) + z.abs() + Math.abs(Math.log(scale[k]));
            tolerance[k] = (nearTurningPoint ? 12.0 : 4.0) * size * EPS;
        }
        return new Case(line, BesselFunction.K, order, count, scaling(line.integer(2)), z,
                line.integer(5), line.integer(6), re, im, scale, tolerance);
    }

    /**
     * The entry files of I, J, Y, H1, H2, Bi, Bi': "[name] order count scaling re(z) im(z)
     * [status underflow]" then re, im, envelope per member; the error against the envelope (the
     * local amplitude), an envelope of 0 marking a member that is exactly 0.
     */
    static Function<ReferenceData.Line, Case> entryReader(BesselFunction fixed) {
        return line -> {
            boolean statusLayout = fixed == null;
            int at = statusLayout ? 1 : 0;
            BesselFunction function = statusLayout ? entryName(line.columns()[0]) : fixed;
            double order = line.number(at);
            int count = line.integer(at + 1);
            Scaling scaling = scaling(line.integer(at + 2));
            Complex z = Complex.of(line.number(at + 3), line.number(at + 4));
            int first = at + (statusLayout ? 7 : 5);
            double[] re = new double[count];
            double[] im = new double[count];
            double[] scale = new double[count];
            double[] tolerance = new double[count];
            for (int k = 0; k < count; ++k) {
                re[k] = line.number(first + 3 * k);
                im[k] = line.number(first + 3 * k + 1);
                scale[k] = line.number(first + 3 * k + 2);
                tolerance[k] = function.hasOrder() ? besselEntryTolerance(order + k, z.abs())
                        : biTolerance(z.abs());
            }
            return new Case(line, function, order, count, scaling, z,
                    statusLayout ? line.integer(at + 5) : 0, statusLayout ? line.integer(at + 6) : 0,
                    re, im, scale, tolerance);
        };
    }

    /**
     * Ai, Ai': "derivative scaling re(z) im(z) status underflow re im envelope"; the error relative
     * to |Ai|, or to the envelope |Ai(wz)| + |Ai(w^2 z)| where larger in the oscillatory sector
     * |arg z| >= 2 pi / 3 (|z| > 1).
     */
    static Case airyAi(ReferenceData.Line line) {
        Complex z = Complex.of(line.number(2), line.number(3));
        double re = line.number(6);
        double im = line.number(7);
        boolean oscillatory = z.abs() > 1.0
                && Math.abs(Math.atan2(z.im(), z.re())) >= 2.0 * Math.PI / 3.0 - 1e-12;
        double scale = oscillatory ? Math.max(Math.hypot(re, im), line.number(8)) : Math.hypot(re, im);
        return new Case(line, line.integer(0) == 0 ? BesselFunction.AI : BesselFunction.AI_PRIME,
                0.0, 1, scaling(line.integer(1)), z, line.integer(4), line.integer(5),
                new double[] {re}, new double[] {im}, new double[] {scale},
                new double[] {aiTolerance(z.abs())});
    }

    static BesselFunction entryName(String name) {
        switch (name) {
            case "BI":
                return BesselFunction.BI;
            case "BIP":
                return BesselFunction.BI_PRIME;
            default:
                return BesselFunction.valueOf(name);
        }
    }

    static Scaling scaling(int code) {
        return code == 2 ? Scaling.SCALED : Scaling.UNSCALED;
    }

    static Stream<DataSet> dataSets() {
        return Stream.of(
                new DataSet("K", "k_bessel_k_reference.txt", kReader(KColumns.PLAIN, false)),
                new DataSet("K left half plane", "k_bessel_k_left_reference.txt",
                        kReader(KColumns.NORMWISE, false)),
                new DataSet("K sequences", "k_bessel_k_sequence_reference.txt",
                        kReader(KColumns.NORMWISE, false)),
                new DataSet("K statuses", "k_bessel_k_status_reference.txt",
                        kReader(KColumns.STATUS, false)),
                new DataSet("K, I part of large order", "k_bessel_k_large_order_i_reference.txt",
                        kReader(KColumns.NORMWISE, true)),
                new DataSet("K large orders", "large_order_k_reference.txt",
                        BesselAccuracyTest::largeOrderK),
                new DataSet("I", "entries_i.txt", entryReader(BesselFunction.I)),
                new DataSet("J", "entries_j.txt", entryReader(BesselFunction.J)),
                new DataSet("Y", "entries_y.txt", entryReader(BesselFunction.Y)),
                new DataSet("H1", "entries_h1.txt", entryReader(BesselFunction.H1)),
                new DataSet("H2", "entries_h2.txt", entryReader(BesselFunction.H2)),
                new DataSet("Bi", "entries_bi.txt", entryReader(BesselFunction.BI)),
                new DataSet("Bi'", "entries_bi_prime.txt", entryReader(BesselFunction.BI_PRIME)),
                new DataSet("I, J, Y, H statuses", "entries_status.txt", entryReader(null)),
                new DataSet("Ai, Ai'", "airy_ai_reference.txt", BesselAccuracyTest::airyAi));
    }

    static List<Case> cases(DataSet set) {
        List<Case> cases = new ArrayList<>();
        for (ReferenceData.Line line : ReferenceData.read(set.file())) {
            cases.add(set.reader().apply(line));
        }
        return cases;
    }

    /** The members and outcome of a case through the public API: status, underflow, re[], im[]. */
    record Computed(int status, int underflow, double[] re, double[] im) {
    }

    /** A value no evaluation writes, marking members left unwritten. */
    static final double UNWRITTEN = 12345.678;

    static Computed compute(Case c) {
        int members = Math.max(c.count(), 1);
        double[] re = new double[members];
        double[] im = new double[members];
        java.util.Arrays.fill(re, UNWRITTEN);
        java.util.Arrays.fill(im, UNWRITTEN);
        if (c.function().hasOrder()) {
            long outcome = Bessel.sequence(c.function(), c.order(), c.count(), c.scaling(), c.z(),
                    re, im);
            return new Computed((int) outcome, Outcome.underflowCount(outcome), re, im);
        }
        int[] underflow = {-1};
        int[] status = {-1};
        Bessel.batch(c.function(), 0.0, c.scaling(), 1, new double[] {c.z().re()},
                new double[] {c.z().im()}, re, im, underflow, status);
        return new Computed(status[0], underflow[0], re, im);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("dataSets")
    void everyMemberWithinItsBound(DataSet set) {
        List<Case> cases = cases(set);
        List<String> failures = new ArrayList<>();
        double worstRatio = -1.0;
        String worst = "none";
        int members = 0;
        for (Case c : cases) {
            Computed got = compute(c);
            if (got.status() != c.status() || got.underflow() != c.underflow()) {
                failures.add(c.line() + ": status " + got.status() + " underflow " + got.underflow()
                        + ", expected " + c.status() + " and " + c.underflow());
                continue;
            }
            checkOneValue(c, got, failures);
            boolean values = Status.of(got.status()).hasValues();
            for (int k = 0; k < c.count(); ++k) {
                if (!values) {
                    if (!Double.isNaN(got.re()[k]) || !Double.isNaN(got.im()[k])) {
                        failures.add(c.line() + ": member " + k + " of status " + got.status()
                                + " is " + got.re()[k] + ", " + got.im()[k] + ", not NaN");
                    }
                    continue;
                }
                if (k >= c.re().length) {
                    break;  // the data lists no more members
                }
                if (c.re()[k] == 0.0 && c.im()[k] == 0.0) {
                    if (got.re()[k] != 0.0 || got.im()[k] != 0.0) {
                        failures.add(c.line() + ": member " + k + " should underflow to 0, is "
                                + got.re()[k] + ", " + got.im()[k]);
                    }
                    continue;
                }
                ++members;
                double error = Math.hypot(got.re()[k] - c.re()[k], got.im()[k] - c.im()[k])
                        / c.scale()[k];
                double ratio = Double.isNaN(error) ? Double.POSITIVE_INFINITY : error / c.tolerance()[k];
                if (ratio > worstRatio) {
                    worstRatio = ratio;
                    worst = c.line() + " member " + k + ": error " + error + " (bound "
                            + c.tolerance()[k] + ")";
                }
                if (!(error <= c.tolerance()[k])) {
                    failures.add(c.line() + ": member " + k + " computed " + got.re()[k] + ", "
                            + got.im()[k] + ": error " + error + " above the bound " + c.tolerance()[k]);
                }
            }
        }
        System.out.printf("%s (%s, %s): %d cases, %d members compared; closest to its bound: %.3g of it, %s%n",
                set.name(), set.file(), Bessel.backendName(), cases.size(), members, worstRatio, worst);
        assertTrue(members > 0 || set.file().contains("status"), set + ": no member compared");
        assertEquals(List.of(), failures.subList(0, Math.min(20, failures.size())),
                failures.size() + " failures in " + set.file() + " (first 20 listed)");
    }

    /**
     * The one-value method of a case of one member: the same bits as the sequence (or batch),
     * NaN for a status without values, IllegalArgumentException for an input error.
     */
    static void checkOneValue(Case c, Computed got, List<String> failures) {
        if (c.count() != 1) {
            return;
        }
        if (got.status() == Status.INPUT_ERROR.code()) {
            assertThrows(IllegalArgumentException.class,
                    () -> Bessel.value(c.function(), c.order(), c.scaling(), c.z()), c.line().toString());
            return;
        }
        Complex value = Bessel.value(c.function(), c.order(), c.scaling(), c.z());
        Complex expected = Status.of(got.status()).hasValues() ? Complex.of(got.re()[0], got.im()[0])
                : Complex.of(Double.NaN, Double.NaN);
        if (Double.doubleToRawLongBits(value.re()) != Double.doubleToRawLongBits(expected.re())
                || Double.doubleToRawLongBits(value.im()) != Double.doubleToRawLongBits(expected.im())) {
            failures.add(c.line() + ": one-value method gives " + value + ", the array method " + expected);
        }
    }
}
