package tolvane.bessel.spark;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import java.io.File;
import java.io.IOException;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Random;
import java.util.TreeSet;
import java.util.regex.Pattern;

import org.apache.spark.sql.Dataset;
import org.apache.spark.sql.Row;
import org.apache.spark.sql.RowFactory;
import org.apache.spark.sql.SaveMode;
import org.apache.spark.sql.SparkSession;
import org.apache.spark.sql.types.DataTypes;
import org.apache.spark.sql.types.StructType;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

import tolvane.bessel.Bessel;
import tolvane.bessel.BesselFunction;
import tolvane.bessel.BesselkJINI;
import tolvane.bessel.Complex;
import tolvane.bessel.Outcome;
import tolvane.bessel.Scaling;

/**
 * Runs {@link BesselJob} in local[2] mode, as its main method is run, on a few thousand points
 * (a table of special points and orders, and random ones), through each method and file format,
 * and checks every row of its output bit for bit against the same calls made directly in this
 * JVM: {@link BesselkJINI#besselk} and {@link Bessel#sequence} for the UDFs, {@link Bessel#k0k1}
 * and {@link Bessel#batch} for the batches. Nothing native is configured: no library property, no library path; the library is the one
 * bundled in the jar tolvane:besselk, which the Spark tasks load.
 */
class BesselJobTest {

    private static final int RANDOM_POINTS = 4000;
    /** Input files of the Parquet input: several partitions, each more than one chunk. */
    static final int INPUT_FILES = 3;

    static final StructType POINTS = new StructType()
            .add("id", DataTypes.LongType, false)
            .add("re", DataTypes.DoubleType, true)
            .add("im", DataTypes.DoubleType, true)
            .add("nu", DataTypes.DoubleType, true);

    /** Orders of the random points, most shared by many points so that chunks hold groups. */
    private static final double[] ORDERS = {0.0, 0.5, 1.0, 2.5, 10.0, 40.0};

    @TempDir
    static Path work;

    private static List<Row> points;

    @BeforeAll
    static void writeInputs() {
        points = points();
        SparkSession spark = session();
        try {
            Dataset<Row> table = spark.createDataFrame(points, POINTS);
            table.repartition(INPUT_FILES).write().mode(SaveMode.Overwrite)
                    .parquet(work.resolve("points.parquet").toString());
            table.coalesce(1).write().mode(SaveMode.Overwrite).option("header", "true")
                    .csv(work.resolve("points.csv").toString());
        } finally {
            spark.stop();
        }
    }

    /** The special points (each status, signed zeros, the cut, NaN, infinities, NULL) and random ones. */
    static List<Row> points() {
        double nan = Double.NaN;
        double inf = Double.POSITIVE_INFINITY;
        Double[][] special = {
            {0.0, 0.0}, {-0.0, 0.0}, {0.0, -0.0}, {-0.0, -0.0},          // z = 0: input error
            {nan, 1.0}, {1.0, nan}, {nan, nan},                           // NaN: input error
            {1e-306, 0.0}, {0.0, -1e-306}, {-1e-306, 1e-306},             // overflow near 0
            {Double.MIN_VALUE, 0.0}, {1e-300, 1e-300},
            {4e4, 0.0}, {3e4, -3e4}, {-5e4, 1.0},                         // reduced precision
            {2e9, 0.0}, {0.0, -2e9}, {Double.MAX_VALUE, 1.0},             // too large
            {inf, 0.0}, {-inf, 0.0}, {0.0, inf}, {inf, -inf},
            {700.0, 0.0}, {710.0, 10.0},                                  // underflow to 0
            {-1.5, 0.0}, {-1.5, -0.0}, {-0.0, 2.0}, {-2.0, 1e-320},        // the cut, signed zeros
            {0.5, 0.0}, {1.0, 1.0},
            {null, 1.0}, {1.0, null}, {null, null},                       // NULL: NULL results
        };
        List<Row> rows = new ArrayList<>();
        long id = 0;
        // Each special point with a usual order, and some usual points with special orders.
        for (Double[] z : special) {
            rows.add(RowFactory.create(id++, z[0], z[1], 1.0));
        }
        Double[] specialOrders = {-1.0, -0.0, nan, inf, 1e10, 3e4, 200.5, null};
        for (Double nu : specialOrders) {
            rows.add(RowFactory.create(id++, 2.5, 0.5, nu));
            rows.add(RowFactory.create(id++, 0.0, 0.0, nu));
        }
        // |z| log-uniform from 1e-3 to 1e5 (past the reduced-precision threshold), arg z uniform.
        Random random = new Random(20261221);
        for (int k = 0; k < RANDOM_POINTS; ++k) {
            double modulus = Math.pow(10.0, -3.0 + 8.0 * random.nextDouble());
            double argument = Math.PI * (2.0 * random.nextDouble() - 1.0);
            // Two points in three take one of a few orders, the others an order of their own.
            double nu = random.nextInt(3) < 2 ? ORDERS[random.nextInt(ORDERS.length)]
                    : 50.0 * random.nextDouble();
            rows.add(RowFactory.create(id++, modulus * Math.cos(argument),
                    modulus * Math.sin(argument), nu));
        }
        return rows;
    }

    /** A local[2] session; Spark's own output is quiet (log4j2.properties of the tests). */
    static SparkSession session() {
        return SparkSession.builder().master("local[2]").appName("besselk-test")
                .config("spark.ui.enabled", "false").getOrCreate();
    }

    /** One run of the job: its method, the function of the order column, input and output. */
    record Run(BesselJob.Method method, BesselFunction function, String input,
            String output) {
        @Override
        public String toString() {
            return method + " " + function + " " + input + " -> " + output;
        }
    }

    @Test
    void eachMethodAndFormatWritesTheValuesOfDirectCalls() throws IOException {
        assertNoNativeConfiguration();
        Run[] runs = {
            new Run(BesselJob.Method.UDF, BesselFunction.Y, "points.parquet", "udf.parquet"),
            new Run(BesselJob.Method.BATCH, BesselFunction.Y, "points.parquet", "batch.parquet"),
            new Run(BesselJob.Method.BATCH, BesselFunction.J, "points.csv", "batch.csv"),
            new Run(BesselJob.Method.UDF, BesselFunction.J, "points.csv", "udf.csv"),
        };
        for (Run run : runs) {
            BesselJob.main(new String[] {"--master", "local[2]", "--method", run.method().name(),
                "--function", run.function().name(), work.resolve(run.input()).toString(),
                work.resolve(run.output()).toString()});
        }
        assertBundledLibraryLoaded();

        SparkSession spark = session();
        try {
            TreeSet<Integer> kStatuses = new TreeSet<>();
            TreeSet<Integer> functionStatuses = new TreeSet<>();
            List<List<Row>> tables = new ArrayList<>();
            for (Run run : runs) {
                List<Row> results = readResults(spark, work.resolve(run.output()), run.function());
                checkAgainstDirectCalls(run, points, results, kStatuses, functionStatuses);
                tables.add(results);
            }
            // The two methods write the same table (runs 0 and 1, and 2 and 3, differ only in it).
            assertSameTables(runs[0], tables.get(0), runs[1], tables.get(1));
            assertSameTables(runs[2], tables.get(2), runs[3], tables.get(3));
            // The points reach the statuses 0 to 4 (5, no convergence, is not expected anywhere).
            List<Integer> covered = List.of(0, 1, 2, 3, 4);
            assertTrue(kStatuses.containsAll(covered), "K0 and K1 statuses met: " + kStatuses);
            assertTrue(functionStatuses.containsAll(covered), "J and Y statuses met: " + functionStatuses);
        } finally {
            spark.stop();
        }
    }

    /** The output columns: id, re, im, nu, the 5 of K0 and K1, the 4 of the function. */
    static List<Row> readResults(SparkSession spark, Path path, BesselFunction function) {
        String f = ResultColumns.prefix(function);
        String[] doubles = {"re", "im", "nu", "k0_re", "k0_im", "k1_re", "k1_im", f + "_re", f + "_im"};
        String[] ints = {"k_status", f + "_underflow", f + "_status"};
        Dataset<Row> table;
        if (path.toString().endsWith(".csv")) {
            table = spark.read().option("header", "true").csv(path.toString());
            for (String name : doubles) {
                table = table.withColumn(name, table.col(name).cast(DataTypes.DoubleType));
            }
            for (String name : ints) {
                table = table.withColumn(name, table.col(name).cast(DataTypes.IntegerType));
            }
            table = table.withColumn("id", table.col("id").cast(DataTypes.LongType));
        } else {
            table = spark.read().parquet(path.toString());
        }
        return table.select("id", "re", "im", "nu", "k0_re", "k0_im", "k1_re", "k1_im", "k_status",
                f + "_re", f + "_im", f + "_underflow", f + "_status").collectAsList();
    }

    /**
     * Each output row against the direct calls at its point: besselk and a sequence of count 1
     * for the UDFs, one-point batches for the batch method. Every input row is there once.
     */
    static void checkAgainstDirectCalls(Run run, List<Row> points, List<Row> results,
            TreeSet<Integer> kStatuses, TreeSet<Integer> functionStatuses) {
        assertEquals(points.size(), results.size(), run + ": rows");
        Map<Long, Row> byId = new HashMap<>();
        for (Row row : results) {
            assertNull(byId.put(row.getLong(0), row), run + ": id " + row.getLong(0) + " twice");
        }
        for (Row point : points) {
            long id = point.getLong(0);
            Row row = byId.get(id);
            assertNotNull(row, run + ": no row of id " + id);
            String at = run + ", id " + id + ", z = " + point.get(1) + " + i " + point.get(2)
                    + ", nu = " + point.get(3);
            for (int c = 1; c <= 3; ++c) {
                assertSameBits(point.get(c), row.get(c), at + ": input column " + c);
            }
            boolean missingZ = point.isNullAt(1) || point.isNullAt(2);
            if (missingZ) {
                assertAllNull(row, 4, 8, at + ": NULL z, K0 and K1");
            } else {
                Expected k = expectedK0K1(run.method(), point.getDouble(1), point.getDouble(2));
                kStatuses.add(k.status);
                k.check(row, 4, at + ": K0 and K1");
            }
            if (missingZ || point.isNullAt(3)) {
                assertAllNull(row, 9, 12, at + ": NULL z or nu, " + run.function());
            } else {
                Expected f = expectedFunction(run.method(), run.function(), point.getDouble(3),
                        point.getDouble(1), point.getDouble(2));
                functionStatuses.add(f.status);
                f.check(row, 9, at + ": " + run.function());
            }
        }
    }

    /** Values, status and (for a function) the underflow flag of one direct call. */
    private record Expected(double[] values, int status, Integer underflow) {
        /** The row's columns from first on: the values (NULL without values), status, underflow. */
        void check(Row row, int first, String what) {
            boolean computed = status == 0 || status == 3;
            for (int v = 0; v < values.length; ++v) {
                if (computed) {
                    assertSameBits(values[v], row.get(first + v), what + ": value " + v);
                } else {
                    assertTrue(row.isNullAt(first + v), what + ": value " + v + " of status "
                            + status + " is not NULL");
                }
            }
            int next = first + values.length;
            if (underflow != null) {
                assertEquals(underflow, row.get(next), what + ": underflow");
                ++next;
            }
            assertEquals(status, row.get(next), what + ": status");
        }
    }

    private static Expected expectedK0K1(BesselJob.Method method, double re, double im) {
        if (method == BesselJob.Method.UDF) {
            double[] r = BesselkJINI.besselk(re, im);
            return new Expected(new double[] {r[0], r[1], r[2], r[3]}, (int) r[4], null);
        }
        double[] k0Re = new double[1];
        double[] k0Im = new double[1];
        double[] k1Re = new double[1];
        double[] k1Im = new double[1];
        int[] status = new int[1];
        Bessel.k0k1(1, new double[] {re}, new double[] {im}, k0Re, k0Im, k1Re, k1Im, status);
        return new Expected(new double[] {k0Re[0], k0Im[0], k1Re[0], k1Im[0]}, status[0], null);
    }

    private static Expected expectedFunction(BesselJob.Method method, BesselFunction function,
            double nu, double re, double im) {
        double[] valueRe = new double[1];
        double[] valueIm = new double[1];
        if (method == BesselJob.Method.UDF) {
            long outcome = Bessel.sequence(function, nu, 1, Scaling.UNSCALED, Complex.of(re, im),
                    valueRe, valueIm);
            return new Expected(new double[] {valueRe[0], valueIm[0]},
                    Outcome.status(outcome).code(), Outcome.underflowCount(outcome));
        }
        int[] underflow = new int[1];
        int[] status = new int[1];
        Bessel.batch(function, nu, Scaling.UNSCALED, 1, new double[] {re}, new double[] {im},
                valueRe, valueIm, underflow, status);
        return new Expected(new double[] {valueRe[0], valueIm[0]}, status[0], underflow[0]);
    }

    private static void assertSameTables(Run first, List<Row> a, Run second, List<Row> b) {
        Map<Long, Row> byId = new HashMap<>();
        for (Row row : b) {
            byId.put(row.getLong(0), row);
        }
        for (Row row : a) {
            Row other = byId.get(row.getLong(0));
            String what = first + " against " + second + ", id " + row.getLong(0);
            assertNotNull(other, what);
            for (int c = 1; c < row.size(); ++c) {
                if (row.get(c) instanceof Double) {
                    assertSameBits(row.get(c), other.get(c), what + ": column " + c);
                } else {
                    assertEquals(row.get(c), other.get(c), what + ": column " + c);
                }
            }
        }
    }

    private static void assertAllNull(Row row, int first, int last, String what) {
        for (int c = first; c <= last; ++c) {
            assertTrue(row.isNullAt(c), what + ": column " + c + " is not NULL");
        }
    }

    private static void assertSameBits(Object expected, Object actual, String what) {
        if (expected == null) {
            assertNull(actual, what);
            return;
        }
        assertNotNull(actual, what);
        // Spark's row format stores every NaN as the one canonical NaN: a NaN matches any NaN.
        if (((Double) expected).isNaN() && ((Double) actual).isNaN()) {
            return;
        }
        long expectedBits = Double.doubleToRawLongBits((Double) expected);
        long actualBits = Double.doubleToRawLongBits((Double) actual);
        if (expectedBits != actualBits) {
            fail(what + ": expected " + expected + " (0x" + Long.toHexString(expectedBits) + "), got "
                    + actual + " (0x" + Long.toHexString(actualBits) + ")");
        }
    }

    /** No library property, and none of the libraries in any folder of java.library.path. */
    private static void assertNoNativeConfiguration() {
        for (String property : new String[] {BesselkJINI.LIBRARY_PROPERTY,
            "tolvane.bessel.c.library", "tolvane.bessel.jni.library"}) {
            assertNull(System.getProperty(property), property);
        }
        for (String folder : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
            for (String library : new String[] {"libbesselk.so", "libtolvane_bessel.so",
                "libtolvane_bessel_jni.so"}) {
                assertFalse(!folder.isEmpty() && new File(folder, library).exists(),
                        library + " in java.library.path folder " + folder);
            }
        }
    }

    /**
     * The libraries in this process are the copies of those bundled in the jar tolvane:besselk,
     * as the loader makes them in java.io.tmpdir (besselk-NUMBER/ with libbesselk.so, and
     * tolvane_bessel-NUMBER/ with libtolvane_bessel.so and, on the JNI path, its glue), and the
     * classes came from that jar as Maven resolved it, not from a class folder.
     */
    private static void assertBundledLibraryLoaded() throws IOException {
        for (Class<?> type : new Class<?>[] {BesselkJINI.class, Bessel.class}) {
            try {
                Path jar = Paths.get(type.getProtectionDomain().getCodeSource().getLocation().toURI());
                assertTrue(Pattern.matches("besselk-[0-9.]+\\.jar", jar.getFileName().toString()),
                        type.getSimpleName() + " loaded from " + jar);
            } catch (URISyntaxException e) {
                throw new AssertionError(e);
            }
        }
        Path maps = Paths.get("/proc/self/maps");
        if (!Files.isReadable(maps)) {
            return;  // not Linux: the check of the mapped files does not apply
        }
        List<String> mapped = Files.readAllLines(maps);
        String tmp = Pattern.quote(Paths.get(System.getProperty("java.io.tmpdir")).toAbsolutePath()
                .toString());
        String[] copies = {tmp + "/besselk-[0-9]+/libbesselk\\.so",
            tmp + "/tolvane_bessel-[0-9]+/libtolvane_bessel\\.so"};
        for (String copy : copies) {
            Pattern pattern = Pattern.compile(copy);
            assertTrue(mapped.stream().anyMatch(line -> pattern.matcher(line).find()),
                    "no library mapped from " + copy);
        }
    }
}
