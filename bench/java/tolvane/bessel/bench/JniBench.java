package tolvane.bessel.bench;

import java.io.IOException;
import java.io.PrintStream;
import java.lang.management.ManagementFactory;
import java.lang.management.ThreadMXBean;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.CyclicBarrier;

import tolvane.bessel.BesselkJINI;

/**
 * The JNI benchmark: {@link BesselkJINI#besselk} on the point sets that {@code besselk_bench
 * --write_points=DIR} writes, single-threaded and from several threads at once.
 *
 * <pre>
 * java -Dtolvane.bessel.library=/abs/libbesselk.so -cp besselk.jar:besselk-jni-bench.jar \
 *     tolvane.bessel.bench.JniBench --points DIR [--sets a,b,...] [--thread-sets a,b,...]
 *     [--threads N] [--repetitions R] [--min-time-ms T] [--warm-up-ms W] [--json FILE]
 * </pre>
 *
 * <p>After a warm-up of every set (so the JIT has compiled the loop), each set is swept
 * repeatedly: one repetition is as many whole sweeps as take at least the minimum time, and its
 * time per call is the elapsed time over the calls, as wall time and as the thread's CPU time
 * (the latter compares with Google Benchmark's CPU-time figures and is not inflated when other
 * processes share the cores). Best and median of the repetitions are reported. With N threads
 * every thread sweeps the whole set the same number of times, started together by a barrier;
 * throughput is all calls over the wall time, the wall time per call that of one thread (wall
 * time over the calls of one thread), the CPU time per call the threads' CPU time over all
 * calls, and the scaling the throughput over the single-threaded one; single-threaded and
 * threaded repetitions alternate.
 */
public final class JniBench {

    private static final class Points {
        final String name;
        final double[] re;
        final double[] im;

        Points(String name, double[] re, double[] im) {
            this.name = name;
            this.re = re;
            this.im = im;
        }

        int size() {
            return re.length;
        }
    }

    private static final class Result {
        final String set;
        final int threads;
        final long calls;
        final double[] nsPerCall;    // per repetition, one thread's wall time per call
        final double[] cpuPerCall;   // per repetition, thread CPU time per call (all threads)
        final double[] throughput;   // per repetition, calls per second over all threads

        Result(String set, int threads, long calls, double[] nsPerCall, double[] cpuPerCall,
                double[] throughput) {
            this.set = set;
            this.threads = threads;
            this.calls = calls;
            this.nsPerCall = nsPerCall;
            this.cpuPerCall = cpuPerCall;
            this.throughput = throughput;
        }
    }

    /** Keeps the results observable so that no call is optimised away. */
    private static volatile double sink;

    private static final ThreadMXBean THREADS = ManagementFactory.getThreadMXBean();

    private JniBench() {
    }

    private static Points load(Path dir, String name) throws IOException {
        List<String> lines = Files.readAllLines(dir.resolve(name + ".txt"), StandardCharsets.US_ASCII);
        double[] re = new double[lines.size()];
        double[] im = new double[lines.size()];
        for (int i = 0; i < lines.size(); i++) {
            String[] f = lines.get(i).trim().split("\\s+");
            re[i] = Double.parseDouble(f[0]);
            im[i] = Double.parseDouble(f[1]);
        }
        return new Points(name, re, im);
    }

    private static double sweep(Points p, long passes) {
        double s = 0.0;
        final double[] re = p.re;
        final double[] im = p.im;
        for (long k = 0; k < passes; k++) {
            for (int i = 0; i < re.length; i++) {
                double[] r = BesselkJINI.besselk(re[i], im[i]);
                s += r[0] + r[3] + r[4];
            }
        }
        return s;
    }

    private static double median(double[] v) {
        double[] s = v.clone();
        Arrays.sort(s);
        int n = s.length;
        return n % 2 == 1 ? s[n / 2] : 0.5 * (s[n / 2 - 1] + s[n / 2]);
    }

    private static double min(double[] v) {
        return Arrays.stream(v).min().orElse(Double.NaN);
    }

    private static double max(double[] v) {
        return Arrays.stream(v).max().orElse(Double.NaN);
    }

    /** Whole sweeps that take at least minNanos, from the time of one sweep after warm-up. */
    private static long passesFor(Points p, long minNanos) {
        long t0 = System.nanoTime();
        sink += sweep(p, 1);
        long one = Math.max(1, System.nanoTime() - t0);
        return Math.max(1, (minNanos + one - 1) / one);
    }

    /** One single-threaded repetition into element r of the arrays. */
    private static void singleOnce(Points p, long passes, int r, double[] ns, double[] cpu,
            double[] tp) {
        long calls = passes * p.size();
        long c0 = THREADS.getCurrentThreadCpuTime();
        long t0 = System.nanoTime();
        sink += sweep(p, passes);
        long elapsed = System.nanoTime() - t0;
        long cpuTime = THREADS.getCurrentThreadCpuTime() - c0;
        ns[r] = (double) elapsed / calls;
        cpu[r] = (double) cpuTime / calls;
        tp[r] = calls * 1e9 / elapsed;
    }

    /** Wall time of one threaded run; cpuOut[0] receives the CPU time of all its threads. */
    private static double threadedOnce(Points p, int threads, long passes, long[] cpuOut)
            throws Exception {
        CyclicBarrier start = new CyclicBarrier(threads + 1);
        double[] sums = new double[threads];
        long[] cpu = new long[threads];
        Thread[] workers = new Thread[threads];
        for (int t = 0; t < threads; t++) {
            final int id = t;
            workers[t] = new Thread(() -> {
                try {
                    start.await();
                } catch (Exception e) {
                    throw new IllegalStateException(e);
                }
                long c0 = THREADS.getCurrentThreadCpuTime();
                sums[id] = sweep(p, passes);
                cpu[id] = THREADS.getCurrentThreadCpuTime() - c0;
            });
            workers[t].start();
        }
        start.await();
        long t0 = System.nanoTime();
        for (Thread w : workers) {
            w.join();
        }
        long elapsed = System.nanoTime() - t0;
        sink += Arrays.stream(sums).sum();
        cpuOut[0] = Arrays.stream(cpu).sum();
        return elapsed;
    }

    /**
     * The set single-threaded and, if threads > 1, from that many threads, the repetitions of the
     * two alternating so that a change of the machine's speed during the run affects both alike.
     * Returns the single-threaded result, then the threaded one.
     */
    private static List<Result> measure(Points p, int threads, int repetitions, long passes)
            throws Exception {
        long[] cpuTime = new long[1];
        if (threads > 1) {
            threadedOnce(p, threads, passes, cpuTime);  // warm-up of the threaded run
        }
        double[][] one = new double[3][repetitions];
        double[][] many = new double[3][repetitions];
        long callsPerThread = passes * p.size();
        for (int r = 0; r < repetitions; r++) {
            singleOnce(p, passes, r, one[0], one[1], one[2]);
            if (threads > 1) {
                double elapsed = threadedOnce(p, threads, passes, cpuTime);
                many[0][r] = elapsed / callsPerThread;
                many[1][r] = (double) cpuTime[0] / (threads * callsPerThread);
                many[2][r] = threads * callsPerThread * 1e9 / elapsed;
            }
        }
        List<Result> results = new ArrayList<>();
        results.add(new Result(p.name, 1, callsPerThread, one[0], one[1], one[2]));
        if (threads > 1) {
            results.add(new Result(p.name, threads, callsPerThread * threads, many[0], many[1],
                    many[2]));
        }
        return results;
    }

    private static String json(List<Result> results, int threads) {
        StringBuilder b = new StringBuilder();
        b.append("{\n  \"context\": {\"java_version\": \"").append(System.getProperty("java.version"))
                .append("\", \"vm\": \"").append(System.getProperty("java.vm.name"))
                .append("\", \"available_processors\": ")
                .append(Runtime.getRuntime().availableProcessors())
                .append(", \"threads\": ").append(threads).append("},\n  \"results\": [\n");
        for (int i = 0; i < results.size(); i++) {
            Result r = results.get(i);
            b.append(String.format(Locale.ROOT,
                    "    {\"set\": \"%s\", \"threads\": %d, \"calls_per_repetition\": %d, "
                            + "\"wall_ns_per_call_median\": %.4f, \"wall_ns_per_call_best\": %.4f, "
                            + "\"cpu_ns_per_call_median\": %.4f, \"cpu_ns_per_call_best\": %.4f, "
                            + "\"calls_per_second_median\": %.1f, \"repetitions\": %d}%s\n",
                    r.set, r.threads, r.calls, median(r.nsPerCall), min(r.nsPerCall),
                    median(r.cpuPerCall), min(r.cpuPerCall), median(r.throughput),
                    r.nsPerCall.length, i + 1 < results.size() ? "," : ""));
        }
        b.append("  ]\n}\n");
        return b.toString();
    }

    private static void usage(String message) {
        System.err.println("JniBench: " + message);
        System.err.println("usage: JniBench --points DIR [--sets a,b] [--thread-sets a,b] [--threads N]"
                + " [--repetitions R] [--min-time-ms T] [--warm-up-ms W] [--json FILE]");
        System.exit(2);
    }

    public static void main(String[] args) throws Exception {
        Path dir = null;
        String sets = "band_0_2,band_2_28,band_28_200,band_200_3e4,band_200_3e4_rep,mixed,real,zero";
        String threadSets = "mixed";
        int threads = 8;
        int repetitions = 7;
        long minNanos = 200_000_000L;
        long warmNanos = 3_000_000_000L;
        Path jsonFile = null;
        for (int i = 0; i < args.length; i++) {
            String a = args[i];
            if (i + 1 >= args.length) {
                usage("missing value after " + a);
            }
            String v = args[++i];
            switch (a) {
                case "--points": dir = Path.of(v); break;
                case "--sets": sets = v; break;
                case "--thread-sets": threadSets = v; break;
                case "--threads": threads = Integer.parseInt(v); break;
                case "--repetitions": repetitions = Integer.parseInt(v); break;
                case "--min-time-ms": minNanos = Long.parseLong(v) * 1_000_000L; break;
                case "--warm-up-ms": warmNanos = Long.parseLong(v) * 1_000_000L; break;
                case "--json": jsonFile = Path.of(v); break;
                default: usage("unknown argument " + a);
            }
        }
        if (dir == null) {
            usage("--points DIR is required");
        }
        List<Points> points = new ArrayList<>();
        for (String name : sets.split(",")) {
            points.add(load(dir, name));
        }

        // Warm-up: every set, until the loop is compiled and the times settle.
        long warmEnd = System.nanoTime() + warmNanos;
        while (System.nanoTime() < warmEnd) {
            for (Points p : points) {
                sink += sweep(p, 1);
            }
        }

        PrintStream out = System.out;
        out.printf(Locale.ROOT, "JNI benchmark: Java %s (%s), %d processors available%n",
                System.getProperty("java.version"), System.getProperty("java.vm.name"),
                Runtime.getRuntime().availableProcessors());
        out.printf(Locale.ROOT, "%-18s %7s %13s %13s %13s %13s %9s%n", "set", "threads",
                "wall ns/call", "(best)", "CPU ns/call", "calls/s", "scaling");
        List<Result> results = new ArrayList<>();
        List<String> threadList = Arrays.asList(threadSets.split(","));
        for (Points p : points) {
            long passes = passesFor(p, minNanos);
            boolean threadedToo = threads > 1 && threadList.contains(p.name);
            List<Result> r = measure(p, threadedToo ? threads : 1, repetitions, passes);
            Result one = r.get(0);
            results.addAll(r);
            out.printf(Locale.ROOT, "%-18s %7d %13.1f %13.1f %13.1f %13.4g %9s%n", p.name, 1,
                    median(one.nsPerCall), min(one.nsPerCall), median(one.cpuPerCall),
                    median(one.throughput), "1");
            if (threadedToo) {
                Result many = r.get(1);
                out.printf(Locale.ROOT, "%-18s %7d %13.1f %13.1f %13.1f %13.4g %9.2f%n", p.name,
                        threads, median(many.nsPerCall), min(many.nsPerCall),
                        median(many.cpuPerCall), median(many.throughput),
                        median(many.throughput) / median(one.throughput));
            }
        }
        out.printf(Locale.ROOT, "(checksum %.3g, spread of the last set's repetitions %.1f..%.1f ns)%n",
                sink, min(results.get(results.size() - 1).nsPerCall),
                max(results.get(results.size() - 1).nsPerCall));
        if (jsonFile != null) {
            Files.writeString(jsonFile, json(results, threads), StandardCharsets.UTF_8);
        }
    }
}
