package tolvane.bessel.jmh;

import java.util.concurrent.TimeUnit;

import org.openjdk.jmh.annotations.Benchmark;
import org.openjdk.jmh.annotations.BenchmarkMode;
import org.openjdk.jmh.annotations.Fork;
import org.openjdk.jmh.annotations.Measurement;
import org.openjdk.jmh.annotations.Mode;
import org.openjdk.jmh.annotations.OutputTimeUnit;
import org.openjdk.jmh.annotations.Warmup;

import tolvane.bessel.Bessel;
import tolvane.bessel.Complex;

/**
 * The first value in a new JVM: one call of {@link Bessel#k(double, Complex)}, which chooses and
 * loads the engine (the natives copied out of the jar and loaded, or the JVM engine's classes
 * loaded and its first module instance made), timed once per fork (single shot, no warm-up).
 * bench/run_jmh.sh runs it for each engine.
 */
@BenchmarkMode(Mode.SingleShotTime)
@OutputTimeUnit(TimeUnit.MILLISECONDS)
@Warmup(iterations = 0)
@Measurement(iterations = 1)
@Fork(5)
public class FirstValueBenchmark {

    @Benchmark
    public Complex firstValue() {
        return Bessel.k(0.0, Complex.of(0.5, 0.25));
    }
}
