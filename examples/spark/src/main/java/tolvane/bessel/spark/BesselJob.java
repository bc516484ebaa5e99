package tolvane.bessel.spark;

import static org.apache.spark.sql.functions.col;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;

import org.apache.spark.sql.Column;
import org.apache.spark.sql.Dataset;
import org.apache.spark.sql.Row;
import org.apache.spark.sql.SaveMode;
import org.apache.spark.sql.SparkSession;
import org.apache.spark.sql.types.DataTypes;

import tolvane.bessel.BesselFunction;

/**
 * A Spark job: reads points z = re + i·im (and orders nu) from a Parquet or CSV file, evaluates
 * K0(z), K1(z) and, where the input has a column {@code nu}, one function F<sub>nu</sub>(z), and
 * writes every input row with the values and the status of each evaluation
 * ({@link ResultColumns}).
 *
 * <pre>
 * spark-submit --class tolvane.bessel.spark.BesselJob --jars besselk-1.0.0.jar besselk-spark-1.jar \
 *     [--method batch|udf] [--function K|I|J|Y|H1|H2] [--report FILE] INPUT OUTPUT
 * </pre>
 *
 * <p>A path ending in {@code .csv} is CSV with a header line, any other is Parquet. The columns
 * {@code re}, {@code im}, {@code nu} are read as doubles (a CSV field exactly, as
 * {@link Double#parseDouble} reads it; one that is no number becomes NULL); other columns are
 * copied. {@code --method batch} (the default) evaluates each partition in chunks through the
 * batch calls ({@link BatchPartitions}); {@code udf} calls the row-at-a-time SQL functions
 * ({@link K0K1Udf}, {@link OrderFunctionUdf}); both write the same table. {@code --function}
 * defaults to J. {@code --master URL} sets the master when not run by spark-submit (e.g.
 * {@code local[2]}). {@code --report FILE} writes, after the job, the lines of
 * {@link ExecutorReport} to a file of the driver: the process of the driver and of each executor,
 * the jar its classes came from and the native library files it loaded. Nothing native is
 * configured: the executors load the library from the jar.
 */
public final class BesselJob {

    /** How the rows are evaluated. */
    public enum Method {
        /** One native call per row, through the SQL functions {@link K0K1Udf} and {@link OrderFunctionUdf}. */
        UDF,
        /** Batch calls over chunks of each partition, {@link BatchPartitions}. */
        BATCH
    }

    private static final String USAGE = "usage: BesselJob [--master URL] [--method batch|udf] "
            + "[--function K|I|J|Y|H1|H2] [--report FILE] INPUT OUTPUT";

    private BesselJob() {
    }

    /**
     * Runs the job.
     *
     * @param args the options and the input and output paths (see the class description)
     */
    public static void main(String[] args) {
        String master = null;
        String report = null;
        Method method = Method.BATCH;
        BesselFunction function = BesselFunction.J;
        List<String> paths = new ArrayList<>();
        for (int a = 0; a < args.length; ++a) {
            String arg = args[a];
            if (arg.startsWith("--") && a + 1 >= args.length) {
                throw new IllegalArgumentException(arg + " needs a value; " + USAGE);
            }
            switch (arg) {
                case "--master":
                    master = args[++a];
                    break;
                case "--method":
                    method = Method.valueOf(args[++a].toUpperCase(Locale.ROOT));
                    break;
                case "--function":
                    function = BesselFunction.valueOf(args[++a].toUpperCase(Locale.ROOT));
                    break;
                case "--report":
                    report = args[++a];
                    break;
                default:
                    if (arg.startsWith("--")) {
                        throw new IllegalArgumentException("unknown option " + arg + "; " + USAGE);
                    }
                    paths.add(arg);
            }
        }
        if (paths.size() != 2) {
            throw new IllegalArgumentException(USAGE);
        }
        SparkSession.Builder builder = SparkSession.builder().appName("besselk");
        if (master != null) {
            builder.master(master);
        }
        SparkSession spark = builder.getOrCreate();
        try {
            run(spark, paths.get(0), paths.get(1), method, function);
            if (report != null) {
                // Tasks: four per executor core at most (a cluster's cores, or local[N]'s N).
                int tasks = 4 * spark.sparkContext().defaultParallelism();
                Files.write(Paths.get(report), ExecutorReport.collect(spark, tasks),
                        StandardCharsets.UTF_8);
            }
        } catch (IOException e) {
            throw new UncheckedIOException("cannot write the report " + report, e);
        } finally {
            spark.stop();
        }
    }

    /**
     * Reads the points, evaluates them and writes the table, as {@link #main} does.
     *
     * @param spark the session
     * @param input the file (or folder) of points, Parquet, or CSV if it ends in {@code .csv}
     * @param output the folder to write, replaced if it exists; CSV if it ends in {@code .csv}
     * @param method how to evaluate
     * @param function F, evaluated where the input has a column {@code nu}
     */
    public static void run(SparkSession spark, String input, String output, Method method,
            BesselFunction function) {
        Dataset<Row> points = readPoints(spark, input);
        boolean hasOrder = Arrays.asList(points.columns()).contains("nu");
        Dataset<Row> results = evaluate(points, method, hasOrder ? function : null);
        if (isCsv(output)) {
            results.write().mode(SaveMode.Overwrite).option("header", "true").csv(output);
        } else {
            results.write().mode(SaveMode.Overwrite).parquet(output);
        }
    }

    /**
     * Reads a table of points: Parquet, or CSV with a header line if the path ends in
     * {@code .csv}; the columns {@code re}, {@code im} and, if present, {@code nu} as doubles.
     *
     * @param spark the session
     * @param path the file or folder
     * @return the table
     */
    public static Dataset<Row> readPoints(SparkSession spark, String path) {
        Dataset<Row> table = isCsv(path)
                ? spark.read().option("header", "true").csv(path)
                : spark.read().parquet(path);
        for (String name : new String[] {"re", "im", "nu"}) {
            if (Arrays.asList(table.columns()).contains(name)) {
                // From text, Spark's cast reads the shortest decimal of a double back to that double.
                table = table.withColumn(name, col(name).cast(DataTypes.DoubleType));
            }
        }
        return table;
    }

    /**
     * Adds the columns of {@link ResultColumns} to a table of points.
     *
     * @param points the double columns {@code re}, {@code im} (and {@code nu} if a function is
     *     given), and any others
     * @param method how to evaluate
     * @param function K, I, J, Y, H1 or H2 of the order {@code nu}, or null for K0 and K1 only
     * @return the points followed by the new columns
     */
    public static Dataset<Row> evaluate(Dataset<Row> points, Method method, BesselFunction function) {
        if (method == Method.BATCH) {
            return BatchPartitions.evaluate(points, function);
        }
        List<Column> columns = new ArrayList<>();
        for (String name : points.columns()) {
            columns.add(col(name));
        }
        Dataset<Row> withStructs = points.withColumn("__k", K0K1Udf.of(col("re"), col("im")));
        columns.add(col("__k.*"));
        if (function != null) {
            withStructs = withStructs.withColumn("__f",
                    OrderFunctionUdf.of(function, col("nu"), col("re"), col("im")));
            columns.add(col("__f.*"));
        }
        return withStructs.select(columns.toArray(new Column[0]));
    }

    private static boolean isCsv(String path) {
        String name = path.endsWith("/") ? path.substring(0, path.length() - 1) : path;
        return name.toLowerCase(Locale.ROOT).endsWith(".csv");
    }
}
