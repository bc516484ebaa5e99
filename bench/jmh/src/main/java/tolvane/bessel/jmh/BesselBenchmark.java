package tolvane.bessel.jmh;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.List;
import java.util.concurrent.TimeUnit;

import org.openjdk.jmh.annotations.Benchmark;
import org.openjdk.jmh.annotations.BenchmarkMode;
import org.openjdk.jmh.annotations.Mode;
import org.openjdk.jmh.annotations.OperationsPerInvocation;
import org.openjdk.jmh.annotations.OutputTimeUnit;
import org.openjdk.jmh.annotations.Scope;
import org.openjdk.jmh.annotations.Setup;
import org.openjdk.jmh.annotations.State;
import org.openjdk.jmh.infra.Blackhole;

import tolvane.bessel.Bessel;
import tolvane.bessel.BesselFunction;
import tolvane.bessel.Complex;
import tolvane.bessel.Scaling;

/**
 * {@link Bessel} on the mixed point set of bench/point_sets.cpp (8192 points, |z| from 1e-3 to
 * 3e4, every arg z), read from the file that {@code besselk_bench --write_points=DIR} writes
 * (DIR/mixed.txt, named by the system property {@value #POINTS_PROPERTY}), so that the points are
 * bit for bit those of the native benchmark c_api_bench. Every method reports the average time
 * per point (one thread's view); bench/run_jmh.sh runs them on 1 and 8 threads, through JNI and
 * the foreign-function path, with -prof gc.
 */
@BenchmarkMode(Mode.AverageTime)
@OutputTimeUnit(TimeUnit.NANOSECONDS)
public class BesselBenchmark {

    /** System property: the path of mixed.txt. */
    public static final String POINTS_PROPERTY = "tolvane.bessel.points";
    /** Points of the mixed set. */
    public static final int POINTS = 8192;

    /** The points, shared by all threads (read only). */
    @State(Scope.Benchmark)
    public static class Points {
        double[] re;
        double[] im;
        Complex[] z;

        @Setup
        public void read() throws IOException {
            String file = System.getProperty(POINTS_PROPERTY);
            if (file == null) {
                throw new IllegalStateException("set -D" + POINTS_PROPERTY + "=DIR/mixed.txt");
            }
            List<String> lines = Files.readAllLines(Paths.get(file));
            if (lines.size() != POINTS) {
                throw new IllegalStateException(file + " has " + lines.size() + " points, not " + POINTS);
            }
            re = new double[POINTS];
            im = new double[POINTS];
            z = new Complex[POINTS];
            for (int j = 0; j < POINTS; ++j) {
                String[] parts = lines.get(j).strip().split("\\s+");
                re[j] = Double.parseDouble(parts[0]);
                im[j] = Double.parseDouble(parts[1]);
                z[j] = Complex.of(re[j], im[j]);
            }
        }
    }

    /** Each thread's output arrays. */
    @State(Scope.Thread)
    public static class Outputs {
        final double[] k0Re = new double[POINTS];
        final double[] k0Im = new double[POINTS];
        final double[] k1Re = new double[POINTS];
        final double[] k1Im = new double[POINTS];
        final int[] underflow = new int[POINTS];
        final int[] status = new int[POINTS];
        final double[] sequenceRe = new double[2];
        final double[] sequenceIm = new double[2];
    }

    /** A point of status 4 (|z| too large): the call returns at once, so this is its fixed cost. */
    static final Complex TOO_LARGE = Complex.of(2e9, 0.0);

    /** K0 and K1 by two one-value calls per point. */
    @Benchmark
    @OperationsPerInvocation(POINTS)
    public void valueK0K1(Points p, Blackhole sink) {
        for (Complex z : p.z) {
            sink.consume(Bessel.k(0.0, z));
            sink.consume(Bessel.k(1.0, z));
        }
    }

    /** K0 and K1 as one sequence of 2 per point (into the thread's arrays). */
    @Benchmark
    @OperationsPerInvocation(POINTS)
    public void sequenceK2(Points p, Outputs o, Blackhole sink) {
        for (Complex z : p.z) {
            sink.consume(Bessel.k(0.0, 2, Scaling.UNSCALED, z, o.sequenceRe, o.sequenceIm));
            sink.consume(o.sequenceRe[1]);
        }
    }

    /** K0 and K1 at every point in one batch call. */
    @Benchmark
    @OperationsPerInvocation(POINTS)
    public void batchK0K1(Points p, Outputs o, Blackhole sink) {
        Bessel.k0k1(POINTS, p.re, p.im, o.k0Re, o.k0Im, o.k1Re, o.k1Im, o.status);
        sink.consume(o.k1Im[POINTS - 1]);
    }

    /** K0 at every point in one batch call of one function. */
    @Benchmark
    @OperationsPerInvocation(POINTS)
    public void batchK(Points p, Outputs o, Blackhole sink) {
        Bessel.batch(BesselFunction.K, 0.0, Scaling.UNSCALED, POINTS, p.re, p.im, o.k0Re, o.k0Im,
                o.underflow, o.status);
        sink.consume(o.k0Im[POINTS - 1]);
    }

    /** The one-value call's fixed cost: a point the native code rejects at once (NaN result). */
    @Benchmark
    public Complex valueTooLarge() {
        return Bessel.k(0.0, TOO_LARGE);
    }

    /** The sequence call's fixed cost at the same point. */
    @Benchmark
    public long sequenceTooLarge(Outputs o) {
        return Bessel.k(0.0, 2, Scaling.UNSCALED, TOO_LARGE, o.sequenceRe, o.sequenceIm);
    }
}
