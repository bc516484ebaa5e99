package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * The JNI and foreign-function paths give the same bits: every case of the reference data
 * through both backends' sequence, one-value and batch calls, compared as raw bits (NaN payloads
 * included). Runs where both paths exist (JDK 22 and later); skipped on JDK 17.
 */
class BackendEqualityTest {

    static Backend jni;
    static Backend ffm;

    @BeforeAll
    static void backends() {
        jni = Backends.named("jni");
        try {
            ffm = Backends.named("ffm");
        } catch (UnsupportedOperationException e) {
            ffm = null;
        }
    }

    static void same(List<String> failures, String where, double a, double b) {
        if (Double.doubleToRawLongBits(a) != Double.doubleToRawLongBits(b) && failures.size() < 20) {
            failures.add(where + ": jni " + a + ", ffm " + b);
        }
    }

    /** One sequence through both paths: outcome and members compared; returns the members. */
    static int sameSequence(List<String> failures, String where, BesselFunction f, double order,
            int count, Scaling scaling, double zRe, double zIm) {
        int members = Math.max(count, 1);
        double[] aRe = new double[members];
        double[] aIm = new double[members];
        double[] bRe = new double[members];
        double[] bIm = new double[members];
        long a = jni.sequence(f, order, count, scaling, zRe, zIm, aRe, aIm);
        long b = ffm.sequence(f, order, count, scaling, zRe, zIm, bRe, bIm);
        if (a != b) {
            failures.add(where + ": outcome jni " + a + ", ffm " + b);
        }
        for (int k = 0; k < members; ++k) {
            same(failures, where + " member " + k, aRe[k], bRe[k]);
            same(failures, where + " member " + k, aIm[k], bIm[k]);
        }
        return members;
    }

    @Test
    void bothPathsGiveTheSameBits() {
        assumeTrue(ffm != null, "the foreign-function path needs JDK 22 or later");
        List<String> failures = new ArrayList<>();
        int compared = 0;
        List<double[]> points = new ArrayList<>();
        for (BesselAccuracyTest.DataSet set : BesselAccuracyTest.dataSets().toList()) {
            for (BesselAccuracyTest.Case c : BesselAccuracyTest.cases(set)) {
                String where = c.line().toString();
                double zRe = c.z().re();
                double zIm = c.z().im();
                points.add(new double[] {zRe, zIm, c.order()});
                if (c.function().hasOrder()) {
                    compared += sameSequence(failures, where, c.function(), c.order(), c.count(),
                            c.scaling(), zRe, zIm);
                }
                Complex a;
                Complex b;
                try {
                    a = jni.value(c.function(), c.order(), c.scaling(), zRe, zIm);
                } catch (IllegalArgumentException e) {
                    a = null;
                }
                try {
                    b = ffm.value(c.function(), c.order(), c.scaling(), zRe, zIm);
                } catch (IllegalArgumentException e) {
                    b = null;
                }
                if ((a == null) != (b == null)) {
                    failures.add(where + ": one path threw, the other did not");
                } else if (a != null) {
                    same(failures, where + " value", a.re(), b.re());
                    same(failures, where + " value", a.im(), b.im());
                    ++compared;
                }
            }
        }
        // Long sequences (arrays reached in place by JNI, through heap segments by the
        // foreign-function path).
        for (BesselFunction f : new BesselFunction[] {BesselFunction.K, BesselFunction.I,
            BesselFunction.J, BesselFunction.Y, BesselFunction.H1, BesselFunction.H2}) {
            for (int count : new int[] {17, 65, 300}) {
                for (double[] z : new double[][] {{5.0, 3.0}, {-40.0, 0.0}, {0.01, -2.0}}) {
                    String where = f + " count " + count + " at " + Complex.of(z[0], z[1]);
                    compared += sameSequence(failures, where, f, 0.5, count, Scaling.UNSCALED,
                            z[0], z[1]);
                }
            }
        }
        // All points through both batch calls, for every function and both scalings.
        int n = points.size();
        double[] zRe = new double[n];
        double[] zIm = new double[n];
        for (int j = 0; j < n; ++j) {
            zRe[j] = points.get(j)[0];
            zIm[j] = points.get(j)[1];
        }
        double[][] a = new double[4][n];
        double[][] b = new double[4][n];
        int[] aStatus = new int[n];
        int[] bStatus = new int[n];
        for (int offset = 0; offset < n; offset += Bessel.BATCH_CHUNK) {
            int length = Math.min(Bessel.BATCH_CHUNK, n - offset);
            jni.k0k1Batch(offset, length, zRe, zIm, a[0], a[1], a[2], a[3], aStatus);
            ffm.k0k1Batch(offset, length, zRe, zIm, b[0], b[1], b[2], b[3], bStatus);
        }
        for (int m = 0; m < 4; ++m) {
            for (int j = 0; j < n; ++j) {
                same(failures, "K0/K1 batch point " + j, a[m][j], b[m][j]);
            }
        }
        if (!Arrays.equals(aStatus, bStatus)) {
            failures.add("K0/K1 batch statuses differ");
        }
        int[] aUnderflow = new int[n];
        int[] bUnderflow = new int[n];
        for (BesselFunction f : BesselFunction.values()) {
            for (Scaling s : Scaling.values()) {
                for (int offset = 0; offset < n; offset += Bessel.BATCH_CHUNK) {
                    int length = Math.min(Bessel.BATCH_CHUNK, n - offset);
                    jni.batch(f, 1.25, s, offset, length, zRe, zIm, a[0], a[1], aUnderflow, aStatus);
                    ffm.batch(f, 1.25, s, offset, length, zRe, zIm, b[0], b[1], bUnderflow, bStatus);
                }
                for (int j = 0; j < n; ++j) {
                    same(failures, f + " " + s + " batch point " + j, a[0][j], b[0][j]);
                    same(failures, f + " " + s + " batch point " + j, a[1][j], b[1][j]);
                }
                if (!Arrays.equals(aStatus, bStatus) || !Arrays.equals(aUnderflow, bUnderflow)) {
                    failures.add(f + " " + s + " batch statuses or underflow flags differ");
                }
                compared += n;
            }
        }
        System.out.println("jni and ffm: " + compared + " values compared bit for bit");
        assertEquals(List.of(), failures);
    }
}
