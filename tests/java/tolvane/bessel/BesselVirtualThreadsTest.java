package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.io.InputStream;
import java.lang.reflect.Method;
import java.nio.charset.StandardCharsets;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;

/**
 * Many short virtual-thread tasks through the foreign-function path in a JVM with a small heap
 * (JDK 22 and later, on the packaged multi-release jar): the native scratch areas and batch
 * buffers come from a pool shared by all threads, so the tasks neither allocate an area each nor
 * run the JVM out of memory, and every result equals the one computed before, bit for bit.
 * {@link #main} is the program of that JVM.
 */
class BesselVirtualThreadsTest {

    private static final int TASKS = 200_000;

    @Test
    void manyShortVirtualThreadTasksShareThePool() throws Exception {
        String jar = System.getProperty("besselk.jar");
        assumeTrue(jar != null && Runtime.version().feature() >= 22,
                "needs the packaged multi-release jar on JDK 22 or later (the JDK 25 run)");
        List<String> command = List.of(Paths.get(System.getProperty("java.home"), "bin", "java").toString(),
                "-Xmx64m", "--enable-native-access=ALL-UNNAMED",
                "-cp", jar + java.io.File.pathSeparator + System.getProperty("besselk.testClasses"),
                BesselVirtualThreadsTest.class.getName(), Integer.toString(TASKS));
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        String output;
        try (InputStream in = process.getInputStream()) {
            output = new String(in.readAllBytes(), StandardCharsets.UTF_8);
        }
        assertTrue(process.waitFor(300, TimeUnit.SECONDS), "the JVM did not finish:\n" + output);
        assertEquals(0, process.exitValue(), output);
        assertTrue(output.contains("ENGINE ffm\n"), output);
        assertTrue(output.contains("MISMATCHES 0\n"), output);
        // A virtual thread cannot be unmounted between taking an area and giving it back (no
        // blocking call there), so no more areas are ever in use than there are carrier threads.
        String[] made = output.replaceAll("(?s).*CREATED (\\d+) (\\d+) (\\d+).*", "$1 $2 $3").split(" ");
        int poolSize = Integer.parseInt(made[2]);
        assertTrue(Integer.parseInt(made[0]) <= poolSize && Integer.parseInt(made[1]) <= poolSize,
                "scratch areas and batch buffers made, pool size: " + String.join(" ", made)
                        + " for " + TASKS + " tasks");
    }

    /** The points of the tasks: the small-|z|, mid-range and large-|z| paths and an underflow. */
    private static final double[][] POINTS = {
        {0.5, 0.0}, {1.0, 1.0}, {3.0, -2.0}, {20.0, -15.0}, {0.0, 40000.0}, {800.0, 0.0},
    };

    /** Runs the tasks: each computes one value, a sequence or a small batch, and compares bits. */
    public static void main(String[] args) throws Exception {
        int tasks = Integer.parseInt(args[0]);
        System.out.println("ENGINE " + Bessel.backendName());
        int n = POINTS.length;
        double[] zRe = new double[n];
        double[] zIm = new double[n];
        for (int p = 0; p < n; ++p) {
            zRe[p] = POINTS[p][0];
            zIm[p] = POINTS[p][1];
        }
        long[] value = new long[n];
        long[] sequence = new long[n];
        for (int p = 0; p < n; ++p) {
            value[p] = Double.doubleToRawLongBits(Bessel.k(0.5, Complex.of(zRe[p], zIm[p])).re());
            double[] re = new double[2];
            double[] im = new double[2];
            Backends.selected().sequence(BesselFunction.K, 0.5, 2, Scaling.UNSCALED, zRe[p], zIm[p], re, im);
            sequence[p] = Double.doubleToRawLongBits(re[1]);
        }
        double[] batch = new double[n];
        Backends.selected().k0k1Batch(0, n, zRe, zIm, batch, new double[n], new double[n], new double[n], new int[n]);

        Method virtual = Executors.class.getMethod("newVirtualThreadPerTaskExecutor");
        long mismatches = 0;
        ExecutorService executor = (ExecutorService) virtual.invoke(null);
        try {
            List<Future<Boolean>> results = new ArrayList<>();
            for (int t = 0; t < tasks; ++t) {
                final int task = t;
                results.add(executor.submit(() -> {
                    int p = task % n;
                    switch (task % 3) {
                        case 0:
                            return Double.doubleToRawLongBits(Bessel.k(0.5, Complex.of(zRe[p], zIm[p])).re()) == value[p];
                        case 1: {
                            double[] re = new double[2];
                            double[] im = new double[2];
                            Backends.selected().sequence(BesselFunction.K, 0.5, 2, Scaling.UNSCALED, zRe[p], zIm[p], re, im);
                            return Double.doubleToRawLongBits(re[1]) == sequence[p];
                        }
                        default: {
                            double[] k0 = new double[n];
                            Backends.selected().k0k1Batch(0, n, zRe, zIm, k0, new double[n], new double[n],
                                    new double[n], new int[n]);
                            return Double.doubleToRawLongBits(k0[p]) == Double.doubleToRawLongBits(batch[p]);
                        }
                    }
                }));
                if (results.size() == 10_000) {
                    mismatches += count(results);
                }
            }
            mismatches += count(results);
        } finally {
            executor.shutdown();
        }
        System.out.println("MISMATCHES " + mismatches);
        Class<?> foreign = Class.forName("tolvane.bessel.ForeignBackend");
        System.out.println("CREATED " + created(foreign, "SCRATCH") + " " + created(foreign, "BUFFERS") + " "
                + foreign.getDeclaredField("POOL_SIZE").getInt(null));
    }

    /** How many areas a pool of ForeignBackend has made. */
    private static int created(Class<?> foreign, String pool) throws ReflectiveOperationException {
        java.lang.reflect.Field field = foreign.getDeclaredField(pool);
        field.setAccessible(true);
        Object instance = field.get(null);
        Method created = instance.getClass().getDeclaredMethod("created");
        created.setAccessible(true);
        return (Integer) created.invoke(instance);
    }

    private static long count(List<Future<Boolean>> results) throws Exception {
        long wrong = 0;
        for (Future<Boolean> result : results) {
            wrong += result.get() ? 0 : 1;
        }
        results.clear();
        return wrong;
    }
}
