package tolvane.bessel;

import com.dylibso.chicory.runtime.ByteArrayMemory;
import com.dylibso.chicory.runtime.CompiledModule;
import com.dylibso.chicory.runtime.ExportFunction;
import com.dylibso.chicory.runtime.Instance;
import com.dylibso.chicory.runtime.Memory;
import com.dylibso.chicory.wasm.ChicoryException;

import java.util.concurrent.atomic.AtomicBoolean;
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
 * <p>Threads: one {@link Engine} (a module instance: its memory of a few MiB and its buffers) runs
 * one call at a time. Calls borrow an engine from a small pool of at most {@link #POOL_SIZE} idle
 * engines and give it back; a call that finds none idle makes one, and an engine given back to a
 * full pool is dropped. So platform and virtual threads share the engines, the number kept is
 * bounded whatever the number of threads, and a burst of concurrent calls costs engines only
 * while it lasts. The pool takes no lock and allocates nothing.
 */
final class WasmBackend implements Backend {

    /** The class that Chicory's build-time compiler generates from the module (pom.xml). */
    static final String MODULE_CLASS = "tolvane.bessel.internal.wasm.BesselModule";

    /** Idle engines kept: enough for every processor to compute at once. */
    static final int POOL_SIZE = Math.max(2, Runtime.getRuntime().availableProcessors());

    private static final AtomicReferenceArray<Engine> IDLE = new AtomicReferenceArray<>(POOL_SIZE);

    private static CompiledModule module;

    static final WasmBackend INSTANCE = new WasmBackend();

    private WasmBackend() {
    }

    /**
     * Checks that this jar holds the compiled module and makes the first engine (about a third of
     * a second on first use, mostly class loading), so that a failure shows at selection.
     *
     * @throws UnsupportedOperationException if the jar was built without the module
     */
    static synchronized WasmBackend load() {
        if (module == null) {
            try {
                module = (CompiledModule) Class.forName(MODULE_CLASS, true,
                        WasmBackend.class.getClassLoader()).getDeclaredConstructor().newInstance();
            } catch (ReflectiveOperationException | LinkageError e) {
                throw new UnsupportedOperationException("this jar was built without the JVM engine ("
                        + MODULE_CLASS + ": " + e + ")", e);
            }
            give(new Engine(module));
        }
        return INSTANCE;
    }

    private static final AtomicBoolean ANNOUNCED = new AtomicBoolean();

    /**
     * This engine where no native path could be loaded (no library bundled for this platform, too
     * old a C library, native access denied, a temporary folder that cannot hold executables),
     * announced once through {@link System.Logger} at INFO with the reason. A system property that
     * names a native library means that one is wanted: then, and when this jar has no JVM engine,
     * the native failure is thrown.
     *
     * @param reason what the native path threw: an {@link Error} or a {@link RuntimeException}
     */
    static Backend insteadOfNative(Throwable reason) {
        if (System.getProperty(NativeLibraries.C_LIBRARY_PROPERTY) == null
                && System.getProperty(NativeLibraries.JNI_LIBRARY_PROPERTY) == null) {
            try {
                load();
                if (ANNOUNCED.compareAndSet(false, true)) {
                    System.getLogger(Bessel.class.getName()).log(System.Logger.Level.INFO,
                            "tolvane.bessel: no native library could be loaded, so the JVM engine "
                            + "(the same C++ compiled to WebAssembly and to JVM bytecode) computes; "
                            + "reason: " + reason.getMessage());
                }
                return INSTANCE;
            } catch (UnsupportedOperationException e) {
                reason.addSuppressed(e);
            }
        }
        if (reason instanceof Error error) {
            throw error;
        }
        throw (RuntimeException) reason;
    }

    /** Number of idle engines in the pool, for the tests. */
    static int idleEngines() {
        int n = 0;
        for (int k = 0; k < POOL_SIZE; ++k) {
            if (IDLE.get(k) != null) {
                ++n;
            }
        }
        return n;
    }

    private static Engine take() {
        for (int k = 0; k < POOL_SIZE; ++k) {
            Engine e = IDLE.getAndSet(k, null);
            if (e != null) {
                return e;
            }
        }
        return new Engine(module);
    }

    private static void give(Engine e) {
        for (int k = 0; k < POOL_SIZE; ++k) {
            if (IDLE.get(k) == null && IDLE.compareAndSet(k, null, e)) {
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
        Engine e = take();
        int status;
        double re;
        double im;
        try {
            status = e.value(function, order, scaling.code(), zRe, zIm);
            re = e.memory.readDouble(e.valueRe);
            im = e.memory.readDouble(e.valueIm);
        } catch (ChicoryException failure) {
            throw Engine.failed(failure);
        }
        give(e);
        return OneValue.of(status, re, im, function, order, zRe, zIm);
    }

    @Override
    public long sequence(BesselFunction function, double order, int count, Scaling scaling,
            double zRe, double zIm, double[] re, double[] im) {
        Engine e = take();
        long outcome;
        try {
            outcome = e.sequence(function, order, count, scaling.code(), zRe, zIm, re, im);
        } catch (ChicoryException failure) {
            throw Engine.failed(failure);
        }
        give(e);
        return outcome;
    }

    @Override
    public void k0k1Batch(int offset, int length, double[] zRe, double[] zIm, double[] k0Re,
            double[] k0Im, double[] k1Re, double[] k1Im, int[] status) {
        Engine e = take();
        try {
            e.k0k1Batch(offset, length, zRe, zIm, k0Re, k0Im, k1Re, k1Im, status);
        } catch (ChicoryException failure) {
            throw Engine.failed(failure);
        }
        give(e);
    }

    @Override
    public void batch(BesselFunction function, double order, Scaling scaling, int offset,
            int length, double[] zRe, double[] zIm, double[] re, double[] im, int[] underflow,
            int[] status) {
        Engine e = take();
        try {
            e.batch(function, order, scaling.code(), offset, length, zRe, zIm, re, im, underflow,
                    status);
        } catch (ChicoryException failure) {
            throw Engine.failed(failure);
        }
        give(e);
    }

    /**
     * One instance of the module with its buffers in the module's memory, allocated once by the
     * module's own malloc: one value and its underflow count, a sequence (grown when a longer one
     * is asked for), and the six double and two int arrays of one batch chunk. Not thread-safe.
     * An engine whose call trapped is not given back (its memory may be inconsistent).
     */
    static final class Engine {
        final Instance instance;
        final Memory memory;
        private final ExportFunction[] sequenceEntries = new ExportFunction[6];
        private final ExportFunction[] airyEntries = new ExportFunction[4];
        private final ExportFunction batchEntry;
        private final ExportFunction k0k1BatchEntry;
        private final ExportFunction malloc;
        private final ExportFunction free;
        final int valueRe;
        final int valueIm;
        final int underflowCount;
        private final int[] chunkDoubles = new int[6];
        private final int[] chunkInts = new int[2];
        private int sequenceRe;
        private int sequenceIm;
        private int sequenceCapacity;

        Engine(CompiledModule module) {
            instance = Instance.builder(module.wasmModule())
                    .withMachineFactory(module.machineFactory())
                    .withMemoryFactory(ByteArrayMemory::new)
                    .build();
            memory = instance.memory();
            String[] sequences = {"k", "i", "j", "y", "h1", "h2"};
            for (int k = 0; k < sequences.length; ++k) {
                sequenceEntries[k] = instance.export("tolvane_bessel_" + sequences[k]);
            }
            String[] airy = {"airy_ai", "airy_ai_prime", "airy_bi", "airy_bi_prime"};
            for (int k = 0; k < airy.length; ++k) {
                airyEntries[k] = instance.export("tolvane_bessel_" + airy[k]);
            }
            batchEntry = instance.export("tolvane_bessel_batch");
            k0k1BatchEntry = instance.export("tolvane_bessel_k0_k1_batch");
            malloc = instance.export("malloc");
            free = instance.export("free");
            int scratch = allocate(24);
            valueRe = scratch;
            valueIm = scratch + 8;
            underflowCount = scratch + 16;
            int chunk = Bessel.BATCH_CHUNK;
            int buffers = allocate((6 * 8 + 2 * 4) * chunk);
            for (int k = 0; k < 6; ++k) {
                chunkDoubles[k] = buffers + k * 8 * chunk;
            }
            for (int k = 0; k < 2; ++k) {
                chunkInts[k] = buffers + 6 * 8 * chunk + k * 4 * chunk;
            }
        }

        private int allocate(long bytes) {
            if (bytes > Integer.MAX_VALUE) {
                throw new OutOfMemoryError("the JVM engine cannot hold " + bytes + " bytes");
            }
            int address = (int) malloc.apply(bytes)[0];
            if (address == 0) {
                throw new OutOfMemoryError("the JVM engine's memory cannot hold " + bytes + " bytes");
            }
            return address;
        }

        static RuntimeException failed(ChicoryException failure) {
            return new IllegalStateException("the JVM engine failed: " + failure.getMessage(), failure);
        }

        private static long bits(double x) {
            return Double.doubleToRawLongBits(x);
        }

        /** The sequence entries by {@link BesselFunction#code()}: K, I, J, Y, H1, H2 are 0..5. */
        private ExportFunction sequenceEntry(BesselFunction function) {
            return sequenceEntries[function.code()];
        }

        int value(BesselFunction function, double order, int scaling, double zRe, double zIm) {
            int code = function.code();
            long[] result;
            if (code < 6) {
                result = sequenceEntries[code].apply(bits(zRe), bits(zIm), bits(order), 1, scaling,
                        valueRe, valueIm, underflowCount);
            } else {
                result = airyEntries[code - 6].apply(bits(zRe), bits(zIm), scaling, valueRe, valueIm,
                        underflowCount);
            }
            return (int) result[0];
        }

        long sequence(BesselFunction function, double order, int count, int scaling, double zRe,
                double zIm, double[] re, double[] im) {
            // count < 1 is an input error that the entry reports without touching the arrays.
            int members = Math.max(count, 1);
            if (members > sequenceCapacity) {
                if (sequenceCapacity > 0) {
                    free.apply(sequenceRe);
                }
                sequenceCapacity = 0;
                sequenceRe = allocate(16L * members);
                sequenceIm = sequenceRe + 8 * members;
                sequenceCapacity = members;
            }
            int status = (int) sequenceEntry(function).apply(bits(zRe), bits(zIm), bits(order),
                    count, scaling, sequenceRe, sequenceIm, underflowCount)[0];
            // A count below 1 writes nothing, as in the other paths.
            for (int k = 0; k < count; ++k) {
                re[k] = memory.readDouble(sequenceRe + 8 * k);
                im[k] = memory.readDouble(sequenceIm + 8 * k);
            }
            return Outcome.pack(status, memory.readInt(underflowCount));
        }

        private void in(int buffer, double[] array, int offset, int length) {
            int address = chunkDoubles[buffer];
            for (int k = 0; k < length; ++k) {
                memory.writeF64(address + 8 * k, array[offset + k]);
            }
        }

        private void out(int buffer, double[] array, int offset, int length) {
            int address = chunkDoubles[buffer];
            for (int k = 0; k < length; ++k) {
                array[offset + k] = memory.readDouble(address + 8 * k);
            }
        }

        private void out(int buffer, int[] array, int offset, int length) {
            int address = chunkInts[buffer];
            for (int k = 0; k < length; ++k) {
                array[offset + k] = memory.readInt(address + 4 * k);
            }
        }

        void k0k1Batch(int offset, int length, double[] zRe, double[] zIm, double[] k0Re,
                double[] k0Im, double[] k1Re, double[] k1Im, int[] status) {
            in(0, zRe, offset, length);
            in(1, zIm, offset, length);
            // Returns 1 only for n < 0 or a null pointer: neither is passed.
            k0k1BatchEntry.apply(length, chunkDoubles[0], chunkDoubles[1], chunkDoubles[2],
                    chunkDoubles[3], chunkDoubles[4], chunkDoubles[5], chunkInts[0]);
            out(2, k0Re, offset, length);
            out(3, k0Im, offset, length);
            out(4, k1Re, offset, length);
            out(5, k1Im, offset, length);
            out(0, status, offset, length);
        }

        void batch(BesselFunction function, double order, int scaling, int offset, int length,
                double[] zRe, double[] zIm, double[] re, double[] im, int[] underflow,
                int[] status) {
            in(0, zRe, offset, length);
            in(1, zIm, offset, length);
            // Returns 1 only for n < 0, a null pointer or an unknown selector: none is passed.
            batchEntry.apply(function.code(), bits(order), scaling, length, chunkDoubles[0],
                    chunkDoubles[1], chunkDoubles[2], chunkDoubles[3], chunkInts[0], chunkInts[1]);
            out(2, re, offset, length);
            out(3, im, offset, length);
            out(0, underflow, offset, length);
            out(1, status, offset, length);
        }
    }
}
