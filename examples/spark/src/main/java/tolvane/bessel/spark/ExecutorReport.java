package tolvane.bessel.spark;

import java.io.File;
import java.io.IOException;
import java.lang.management.ManagementFactory;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;
import java.util.Locale;
import java.util.TreeSet;
import java.util.stream.Collectors;
import java.util.stream.IntStream;

import org.apache.spark.SparkEnv;
import org.apache.spark.api.java.JavaSparkContext;
import org.apache.spark.sql.SparkSession;

import tolvane.bessel.Bessel;
import tolvane.bessel.BesselkJINI;

/**
 * Where the job ran and which native libraries it used there: one line per JVM, the driver's and
 * each executor's that ran a task of the report, with its process id, the jar the classes of
 * tolvane:besselk came from, the native library files mapped into the process (from
 * {@code /proc/self/maps}, on Linux) and whatever native set-up it was given (the library
 * properties and the folders of {@code java.library.path} that hold one of the libraries). Each
 * task first makes one call through each entry ({@link BesselkJINI#besselk} and
 * {@link Bessel#k0(double)}), so that both libraries are loaded in every JVM it reaches.
 *
 * <p>A line is tab-separated {@code key=value} fields:
 * <pre>
 * role=executor  executor=0  pid=4711  tmpdir=/tmp  jar=/.../besselk-1.0.0.jar
 * natives=/tmp/tolvane_bessel-123/libtolvane_bessel.so,/tmp/besselk-99-libbesselk.so
 * properties=  librarypath.hits=
 * </pre>
 * (one line, here wrapped). Used by {@code BesselJob --report FILE}.
 */
public final class ExecutorReport {

    /** Library properties of the loaders: set, they would name a library file explicitly. */
    static final String[] LIBRARY_PROPERTIES = {
        BesselkJINI.LIBRARY_PROPERTY, "tolvane.bessel.c.library", "tolvane.bessel.jni.library",
    };

    /** The libraries' file names, as the platform names them. */
    static final String[] LIBRARY_NAMES = {
        System.mapLibraryName("besselk"), System.mapLibraryName("tolvane_bessel"),
        System.mapLibraryName("tolvane_bessel_jni"),
    };

    private ExecutorReport() {
    }

    /**
     * Returns the driver's line and one line per executor JVM that ran one of {@code tasks}
     * tasks (distinct lines only; with at least as many tasks as executor cores every executor
     * gets one when all are registered).
     *
     * @param spark the session
     * @param tasks the number of tasks
     * @return the lines, the driver's first
     */
    public static List<String> collect(SparkSession spark, int tasks) {
        JavaSparkContext context = JavaSparkContext.fromSparkContext(spark.sparkContext());
        List<Integer> seeds = IntStream.range(0, tasks).boxed().collect(Collectors.toList());
        List<String> lines = context.parallelize(seeds, tasks)
                .mapPartitions(ExecutorReport::taskLine).collect();
        List<String> report = new ArrayList<>();
        report.add(line("driver"));
        report.addAll(new TreeSet<>(lines));
        return report;
    }

    private static Iterator<String> taskLine(Iterator<Integer> ignored) {
        double[] legacy = BesselkJINI.besselk(1.0, 0.0);
        double k0 = Bessel.k0(1.0);
        if (legacy[4] != 0.0 || !(k0 > 0.0)) {
            throw new IllegalStateException("K0(1) not computed: " + legacy[4] + ", " + k0);
        }
        return List.of(line("executor")).iterator();
    }

    /** The line of this JVM. */
    static String line(String role) {
        SparkEnv env = SparkEnv.get();
        List<String> fields = new ArrayList<>();
        fields.add("role=" + role);
        fields.add("executor=" + (env == null ? "" : env.executorId()));
        fields.add("pid=" + ManagementFactory.getRuntimeMXBean().getPid());
        fields.add("tmpdir=" + Paths.get(System.getProperty("java.io.tmpdir")).toAbsolutePath());
        fields.add("jar=" + codeSource(Bessel.class));
        fields.add("natives=" + String.join(",", mappedLibraries()));
        List<String> properties = new ArrayList<>();
        for (String property : LIBRARY_PROPERTIES) {
            if (System.getProperty(property) != null) {
                properties.add(property + ":" + System.getProperty(property));
            }
        }
        fields.add("properties=" + String.join(",", properties));
        List<String> hits = new ArrayList<>();
        for (String folder : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
            for (String name : LIBRARY_NAMES) {
                if (!folder.isEmpty() && new File(folder, name).exists()) {
                    hits.add(new File(folder, name).getPath());
                }
            }
        }
        fields.add("librarypath.hits=" + String.join(",", hits));
        return String.join("\t", fields);
    }

    private static String codeSource(Class<?> type) {
        try {
            return Paths.get(type.getProtectionDomain().getCodeSource().getLocation().toURI())
                    .toString();
        } catch (URISyntaxException | RuntimeException e) {
            return "unknown (" + e + ")";
        }
    }

    /** The files of the three libraries mapped into this process, or "unknown" off Linux. */
    private static List<String> mappedLibraries() {
        Path maps = Paths.get("/proc/self/maps");
        if (!Files.isReadable(maps)) {
            return List.of("unknown");
        }
        TreeSet<String> files = new TreeSet<>();
        try {
            for (String line : Files.readAllLines(maps)) {
                int slash = line.indexOf('/');
                if (slash < 0) {
                    continue;
                }
                String file = line.substring(slash).trim();
                String name = Paths.get(file).getFileName().toString().toLowerCase(Locale.ROOT);
                for (String library : LIBRARY_NAMES) {
                    if (name.endsWith(library)) {
                        files.add(file);
                    }
                }
            }
        } catch (IOException e) {
            return List.of("unknown (" + e + ")");
        }
        return new ArrayList<>(files);
    }
}
