package tolvane.bessel;

import java.util.List;
import java.util.concurrent.atomic.AtomicReferenceArray;

/**
 * The JVM engine: the C interface of {@code libtolvane_bessel} compiled to WebAssembly
 * ({@code tolvane_bessel.wasm}, built by CMake's {@code wasm32-wasi} preset from the same C++
 * sources as the natives) and that module compiled to JVM bytecode when the jar is built
 * (Chicory's build-time compiler: one static method per WebAssembly function, which HotSpot
 * compiles like any Java code). No native code, no native access, no temporary file: it runs on
 * every JVM of Java 17 and later.
 *
 * <p>Bits: the module computes with the same code and the same order of operations as the
 * natives; its sin, cos, atan, exp and log are musl's (wasi-libc), so its outputs are bit for bit
 * those of a native build linked with musl's libm, and differ from those of the glibc natives in
 * the last bits of about 5 % of the output doubles. Statuses and underflow counts are the same.
 *
 * <p>Threads: one {@link WasmEngine} (a module instance: its memory of a few MiB and its
 * buffers) runs one call at a time. Calls borrow an engine from a small pool of at most
 * {@link #POOL_SIZE} idle engines and give it back; a call that finds none idle makes one, and an
 * engine given back to a full pool is dropped. So platform and virtual threads share the engines, the number kept is
 * bounded whatever the number of threads, and a burst of concurrent calls costs engines only
 * while it lasts. The pool takes no lock and allocates nothing. An engine whose call failed (a
 * trap, which no input should cause) is not given back.
 */
final class WasmBackend implements Backend {

    /** The class that Chicory's build-time compiler generates from the module (pom.xml). */
    static final String MODULE_CLASS = "tolvane.bessel.internal.wasm.BesselModule";

    /** Idle engines kept: enough for every processor to compute at once. */
    static final int POOL_SIZE = Math.max(2, Runtime.getRuntime().availableProcessors());

    /**
     * Slot k of the pool is element k * {@link #STRIDE}: at least 128 bytes apart, so that threads
     * taking and giving engines in different slots do not contend for one cache line.
     */
    private static final int STRIDE = 32;

    private static final AtomicReferenceArray<WasmEngine> IDLE =
            new AtomicReferenceArray<>(POOL_SIZE * STRIDE);

    /** Whether the first engine was made: the module's classes and Chicory's runtime are there. */
    private static boolean loaded;

    static final WasmBackend INSTANCE = new WasmBackend();

    private WasmBackend() {
    }

    /**
     * Checks that this jar holds the compiled module and makes the first engine (about a third of
     * a second on first use, mostly class loading), so that a failure shows at selection.
     *
     * @throws UnsupportedOperationException if the jar was built without the module, or Chicory's
     *     runtime is missing (a class folder of this library without its jar)
     */
    static synchronized WasmBackend load() {
        if (!loaded) {
            // Chicory's classes are referred to by WasmEngine alone, so that a class path without
            // them (the class folder of this library, without its jar) shows here, not as an
            // error in the loading of this class.
            WasmEngine first;
            try {
                first = new WasmEngine();
            } catch (LinkageError e) {
                throw new UnsupportedOperationException("the JVM engine is not in this build of "
                        + "the library (" + e + ")", e);
            }
            give(first);
            loaded = true;
        }
        return INSTANCE;
    }

    /**
     * This engine as the last candidate of {@link Backends}: used where no native path could be
     * loaded (no library bundled for this platform, too old a C library, native access denied, a
     * temporary folder that cannot hold executables), which the selection announces once at INFO
     * with the reasons. A system property that names a native library means that one is wanted:
     * then the engine does not stand in, and the native failure is thrown, unless the backend
     * property names this engine itself.
     *
     * @throws UnsupportedOperationException where it may not stand in, or the jar has no engine
     */
    static WasmBackend standIn() {
        boolean named = "wasm".equals(System.getProperty(Backends.BACKEND_PROPERTY));
        for (String property : List.of(JniBackend.C_LIBRARY_PROPERTY, JniBackend.JNI_LIBRARY_PROPERTY)) {
            if (!named && System.getProperty(property) != null) {
                throw new UnsupportedOperationException("the JVM engine does not stand in for the "
                        + "native library named by the system property " + property);
            }
        }
        return load();
    }

    /** Number of idle engines in the pool, for the tests. */
    static int idleEngines() {
        int n = 0;
        for (int k = 0; k < POOL_SIZE; ++k) {
            if (IDLE.get(k * STRIDE) != null) {
                ++n;
            }
        }
        return n;
    }

    /** The slot where the calling thread starts looking: threads spread over the pool. */
    private static int firstSlot() {
        int h = System.identityHashCode(Thread.currentThread());
        return ((h ^ (h >>> 16)) & 0x7fffffff) % POOL_SIZE;
    }

    private static WasmEngine take() {
        int first = firstSlot();
        for (int k = 0; k < POOL_SIZE; ++k) {
            int slot = (first + k) % POOL_SIZE * STRIDE;
            // Read before the swap, so that empty slots are not written (and their cache line
            // not taken from other processors).
            if (IDLE.get(slot) != null) {
                WasmEngine e = IDLE.getAndSet(slot, null);
                if (e != null) {
                    return e;
                }
            }
        }
        return new WasmEngine();
    }

    private static void give(WasmEngine e) {
        int first = firstSlot();
        for (int k = 0; k < POOL_SIZE; ++k) {
            int slot = (first + k) % POOL_SIZE * STRIDE;
            if (IDLE.get(slot) == null && IDLE.compareAndSet(slot, null, e)) {
                return;
            }
        }
    }

    @Override
    public String name() {
        return "wasm";
    }

    @Override
    public Complex value(BesselFunction function, double order, Scaling scaling, double zRe,
            double zIm) {
        WasmEngine e = take();
        int status = e.value(function, order, scaling.code(), zRe, zIm);
        double re = e.valueRe();
        double im = e.valueIm();
        give(e);
        return OneValue.of(status, re, im, function, order, zRe, zIm);
    }

    @Override
    public long sequence(BesselFunction function, double order, int count, Scaling scaling,
            double zRe, double zIm, double[] re, double[] im) {
        WasmEngine e = take();
        long outcome = e.sequence(function, order, count, scaling.code(), zRe, zIm, re, im);
        give(e);
        return outcome;
    }

    @Override
    public void k0k1Batch(int offset, int length, double[] zRe, double[] zIm, double[] k0Re,
            double[] k0Im, double[] k1Re, double[] k1Im, int[] status) {
        WasmEngine e = take();
        e.k0k1Batch(offset, length, zRe, zIm, k0Re, k0Im, k1Re, k1Im, status);
        give(e);
    }

    @Override
    public void batch(BesselFunction function, double order, Scaling scaling, int offset,
            int length, double[] zRe, double[] zIm, double[] re, double[] im, int[] underflow,
            int[] status) {
        WasmEngine e = take();
        e.batch(function, order, scaling.code(), offset, length, zRe, zIm, re, im, underflow, status);
        give(e);
    }
}
