package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;

import org.junit.jupiter.api.Test;

/**
 * 16 threads at once, each running the one-value (complex, real and with status), sequence and
 * batch methods over the same points, every result bit for bit that of one thread: the native
 * code shares no state.
 */
class BesselConcurrencyTest {

    static final int THREADS = 16;
    static final int ROUNDS = 3;

    /** Points of both half planes, |z| from 1e-3 to about 1e3 (deterministic). */
    static double[][] points(int n) {
        double[] re = new double[n];
        double[] im = new double[n];
        for (int j = 0; j < n; ++j) {
            double r = 1e-3 * Math.pow(1e6, (j * 0.618034) % 1.0);
            double theta = Math.PI * (2.0 * ((j * 0.754878) % 1.0) - 1.0);
            re[j] = r * Math.cos(theta);
            im[j] = r * Math.sin(theta);
        }
        return new double[][] {re, im};
    }

    /** Everything one thread computes, as raw bits, in a fixed order. */
    static long[] work(double[][] z) {
        int n = z[0].length;
        List<Long> bits = new ArrayList<>();
        double[] k0Re = new double[n];
        double[] k0Im = new double[n];
        double[] k1Re = new double[n];
        double[] k1Im = new double[n];
        int[] status = new int[n];
        Bessel.k0k1(n, z[0], z[1], k0Re, k0Im, k1Re, k1Im, status);
        for (int j = 0; j < n; ++j) {
            bits.add(Double.doubleToRawLongBits(k0Re[j]));
            bits.add(Double.doubleToRawLongBits(k1Im[j]));
            bits.add((long) status[j]);
        }
        int[] underflow = new int[n];
        for (BesselFunction f : BesselFunction.values()) {
            Bessel.batch(f, 0.75, Scaling.SCALED, n, z[0], z[1], k0Re, k0Im, underflow, status);
            for (int j = 0; j < n; ++j) {
                bits.add(Double.doubleToRawLongBits(k0Re[j]));
                bits.add(Double.doubleToRawLongBits(k0Im[j]));
                bits.add((long) status[j] + 16L * underflow[j]);
            }
        }
        double[] re = new double[12];
        double[] im = new double[12];
        for (int j = 0; j < n; j += 7) {
            Complex point = Complex.of(z[0][j], z[1][j]);
            for (BesselFunction f : new BesselFunction[] {BesselFunction.K, BesselFunction.J,
                BesselFunction.Y, BesselFunction.H2}) {
                bits.add(Bessel.sequence(f, 1.5, 12, Scaling.UNSCALED, point, re, im));
                for (int k = 0; k < 12; ++k) {
                    bits.add(Double.doubleToRawLongBits(re[k]) ^ Double.doubleToRawLongBits(im[k]));
                }
            }
            Complex ai = Bessel.ai(point);
            bits.add(Double.doubleToRawLongBits(ai.re()) ^ Double.doubleToRawLongBits(ai.im()));
            // One value with its status, and of a real argument (|z| as x).
            Result y = Bessel.yWithStatus(0.5, point);
            bits.add(Double.doubleToRawLongBits(y.value().re()) ^ Double.doubleToRawLongBits(y.value().im()));
            bits.add((long) y.status().code() + (y.underflowed() ? 16L : 0L));
            bits.add(Double.doubleToRawLongBits(Bessel.j(1.0, point.abs())));
            bits.add(Double.doubleToRawLongBits(Bessel.biScaled(point.re())));
        }
        long[] result = new long[bits.size()];
        for (int k = 0; k < result.length; ++k) {
            result[k] = bits.get(k);
        }
        return result;
    }

    @Test
    void sixteenThreadsGiveTheBitsOfOne() throws Exception {
        double[][] z = points(3000);
        long[] expected = work(z);
        ExecutorService pool = Executors.newFixedThreadPool(THREADS);
        try {
            CyclicBarrier start = new CyclicBarrier(THREADS);
            List<Future<List<long[]>>> results = new ArrayList<>();
            for (int t = 0; t < THREADS; ++t) {
                results.add(pool.submit(() -> {
                    start.await(60, TimeUnit.SECONDS);
                    List<long[]> rounds = new ArrayList<>();
                    for (int round = 0; round < ROUNDS; ++round) {
                        rounds.add(work(z));
                    }
                    return rounds;
                }));
            }
            for (int t = 0; t < THREADS; ++t) {
                List<long[]> rounds = results.get(t).get(300, TimeUnit.SECONDS);
                assertEquals(ROUNDS, rounds.size());
                for (long[] got : rounds) {
                    assertArrayEquals(expected, got, "thread " + t);
                }
            }
        } finally {
            pool.shutdownNow();
        }
    }
}
