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

import tolvane.bessel.BesselkJINI;

/**
 * Runs {@link BesselJob} in local[2] mode, as its main method is run, on a few thousand points
 * (a table of special points and random ones), through each method and file format, and checks
 * every row of its output bit for bit against {@link BesselkJINI#besselk} called directly in this
 * JVM. Nothing native is configured: no library property, no library path; the library is the one
 * bundled in the jar tolvane:besselk, which the Spark tasks load.
 */
class BesselJobTest {

    private static final int RANDOM_POINTS = 4000;
    /** Input files of the Parquet input: several partitions, each more than one chunk. */
    private static final int INPUT_FILES = 3;

    private static final StructType POINTS = new StructType()
            .add("id", DataTypes.LongType, false)
            .add("re", DataTypes.DoubleType, true)
            .add("im", DataTypes.DoubleType, true);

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
    private static List<Row> points() {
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
        for (Double[] z : special) {
            rows.add(RowFactory.create(id++, z[0], z[1]));
        }
        // |z| log-uniform from 1e-3 to 1e5 (past the reduced-precision threshold), arg z uniform.
        Random random = new Random(20261221);
        for (int k = 0; k < RANDOM_POINTS; ++k) {
            double modulus = Math.pow(10.0, -3.0 + 8.0 * random.nextDouble());
            double argument = Math.PI * (2.0 * random.nextDouble() - 1.0);
            rows.add(RowFactory.create(id++, modulus * Math.cos(argument),
                    modulus * Math.sin(argument)));
        }
        return rows;
    }

    /** A local[2] session; Spark's own output is quiet (log4j2.properties of the tests). */
    private static SparkSession session() {
        return SparkSession.builder().master("local[2]").appName("besselk-test")
                .config("spark.ui.enabled", "false").getOrCreate();
    }

    @Test
    void eachMethodAndFormatWritesTheValuesOfDirectCalls() throws IOException {
        assertNoNativeConfiguration();
        String[][] runs = {
            {"udf", "points.parquet", "udf.parquet"},
            {"batch", "points.parquet", "batch.parquet"},
            {"batch", "points.csv", "batch.csv"},
            {"udf", "points.csv", "udf.csv"},
        };
        for (String[] run : runs) {
            BesselJob.main(new String[] {"--master", "local[2]", "--method", run[0],
                work.resolve(run[1]).toString(), work.resolve(run[2]).toString()});
        }
        assertBundledLibraryLoaded();

        SparkSession spark = session();
        try {
            TreeSet<Integer> statuses = new TreeSet<>();
            for (String[] run : runs) {
                String what = run[0] + " " + run[1] + " -> " + run[2];
                checkAgainstDirectCalls(what, readResults(spark, work.resolve(run[2])), statuses);
            }
            // The points reach every status the library gives for K0 and K1 but 5 (never reached).
            assertEquals("[0, 1, 2, 3, 4]", statuses.toString(), "statuses met");
        } finally {
            spark.stop();
        }
    }

    private static List<Row> readResults(SparkSession spark, Path path) {
        Dataset<Row> table;
        if (path.toString().endsWith(".csv")) {
            table = spark.read().option("header", "true").csv(path.toString());
            for (String name : new String[] {"re", "im", "k0_re", "k0_im", "k1_re", "k1_im"}) {
                table = table.withColumn(name, table.col(name).cast(DataTypes.DoubleType));
            }
            table = table.withColumn("id", table.col("id").cast(DataTypes.LongType))
                    .withColumn("k_status", table.col("k_status").cast(DataTypes.IntegerType));
        } else {
            table = spark.read().parquet(path.toString());
        }
        return table.select("id", "re", "im", "k0_re", "k0_im", "k1_re", "k1_im", "k_status")
                .collectAsList();
    }

    /** Each output row against besselk at its point; every input row is there once. */
    private static void checkAgainstDirectCalls(String what, List<Row> results,
            TreeSet<Integer> statuses) {
        assertEquals(points.size(), results.size(), what + ": rows");
        Map<Long, Row> byId = new HashMap<>();
        for (Row row : results) {
            assertNull(byId.put(row.getLong(0), row), what + ": id " + row.getLong(0) + " twice");
        }
        for (Row point : points) {
            long id = point.getLong(0);
            Row row = byId.get(id);
            assertNotNull(row, what + ": no row of id " + id);
            String at = what + ", id " + id + ", z = " + point.get(1) + " + i " + point.get(2);
            assertSameBits(point.get(1), row.get(1), at + ": re");
            assertSameBits(point.get(2), row.get(2), at + ": im");
            if (point.isNullAt(1) || point.isNullAt(2)) {
                for (int c = 3; c <= 7; ++c) {
                    assertTrue(row.isNullAt(c), at + ": NULL z, column " + c + " is not NULL");
                }
                continue;
            }
            double[] expected = BesselkJINI.besselk(point.getDouble(1), point.getDouble(2));
            int status = (int) expected[4];
            statuses.add(status);
            assertEquals(status, row.getInt(7), at + ": status");
            boolean computed = status == 0 || status == 3;
            for (int v = 0; v < 4; ++v) {
                if (computed) {
                    assertSameBits(expected[v], row.get(3 + v), at + ": value " + v);
                } else {
                    assertTrue(row.isNullAt(3 + v), at + ": value " + v + " of status " + status
                            + " is not NULL");
                }
            }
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

    /** No library property and no libbesselk in any folder of java.library.path. */
    private static void assertNoNativeConfiguration() {
        assertNull(System.getProperty(BesselkJINI.LIBRARY_PROPERTY), BesselkJINI.LIBRARY_PROPERTY);
        for (String folder : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
            assertFalse(!folder.isEmpty() && new File(folder, "libbesselk.so").exists(),
                    "libbesselk.so in java.library.path folder " + folder);
        }
    }

    /**
     * The library in this process is a copy of the one bundled in the jar tolvane:besselk, as the
     * loader makes it (besselk-NUMBER-libbesselk.so in java.io.tmpdir), and BesselkJINI came from
     * that jar as Maven resolved it, not from a class folder.
     */
    private static void assertBundledLibraryLoaded() throws IOException {
        try {
            Path jar = Paths.get(BesselkJINI.class.getProtectionDomain().getCodeSource()
                    .getLocation().toURI());
            assertTrue(Pattern.matches("besselk-[0-9.]+\\.jar", jar.getFileName().toString()),
                    "BesselkJINI loaded from " + jar);
        } catch (URISyntaxException e) {
            throw new AssertionError(e);
        }
        Path maps = Paths.get("/proc/self/maps");
        if (!Files.isReadable(maps)) {
            return;  // not Linux: the check of the mapped files does not apply
        }
        Path tmp = Paths.get(System.getProperty("java.io.tmpdir")).toAbsolutePath();
        Pattern copy = Pattern.compile(Pattern.quote(tmp.toString())
                + "/besselk-[0-9]+-libbesselk\\.so");
        boolean found = Files.readAllLines(maps).stream().anyMatch(line -> copy.matcher(line).find());
        assertTrue(found, "no copy of the bundled libbesselk.so mapped from " + tmp);
    }
}
