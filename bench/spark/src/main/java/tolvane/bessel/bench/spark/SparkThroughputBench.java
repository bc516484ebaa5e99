package tolvane.bessel.bench.spark;

import static org.apache.spark.sql.functions.col;
import static org.apache.spark.sql.functions.count;
import static org.apache.spark.sql.functions.sum;

import java.util.concurrent.TimeUnit;

import org.apache.spark.sql.Dataset;
import org.apache.spark.sql.Row;
import org.apache.spark.sql.SparkSession;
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

import tolvane.bessel.spark.BesselJob;

/**
 * One Spark job per operation in local[cores] mode: the points of {@link MixedPoints}, generated
 * by spark.range in 4 partitions per core, K0 and K1 of each through the example's method
 * ({@code udf}: a call per row; {@code batch}: chunks of each partition), reduced to a sum of the
 * statuses and a count of the values so that every row is evaluated and nothing is written.
 * {@code none} is the same job without the evaluation (the cost of Spark's source and
 * reduction). Single-shot times, one Spark session per trial.
 */
@State(Scope.Benchmark)
@BenchmarkMode(Mode.SingleShotTime)
@OutputTimeUnit(TimeUnit.MILLISECONDS)
@Warmup(iterations = 2)
@Measurement(iterations = 5)
@Fork(value = 1, jvmArgsAppend = {"-Xmx4g",
    "--add-opens=java.base/java.lang=ALL-UNNAMED",
    "--add-opens=java.base/java.lang.invoke=ALL-UNNAMED",
    "--add-opens=java.base/java.lang.reflect=ALL-UNNAMED",
    "--add-opens=java.base/java.io=ALL-UNNAMED",
    "--add-opens=java.base/java.net=ALL-UNNAMED",
    "--add-opens=java.base/java.nio=ALL-UNNAMED",
    "--add-opens=java.base/java.util=ALL-UNNAMED",
    "--add-opens=java.base/java.util.concurrent=ALL-UNNAMED",
    "--add-opens=java.base/java.util.concurrent.atomic=ALL-UNNAMED",
    "--add-opens=java.base/sun.nio.ch=ALL-UNNAMED",
    "--add-opens=java.base/sun.nio.cs=ALL-UNNAMED",
    "--add-opens=java.base/sun.security.action=ALL-UNNAMED",
    "--add-opens=java.base/sun.util.calendar=ALL-UNNAMED",
    "-Djdk.reflect.useDirectMethodHandle=false"})
public class SparkThroughputBench {

    @Param({"1000000", "10000000"})
    public long points;

    @Param({"1", "2", "8"})
    public int cores;

    @Param({"udf", "batch", "none"})
    public String method;

    private SparkSession spark;
    private Dataset<Row> job;

    @Setup(Level.Trial)
    public void startSpark() {
        spark = SparkSession.builder().master("local[" + cores + "]").appName("besselk-bench")
                .config("spark.ui.enabled", "false").getOrCreate();
        spark.sparkContext().setLogLevel("WARN");
        Dataset<Row> input = MixedPoints.dataset(spark, points, 4 * cores);
        if (method.equals("none")) {
            job = input.agg(sum(col("re")), count(col("im")));
        } else {
            BesselJob.Method evaluation = BesselJob.Method.valueOf(method.toUpperCase());
            job = BesselJob.evaluate(input, evaluation, null)
                    .agg(sum(col("k_status")), count(col("k0_re")));
        }
    }

    @TearDown(Level.Trial)
    public void stopSpark() {
        spark.stop();
    }

    @Benchmark
    public Row job() {
        return job.first();
    }
}
