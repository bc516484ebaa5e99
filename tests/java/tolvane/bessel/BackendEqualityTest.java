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
                    int count = Math.max(c.count(), 1);
                    double[] aRe = new double[count];
                    double[] aIm = new double[count];
                    double[] bRe = new double[count];
                    double[] bIm = new double[count];
                    long a = jni.sequence(c.function(), c.order(), c.count(), c.scaling(), zRe, zIm, aRe, aIm);
                    long b = ffm.sequence(c.function(), c.order(), c.count(), c.scaling(), zRe, zIm, bRe, bIm);
                    if (a != b) {
                        failures.add(where + ": outcome jni " + a + ", ffm " + b);
                    }
                    for (int k = 0; k < count; ++k) {
                        same(failures, where + " member " + k, aRe[k], bRe[k]);
                        same(failures, where + " member " + k, aIm[k], bIm[k]);
                    }
                    compared += count;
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
        jni.k0k1Batch(0, n, zRe, zIm, a[0], a[1], a[2], a[3], aStatus);
        ffm.k0k1Batch(0, n, zRe, zIm, b[0], b[1], b[2], b[3], bStatus);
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
                jni.batch(f, 1.25, s, 0, n, zRe, zIm, a[0], a[1], aUnderflow, aStatus);
                ffm.batch(f, 1.25, s, 0, n, zRe, zIm, b[0], b[1], bUnderflow, bStatus);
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
