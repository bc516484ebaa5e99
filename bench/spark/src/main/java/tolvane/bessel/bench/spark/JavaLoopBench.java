package tolvane.bessel.bench.spark;

import java.util.Arrays;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;

import org.openjdk.jmh.annotations.Benchmark;
import org.openjdk.jmh.annotations.BenchmarkMode;
import org.openjdk.jmh.annotations.Fork;
import org.openjdk.jmh.annotations.Level;
import org.openjdk.jmh.annotations.Measurement;
import org.openjdk.jmh.annotations.Mode;
import org.openjdk.jmh.annotations.OutputTimeUnit;
import org.openjdk.jmh.annotations.Param;
import org.openjdk.jmh.annotations.Scope;
import org.openjdk.jmh.annotations.Setup;
import org.openjdk.jmh.annotations.State;
import org.openjdk.jmh.annotations.TearDown;
import org.openjdk.jmh.annotations.Warmup;

import tolvane.bessel.Bessel;

/**
 * The plain Java loop on the points of {@link MixedPoints}, held in arrays: K0 and K1 of each into
 * output arrays in one {@link Bessel#k0k1} call per thread (the batch call the Spark example's
 * mapPartitions method makes per chunk, here without Spark), the points split into {@code threads} slices of their own arrays, evaluated at once.
 * Single-shot times.
 */
@State(Scope.Benchmark)
@BenchmarkMode(Mode.SingleShotTime)
@OutputTimeUnit(TimeUnit.MILLISECONDS)
@Warmup(iterations = 2)
@Measurement(iterations = 5)
@Fork(value = 1, jvmArgsAppend = "-Xmx4g")
public class JavaLoopBench {

    @Param({"1000000", "10000000"})
    public int points;

    @Param({"1", "2", "8"})
    public int threads;

    /** The points and results of one thread. */
    private static final class Slice {
        final int n;
        final double[] zRe;
        final double[] zIm;
        final double[] k0Re;
        final double[] k0Im;
        final double[] k1Re;
        final double[] k1Im;
        final int[] status;

        Slice(double[] re, double[] im, int from, int to) {
            n = to - from;
            zRe = Arrays.copyOfRange(re, from, to);
            zIm = Arrays.copyOfRange(im, from, to);
            k0Re = new double[n];
            k0Im = new double[n];
            k1Re = new double[n];
            k1Im = new double[n];
            status = new int[n];
        }

        /** K0 and K1 at every point of the slice; returns the sum of the statuses. */
        long evaluate() {
            Bessel.k0k1(n, zRe, zIm, k0Re, k0Im, k1Re, k1Im, status);
            long sum = 0;
            for (int j = 0; j < n; ++j) {
                sum += status[j];
            }
            return sum;
        }
    }

    private Slice[] slices;
    private ExecutorService pool;

    @Setup(Level.Trial)
    public void makePoints() {
        double[] re = new double[points];
        double[] im = new double[points];
        MixedPoints.arrays(points, re, im);
        slices = new Slice[threads];
        for (int t = 0; t < threads; ++t) {
            slices[t] = new Slice(re, im, (int) ((long) points * t / threads),
                    (int) ((long) points * (t + 1) / threads));
        }
        pool = Executors.newFixedThreadPool(threads);
    }

    @TearDown(Level.Trial)
    public void stopPool() {
        pool.shutdown();
    }

    @Benchmark
    public long loop() throws Exception {
        if (threads == 1) {
            return slices[0].evaluate();
        }
        @SuppressWarnings("unchecked")
        Future<Long>[] results = new Future[threads];
        for (int t = 0; t < threads; ++t) {
            results[t] = pool.submit(slices[t]::evaluate);
        }
        long sum = 0;
        for (Future<Long> result : results) {
            sum += result.get();
        }
        return sum;
    }
}
