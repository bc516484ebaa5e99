package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * The JVM engine on every case of {@code tests/data/golden_bits.txt}, through the C interface of
 * the module (sequences, and the one-point batch for the Airy functions):
 * <ul>
 *   <li>bit for bit the outcomes of the module's native twin, the same objects compiled for this
 *       machine and linked with musl's libm ({@code tests/wasm/build_and_check.sh}): statuses,
 *       underflow counts and every output double, NaN payloads included. So the translation to
 *       WebAssembly and to JVM bytecode changes nothing, and what differs from the glibc natives
 *       is libm's rounding alone;</li>
 *   <li>against the JNI path (the glibc natives) on the same calls: statuses and underflow counts
 *       equal, values within a normwise relative error of 1e-11 per member (status 0) or 1e-7
 *       (status 3, reduced precision: fewer than half the digits can be trusted). The two libms
 *       round sin, cos, exp and log differently in the last bit now and then; the functions
 *       amplify such a difference by their phase, |z| for the Bessel functions and
 *       (2/3)|z|^(3/2), about 1e4 here, for the Airy functions. Measured: 3,101 of 54,890 doubles
 *       (5.6 %) differ, worst 3.6e-12 (a scaled Bi' at |z| = 700).</li>
 * </ul>
 * Also: the engine pool keeps at most {@link WasmBackend#POOL_SIZE} idle engines after many
 * threads, platform threads and (on JDK 21 and later) 20,000 short virtual-thread tasks, have
 * computed at once, each result that of one thread.
 */
class WasmEngineTest {

    static final double NORMAL_TOLERANCE = 1e-11;
    static final double REDUCED_TOLERANCE = 1e-7;

    static Backend wasm;
    static Backend jni;

    @BeforeAll
    static void backends() {
        wasm = Backends.named("wasm");
        jni = Backends.named("jni");
    }

    static Path dataFile(String name) {
        return Paths.get(System.getProperty("tolvane.bessel.testdata"), name);
    }

    /**
     * One golden-bits case as the Java API passes it to the C interface; null for a selector or a
     * scaling code outside the C interface or {@link Scaling} (the twin writes "-" there).
     */
    record Call(BesselFunction function, int scaling, int count, double order, double zRe, double zIm) {

        static Call parse(String line) {
            String[] f = line.substring(0, line.indexOf(" | ")).trim().split("\\s+");
            int selector = Integer.parseInt(f[1]);
            BesselFunction function;
            switch (f[0]) {
                case "bessel_k" -> function = BesselFunction.K;
                case "bessel_i" -> function = BesselFunction.I;
                case "bessel_j" -> function = BesselFunction.J;
                case "bessel_y" -> function = BesselFunction.Y;
                case "bessel_h" -> function = selector == 1 ? BesselFunction.H1
                        : selector == 2 ? BesselFunction.H2 : null;
                case "airy_ai" -> function = selector == 0 ? BesselFunction.AI
                        : selector == 1 ? BesselFunction.AI_PRIME : null;
                case "airy_bi" -> function = selector == 0 ? BesselFunction.BI
                        : selector == 1 ? BesselFunction.BI_PRIME : null;
                default -> throw new IllegalArgumentException("unknown entry in " + line);
            }
            int scaling = Integer.parseInt(f[2]);
            if (function == null || (scaling != 1 && scaling != 2)) {
                return null;
            }
            return new Call(function, scaling, Integer.parseInt(f[3]), bits(f[4]),
                    bits(f[5]), bits(f[6]));
        }

        static double bits(String hex) {
            return Double.longBitsToDouble(Long.parseUnsignedLong(hex, 16));
        }

        /** Status, underflow count, then re and im of each member. */
        long[] evaluate(Backend backend) {
            Scaling s = scaling == 1 ? Scaling.UNSCALED : Scaling.SCALED;
            if (function.hasOrder()) {
                int members = Math.max(count, 1);
                double[] re = new double[members];
                double[] im = new double[members];
                long outcome = backend.sequence(function, order, count, s, zRe, zIm, re, im);
                return outcome(Outcome.status(outcome).code(), Outcome.underflowCount(outcome), re, im,
                        Math.max(count, 0));
            }
            double[] re = new double[1];
            double[] im = new double[1];
            int[] underflow = new int[1];
            int[] status = new int[1];
            backend.batch(function, 0.0, s, 0, 1, new double[] {zRe}, new double[] {zIm}, re, im,
                    underflow, status);
            return outcome(status[0], underflow[0], re, im, 1);
        }

        static long[] outcome(int status, int underflow, double[] re, double[] im, int members) {
            long[] out = new long[2 + 2 * members];
            out[0] = status;
            out[1] = underflow;
            for (int k = 0; k < members; ++k) {
                out[2 + 2 * k] = Double.doubleToRawLongBits(re[k]);
                out[3 + 2 * k] = Double.doubleToRawLongBits(im[k]);
            }
            return out;
        }

        static String format(long[] outcome) {
            StringBuilder b = new StringBuilder().append(outcome[0]).append(' ').append(outcome[1]);
            for (int k = 2; k < outcome.length; ++k) {
                b.append(' ').append(String.format("%016x", outcome[k]));
            }
            return b.toString();
        }
    }

    static List<String> goldenLines() throws IOException {
        List<String> lines = new ArrayList<>();
        for (String line : Files.readAllLines(dataFile("golden_bits.txt"))) {
            if (!line.isEmpty() && line.charAt(0) != '#') {
                lines.add(line);
            }
        }
        return lines;
    }

    @Test
    void goldenCasesGiveTheBitsOfTheMuslTwin() throws IOException {
        List<String> golden = goldenLines();
        List<String> twin = Files.readAllLines(
                Paths.get(System.getProperty("besselk.wasmDir"), "musl_twin_outcomes.txt"));
        assertEquals(golden.size(), twin.size(), "cases in the twin's outcomes");
        List<String> failures = new ArrayList<>();
        int compared = 0;
        for (int k = 0; k < golden.size(); ++k) {
            Call call = Call.parse(golden.get(k));
            if (call == null) {
                assertEquals("-", twin.get(k), "line " + (k + 1));
                continue;
            }
            String computed = Call.format(call.evaluate(wasm));
            ++compared;
            if (!computed.equals(twin.get(k)) && failures.size() < 10) {
                failures.add(golden.get(k) + "\n  twin " + twin.get(k) + "\n  wasm " + computed);
            }
        }
        assertEquals(List.of(), failures, "of " + compared + " cases");
        assertTrue(compared > 7000, "cases compared: " + compared);
    }

    @Test
    void goldenCasesGiveTheStatusesOfTheNativesAndCloseValues() throws IOException {
        List<String> failures = new ArrayList<>();
        int doubles = 0;
        int differing = 0;
        double worst = 0.0;
        for (String line : goldenLines()) {
            Call call = Call.parse(line);
            if (call == null) {
                continue;
            }
            long[] w = call.evaluate(wasm);
            long[] n = call.evaluate(jni);
            if (w[0] != n[0] || w[1] != n[1]) {
                failures.add(line + ": wasm status " + w[0] + " underflow " + w[1] + ", native "
                        + n[0] + " " + n[1]);
                continue;
            }
            if (w[0] != 0 && w[0] != 3) {
                continue;
            }
            double tolerance = w[0] == 0 ? NORMAL_TOLERANCE : REDUCED_TOLERANCE;
            for (int k = 2; k < w.length; k += 2) {
                double wRe = Double.longBitsToDouble(w[k]);
                double wIm = Double.longBitsToDouble(w[k + 1]);
                double nRe = Double.longBitsToDouble(n[k]);
                double nIm = Double.longBitsToDouble(n[k + 1]);
                doubles += 2;
                differing += (w[k] != n[k] ? 1 : 0) + (w[k + 1] != n[k + 1] ? 1 : 0);
                double scale = Math.hypot(nRe, nIm);
                double error = scale == 0.0 ? Math.hypot(wRe, wIm) : Math.hypot(wRe - nRe, wIm - nIm) / scale;
                if (w[0] == 0) {
                    worst = Math.max(worst, error);
                }
                if (!(error <= tolerance) && failures.size() < 10) {
                    failures.add(line + " member " + (k / 2 - 1) + ": wasm " + wRe + " " + wIm
                            + ", native " + nRe + " " + nIm + ", error " + error);
                }
            }
        }
        System.out.printf("wasm vs glibc natives: %d of %d doubles differ; worst normwise error %.3g%n",
                differing, doubles, worst);
        assertEquals(List.of(), failures);
        assertTrue(doubles > 40000, "doubles compared: " + doubles);
    }

    /** Many more threads than pooled engines: bits of one thread, and a bounded pool after. */
    @Test
    void theEnginePoolIsSharedAndBounded() throws Exception {
        double[][] z = BesselConcurrencyTest.points(300);
        int n = z[0].length;
        double[] expected = new double[2 * n];
        for (int j = 0; j < n; ++j) {
            Complex v = wasm.value(BesselFunction.K, 1.0, Scaling.UNSCALED, z[0][j], z[1][j]);
            expected[2 * j] = v.re();
            expected[2 * j + 1] = v.im();
        }
        int threads = 4 * WasmBackend.POOL_SIZE + 3;
        ExecutorService pool = Executors.newFixedThreadPool(threads);
        try {
            List<Future<double[]>> results = new ArrayList<>();
            for (int t = 0; t < 3 * threads; ++t) {
                results.add(pool.submit(() -> {
                    double[] out = new double[2 * n];
                    for (int j = 0; j < n; ++j) {
                        Complex v = wasm.value(BesselFunction.K, 1.0, Scaling.UNSCALED, z[0][j], z[1][j]);
                        out[2 * j] = v.re();
                        out[2 * j + 1] = v.im();
                    }
                    return out;
                }));
            }
            for (Future<double[]> r : results) {
                assertArrayEquals(expected, r.get());
            }
        } finally {
            pool.shutdown();
        }
        int idle = WasmBackend.idleEngines();
        assertTrue(idle >= 1 && idle <= WasmBackend.POOL_SIZE, "idle engines " + idle);
    }

    /** Short tasks on virtual threads (JDK 21 and later): they share the pooled engines. */
    @Test
    void virtualThreadsShareTheEngines() throws Exception {
        java.lang.reflect.Method perTask;
        try {
            perTask = Executors.class.getMethod("newVirtualThreadPerTaskExecutor");
        } catch (NoSuchMethodException e) {
            perTask = null;
        }
        assumeTrue(perTask != null, "virtual threads need JDK 21 or later");
        Complex expected = wasm.value(BesselFunction.K, 0.0, Scaling.UNSCALED, 1.5, -0.5);
        int tasks = 20_000;
        List<Future<Complex>> results = new ArrayList<>(tasks);
        ExecutorService executor = (ExecutorService) perTask.invoke(null);
        try {
            for (int t = 0; t < tasks; ++t) {
                results.add(executor.submit(
                        () -> wasm.value(BesselFunction.K, 0.0, Scaling.UNSCALED, 1.5, -0.5)));
            }
            for (Future<Complex> r : results) {
                assertEquals(expected, r.get());
            }
        } finally {
            executor.shutdown();
        }
        int idle = WasmBackend.idleEngines();
        assertTrue(idle >= 1 && idle <= WasmBackend.POOL_SIZE, "idle engines " + idle);
    }
}
