package tolvane.bessel.spark;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import java.io.File;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.net.URISyntaxException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.concurrent.TimeUnit;
import java.util.stream.Collectors;
import java.util.stream.Stream;

import org.apache.spark.sql.Row;
import org.apache.spark.sql.SaveMode;
import org.apache.spark.sql.SparkSession;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

import tolvane.bessel.Bessel;
import tolvane.bessel.BesselFunction;

/**
 * The job on a real Spark standalone cluster on this machine, as users deploy it: a
 * {@code Master} and two {@code Worker}s (one core each) started from Spark's jars with
 * {@code java -cp}, bound to 127.0.0.1 on free ports, and {@link BesselJob} submitted through
 * {@code SparkSubmit --jars besselk.jar} in client mode, once per method (UDF and batch). The
 * executors are JVMs of their own, launched by the workers, with Spark alone on their class path:
 * tolvane:besselk reaches them only through {@code --jars}, and nothing native is configured
 * anywhere. Checked: the job's report ({@link ExecutorReport}) shows two executor processes,
 * distinct from the driver, the test and the cluster's daemons, whose besselk classes came from
 * the jar fetched into their worker's folder and whose native libraries are the copies the
 * loaders extract into the executor's temporary folder, with no library property and no library
 * on {@code java.library.path}; every output row equals the direct call in this JVM bit for bit
 * ({@link BesselJobTest#checkAgainstDirectCalls}).
 *
 * <p>Every process started here is stopped by its process id (with its descendants, the
 * executors) when the test ends, also when it fails, and by a shutdown hook if this JVM is ended
 * first. Each wait is bounded (daemons up within 120 s, each submission within 300 s).
 */
class BesselClusterIT {

    private static final long START_SECONDS = 120;
    private static final long SUBMIT_SECONDS = 300;
    private static final String WORKER_REGISTERED = "Successfully registered with master";

    @TempDir
    static Path work;

    @Test
    void jobOnAStandaloneClusterWritesTheValuesOfDirectCalls() throws Exception {
        List<Row> points = BesselJobTest.points();
        Path input = work.resolve("points.parquet");
        SparkSession local = BesselJobTest.session();
        try {
            local.createDataFrame(points, BesselJobTest.POINTS).repartition(BesselJobTest.INPUT_FILES)
                    .write().mode(SaveMode.Overwrite).parquet(input.toString());
        } finally {
            local.stop();
        }

        List<String> sparkClassPath = sparkClassPath();
        // In the build folder, kept for a look after the run: the logs and the Spark home.
        Path build = Paths.get(System.getProperty("besselk.cluster.folder"));
        Path sparkHome = sparkHome(build.resolve("spark-home"), sparkClassPath);
        Path logs = build.resolve("logs");
        if (Files.isDirectory(logs)) {
            try (Stream<Path> old = Files.walk(logs)) {
                old.sorted(java.util.Comparator.reverseOrder()).forEach(f -> f.toFile().delete());
            }
        }
        long start = System.nanoTime();
        try (Cluster cluster = new Cluster(sparkHome, logs)) {
            int masterPort = freePort();
            String master = "spark://127.0.0.1:" + masterPort;
            cluster.start("master", sparkClassPath, "256m", "org.apache.spark.deploy.master.Master",
                    "--host", "127.0.0.1", "--port", String.valueOf(masterPort),
                    "--webui-port", String.valueOf(freePort()));
            cluster.awaitPort(masterPort);
            List<Path> workerDirs = new ArrayList<>();
            for (int w = 1; w <= 2; ++w) {
                Path dir = Files.createDirectories(work.resolve("worker-" + w));
                workerDirs.add(dir);
                cluster.start("worker-" + w, sparkClassPath, "256m",
                        "org.apache.spark.deploy.worker.Worker", "--host", "127.0.0.1",
                        "--port", String.valueOf(freePort()), "--webui-port", String.valueOf(freePort()),
                        "--cores", "1", "--memory", "1g", "--work-dir", dir.toString(), master);
            }
            cluster.awaitLog("worker-1", WORKER_REGISTERED);
            cluster.awaitLog("worker-2", WORKER_REGISTERED);
            System.out.printf("cluster: master %s and two workers up in %.1f s (pids %s), logs in %s%n",
                    master, seconds(start), cluster.daemonPids(), logs);

            BesselJobTest.Run[] runs = {
                new BesselJobTest.Run(BesselJob.Method.UDF, BesselFunction.Y, "points.parquet", "udf.parquet"),
                new BesselJobTest.Run(BesselJob.Method.BATCH, BesselFunction.J, "points.parquet", "batch.parquet"),
            };
            for (BesselJobTest.Run run : runs) {
                Path report = work.resolve(run.method() + ".report");
                long submitted = System.nanoTime();
                cluster.submit(run.method().name().toLowerCase(Locale.ROOT), sparkClassPath,
                        master, "--method", run.method().name(), "--function", run.function().name(),
                        "--report", report.toString(), input.toString(),
                        work.resolve(run.output()).toString());
                System.out.printf("cluster: %s submitted and run in %.1f s; its report:%n", run,
                        seconds(submitted));
                Files.readAllLines(report).forEach(line -> System.out.println("  " + line));
                checkReport(run, report, cluster, workerDirs);
            }

            SparkSession reader = BesselJobTest.session();
            try {
                TreeSet<Integer> kStatuses = new TreeSet<>();
                TreeSet<Integer> functionStatuses = new TreeSet<>();
                for (BesselJobTest.Run run : runs) {
                    List<Row> results = BesselJobTest.readResults(reader, work.resolve(run.output()),
                            run.function());
                    BesselJobTest.checkAgainstDirectCalls(run, points, results, kStatuses,
                            functionStatuses);
                }
                assertTrue(kStatuses.containsAll(List.of(0, 1, 2, 3, 4)), "statuses met: " + kStatuses);
            } finally {
                reader.stop();
            }
        }
    }

    /**
     * The report of one submission: the driver and two executors, each a process of its own;
     * the executors' besselk classes from the jar that --jars delivered into their worker's
     * folder, their libraries the copies in their temporary folder, nothing native configured.
     */
    private static void checkReport(BesselJobTest.Run run, Path report, Cluster cluster,
            List<Path> workerDirs) throws IOException {
        List<Map<String, String>> lines = new ArrayList<>();
        for (String line : Files.readAllLines(report, StandardCharsets.UTF_8)) {
            Map<String, String> fields = new LinkedHashMap<>();
            for (String field : line.split("\t", -1)) {
                int eq = field.indexOf('=');
                fields.put(field.substring(0, eq), field.substring(eq + 1));
            }
            lines.add(fields);
        }
        String what = run + ", report " + lines;
        assertEquals("driver", lines.get(0).get("role"), what);
        List<Map<String, String>> executors = lines.subList(1, lines.size());
        Set<String> pids = executors.stream().map(e -> e.get("pid")).collect(Collectors.toSet());
        Set<String> ids = executors.stream().map(e -> e.get("executor")).collect(Collectors.toSet());
        assertEquals(2, executors.size(), what);
        assertEquals(2, pids.size(), what + ": executor processes");
        assertEquals(2, ids.size(), what + ": executor ids");
        Set<String> others = new HashSet<>(cluster.daemonPids());
        others.add(lines.get(0).get("pid"));
        others.add(String.valueOf(ProcessHandle.current().pid()));
        for (Map<String, String> executor : executors) {
            String at = what + ": executor " + executor.get("executor");
            assertEquals("executor", executor.get("role"), at);
            assertFalse(others.contains(executor.get("pid")), at + " runs in the driver or a daemon");
            Path jar = Paths.get(executor.get("jar"));
            assertTrue(jar.getFileName().toString().matches("besselk-[0-9.]+\\.jar"), at + ": jar " + jar);
            assertTrue(workerDirs.stream().anyMatch(jar::startsWith), at + ": jar outside the workers: " + jar);
            List<String> natives = Arrays.asList(executor.get("natives").split(","));
            String tmpdir = executor.get("tmpdir");
            for (String library : new String[] {"libbesselk.so", "libtolvane_bessel.so"}) {
                assertTrue(natives.stream().anyMatch(f -> f.endsWith(library) && f.startsWith(tmpdir + "/")),
                        at + ": no " + library + " extracted into " + tmpdir + ": " + natives);
            }
            assertTrue(natives.stream().allMatch(f -> f.startsWith(tmpdir + "/")), at + ": " + natives);
            assertEquals("", executor.get("properties"), at + ": library properties");
            assertEquals("", executor.get("librarypath.hits"), at + ": libraries on java.library.path");
        }
        assertNotEquals(lines.get(0).get("pid"), String.valueOf(ProcessHandle.current().pid()), what);
    }

    /** Spark's jars as Maven resolved them (the provided scope: Spark and what it needs, no besselk). */
    private static List<String> sparkClassPath() throws IOException {
        Path file = Paths.get(System.getProperty("besselk.spark.classpath.file"));
        List<String> jars = Arrays.stream(Files.readString(file).trim().split(File.pathSeparator))
                .filter(s -> !s.isEmpty()).collect(Collectors.toList());
        assertTrue(jars.stream().anyMatch(j -> j.contains("spark-core_")), "no spark-core in " + file);
        assertTrue(jars.stream().noneMatch(j -> new File(j).getName().startsWith("besselk-")),
                "besselk on Spark's class path " + file);
        return jars;
    }

    /**
     * A Spark home as the workers need it to launch executors: a folder {@code jars} of links
     * to Spark's jars (the workers put its contents on the executors' class path).
     */
    private static Path sparkHome(Path home, List<String> jars) throws IOException {
        Path folder = home.resolve("jars");
        if (Files.isDirectory(folder)) {
            try (Stream<Path> links = Files.list(folder)) {
                for (Path link : links.collect(Collectors.toList())) {
                    Files.delete(link);
                }
            }
        }
        Files.createDirectories(folder);
        for (String jar : jars) {
            Path target = Paths.get(jar);
            Files.createSymbolicLink(folder.resolve(target.getFileName()), target);
        }
        return home;
    }

    private static double seconds(long since) {
        return (System.nanoTime() - since) / 1e9;
    }

    private static int freePort() throws IOException {
        try (ServerSocket socket = new ServerSocket(0, 1, InetAddress.getLoopbackAddress())) {
            return socket.getLocalPort();
        }
    }

    /** The processes of the cluster and of the submissions, each stopped by its id on close. */
    private static final class Cluster implements AutoCloseable {
        private final Path sparkHome;
        private final Path logs;
        private final Map<String, Process> processes = new LinkedHashMap<>();
        private final Thread hook = new Thread(this::stopAll, "stop the Spark cluster");

        Cluster(Path sparkHome, Path logs) throws IOException {
            this.sparkHome = sparkHome;
            this.logs = Files.createDirectories(logs);
            Runtime.getRuntime().addShutdownHook(hook);
        }

        Path log(String name) {
            return logs.resolve(name + ".log");
        }

        List<String> daemonPids() {
            return processes.values().stream().map(p -> String.valueOf(p.pid()))
                    .collect(Collectors.toList());
        }

        /** java -Xmx... [Spark's JDK options] -cp SPARK mainClass args, output into its log. */
        Process start(String name, List<String> classPath, String heap, String mainClass,
                String... args) throws IOException {
            List<String> command = new ArrayList<>();
            command.add(Paths.get(System.getProperty("java.home"), "bin", "java").toString());
            command.add("-Xmx" + heap);
            command.addAll(jvmOptions());
            command.add("-cp");
            command.add(String.join(File.pathSeparator, classPath));
            command.add(mainClass);
            command.addAll(Arrays.asList(args));
            ProcessBuilder builder = new ProcessBuilder(command).redirectErrorStream(true)
                    .redirectOutput(log(name).toFile());
            Map<String, String> env = builder.environment();
            env.put("SPARK_HOME", sparkHome.toString());
            env.put("SPARK_SCALA_VERSION", "2.13");
            env.put("SPARK_LOCAL_IP", "127.0.0.1");
            env.put("JAVA_HOME", System.getProperty("java.home"));
            // Nothing native for besselk: no library path of any kind reaches the executors.
            env.remove("LD_LIBRARY_PATH");
            env.remove("SPARK_CONF_DIR");
            Process process = builder.start();
            processes.put(name, process);
            return process;
        }

        /** One submission of the job in client mode; its driver is this process's child. */
        void submit(String name, List<String> classPath, String master, String... jobArgs)
                throws Exception {
            List<String> args = new ArrayList<>(List.of("--master", master,
                    "--deploy-mode", "client",
                    "--class", BesselJob.class.getName(),
                    "--jars", besselkJar().toString(),
                    "--conf", "spark.executor.memory=640m",
                    "--conf", "spark.executor.cores=1",
                    "--conf", "spark.cores.max=2",
                    // Start only when both executors are there, so that both get tasks.
                    "--conf", "spark.scheduler.minRegisteredResourcesRatio=1.0",
                    "--conf", "spark.scheduler.maxRegisteredResourcesWaitingTime=120s",
                    "--conf", "spark.ui.enabled=false",
                    "--conf", "spark.driver.host=127.0.0.1",
                    "--conf", "spark.driver.bindAddress=127.0.0.1",
                    "--conf", "spark.executor.extraJavaOptions=" + String.join(" ", jvmOptions()),
                    exampleJar().toString()));
            args.addAll(Arrays.asList(jobArgs));
            Process driver = start(name, classPath, "768m", "org.apache.spark.deploy.SparkSubmit",
                    args.toArray(new String[0]));
            if (!driver.waitFor(SUBMIT_SECONDS, TimeUnit.SECONDS)) {
                fail("submission " + name + " still running after " + SUBMIT_SECONDS + " s\n" + tails());
            }
            processes.remove(name);
            if (driver.exitValue() != 0) {
                fail("submission " + name + " exited with " + driver.exitValue() + "\n" + tails());
            }
        }

        /** Waits until something listens on the port of 127.0.0.1. */
        void awaitPort(int port) throws InterruptedException {
            long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(START_SECONDS);
            while (System.nanoTime() < end) {
                checkAlive();
                try (Socket socket = new Socket()) {
                    socket.connect(new InetSocketAddress("127.0.0.1", port), 1000);
                    return;
                } catch (IOException notYet) {
                    Thread.sleep(250);
                }
            }
            fail("nothing listens on port " + port + " after " + START_SECONDS + " s\n" + tails());
        }

        /** Waits until the log of a process holds the text. */
        void awaitLog(String name, String text) throws IOException, InterruptedException {
            long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(START_SECONDS);
            while (System.nanoTime() < end) {
                checkAlive();
                if (Files.readString(log(name), StandardCharsets.ISO_8859_1).contains(text)) {
                    return;
                }
                Thread.sleep(250);
            }
            fail(name + " did not log '" + text + "' within " + START_SECONDS + " s\n" + tails());
        }

        private void checkAlive() {
            processes.forEach((name, process) -> {
                if (!process.isAlive()) {
                    fail(name + " exited with " + process.exitValue() + "\n" + tails());
                }
            });
        }

        /** The last lines of every log, and of the executors' logs in the workers' folders. */
        String tails() {
            StringBuilder text = new StringBuilder();
            try (Stream<Path> files = Files.walk(logs.getParent())) {
                for (Path file : files.filter(f -> f.toString().endsWith(".log")
                        || f.getFileName().toString().equals("stderr")).sorted().collect(Collectors.toList())) {
                    List<String> lines = Files.readAllLines(file, StandardCharsets.ISO_8859_1);
                    text.append("---- ").append(file).append('\n');
                    lines.subList(Math.max(0, lines.size() - 40), lines.size())
                            .forEach(line -> text.append(line).append('\n'));
                }
            } catch (IOException | UncheckedIOException e) {
                text.append("(logs unreadable: ").append(e).append(")\n");
            }
            return text.toString();
        }

        /**
         * Stops each process by its id, with its descendants (a worker's executors) first:
         * SIGTERM, then SIGKILL for what is still alive after 10 s.
         */
        private synchronized void stopAll() {
            List<ProcessHandle> handles = new ArrayList<>();
            for (Process process : processes.values()) {
                process.descendants().forEach(handles::add);
                handles.add(process.toHandle());
            }
            handles.forEach(ProcessHandle::destroy);
            long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(10);
            for (ProcessHandle handle : handles) {
                long left = end - System.nanoTime();
                try {
                    handle.onExit().get(Math.max(0, left), TimeUnit.NANOSECONDS);
                } catch (Exception stillAlive) {
                    handle.destroyForcibly();
                }
            }
            processes.clear();
        }

        @Override
        public void close() {
            stopAll();
            Runtime.getRuntime().removeShutdownHook(hook);
        }
    }

    /** Spark 3.5's JDK 17 options (the pom's spark.jvm.options, as the tests get them). */
    static List<String> jvmOptions() {
        return Arrays.stream(System.getProperty("besselk.spark.jvm.options", "").trim().split("\\s+"))
                .filter(s -> !s.isEmpty()).collect(Collectors.toList());
    }

    /** The jar tolvane:besselk this test runs with, from the local repository. */
    static Path besselkJar() {
        try {
            return Paths.get(Bessel.class.getProtectionDomain().getCodeSource().getLocation().toURI());
        } catch (URISyntaxException e) {
            throw new AssertionError(e);
        }
    }

    /** The example's jar, packaged before the integration tests. */
    static Path exampleJar() {
        Path jar = Paths.get(System.getProperty("besselk.example.jar"));
        assertTrue(Files.isRegularFile(jar), "no example jar " + jar);
        return jar;
    }
}
