package tolvane.bessel;

import com.dylibso.chicory.runtime.ByteArrayMemory;
import com.dylibso.chicory.runtime.CompiledModule;
import com.dylibso.chicory.runtime.ExportFunction;
import com.dylibso.chicory.runtime.Instance;
import com.dylibso.chicory.runtime.Memory;
import com.dylibso.chicory.wasm.ChicoryException;

/**
 * One engine of {@link WasmBackend}: an instance of the module (the classes that Chicory's
 * build-time compiler made of {@code tolvane_bessel.wasm}, on Chicory's {@link ByteArrayMemory},
 * 1.5 to 2 times faster here than its default memory) with its buffers in the module's memory,
 * allocated once by the module's own malloc: one value and its underflow count, a sequence (grown
 * when a longer one is asked for), and the six double and two int arrays of one batch chunk.
 * Arguments and results pass as the raw bits of each double, so every bit is kept. Not
 * thread-safe. A trap (none is expected: the code checks its inputs and its indices) is thrown as
 * an {@link IllegalStateException}; the engine is then not used again.
 */
final class WasmEngine {

    /** The compiled module, loaded with the first engine. */
    private static final class Module {
        static final CompiledModule COMPILED;

        static {
            try {
                COMPILED = (CompiledModule) Class.forName(WasmBackend.MODULE_CLASS, true,
                        WasmEngine.class.getClassLoader()).getDeclaredConstructor().newInstance();
            } catch (ReflectiveOperationException e) {
                throw new NoClassDefFoundError("this jar was built without the JVM engine ("
                        + WasmBackend.MODULE_CLASS + ": " + e + ")");
            }
        }
    }

    private final Memory memory;
    private final ExportFunction[] sequenceEntries = new ExportFunction[6];
    private final ExportFunction[] airyEntries = new ExportFunction[4];
    private final ExportFunction batchEntry;
    private final ExportFunction k0k1BatchEntry;
    private final ExportFunction malloc;
    private final ExportFunction free;
    private final int valueRe;
    private final int valueIm;
    private final int underflowCount;
    // The argument arrays of the calls, filled anew for each call: passed to the entry as they
    // are, so that a call allocates only its one-member result.
    private final long[] sequenceArgs = new long[8];
    private final long[] airyArgs = new long[6];
    private final long[] k0k1BatchArgs = new long[8];
    private final long[] batchArgs = new long[10];
    private final int[] chunkDoubles = new int[6];
    private final int[] chunkInts = new int[2];
    private int sequenceRe;
    private int sequenceIm;
    private int sequenceCapacity;

    WasmEngine() {
        CompiledModule module = Module.COMPILED;
        Instance instance = Instance.builder(module.wasmModule())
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
        int address;
        try {
            address = (int) malloc.apply(bytes)[0];
        } catch (ChicoryException e) {
            throw failed(e);
        }
        if (address == 0) {
            throw new OutOfMemoryError("the JVM engine's memory cannot hold " + bytes + " bytes");
        }
        return address;
    }

    private static RuntimeException failed(ChicoryException failure) {
        return new IllegalStateException("the JVM engine failed: " + failure.getMessage(), failure);
    }

    private static long bits(double x) {
        return Double.doubleToRawLongBits(x);
    }

    /** The sequence entries by {@link BesselFunction#code()}: K, I, J, Y, H1, H2 are 0..5. */
    private ExportFunction sequenceEntry(BesselFunction function) {
        return sequenceEntries[function.code()];
    }

    /** One value through the function's C entry; the value is then {@link #valueRe}, {@link #valueIm}. */
    int value(BesselFunction function, double order, int scaling, double zRe, double zIm) {
        int code = function.code();
        long[] result;
        try {
            if (code < 6) {
                result = sequenceEntries[code].apply(sequenceArgs(zRe, zIm, order, 1, scaling,
                        valueRe, valueIm));
            } else {
                long[] a = airyArgs;
                a[0] = bits(zRe);
                a[1] = bits(zIm);
                a[2] = scaling;
                a[3] = valueRe;
                a[4] = valueIm;
                a[5] = underflowCount;
                result = airyEntries[code - 6].apply(a);
            }
        } catch (ChicoryException e) {
            throw failed(e);
        }
        return (int) result[0];
    }

    private long[] sequenceArgs(double zRe, double zIm, double order, int count, int scaling,
            int re, int im) {
        long[] a = sequenceArgs;
        a[0] = bits(zRe);
        a[1] = bits(zIm);
        a[2] = bits(order);
        a[3] = count;
        a[4] = scaling;
        a[5] = re;
        a[6] = im;
        a[7] = underflowCount;
        return a;
    }

    double valueRe() {
        return memory.readDouble(valueRe);
    }

    double valueIm() {
        return memory.readDouble(valueIm);
    }

    long sequence(BesselFunction function, double order, int count, int scaling, double zRe,
            double zIm, double[] re, double[] im) {
        // count < 1 is an input error that the entry reports without touching the arrays.
        int members = Math.max(count, 1);
        if (members > sequenceCapacity) {
            if (sequenceCapacity > 0) {
                try {
                    free.apply(sequenceRe);
                } catch (ChicoryException e) {
                    throw failed(e);
                }
            }
            sequenceCapacity = 0;
            sequenceRe = allocate(16L * members);
            sequenceIm = sequenceRe + 8 * members;
            sequenceCapacity = members;
        }
        int status;
        try {
            status = (int) sequenceEntry(function).apply(sequenceArgs(zRe, zIm, order, count,
                    scaling, sequenceRe, sequenceIm))[0];
        } catch (ChicoryException e) {
            throw failed(e);
        }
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
        try {
            // Returns 1 only for n < 0 or a null pointer: neither is passed.
            long[] a = k0k1BatchArgs;
            a[0] = length;
            for (int k = 0; k < 6; ++k) {
                a[1 + k] = chunkDoubles[k];
            }
            a[7] = chunkInts[0];
            k0k1BatchEntry.apply(a);
        } catch (ChicoryException e) {
            throw failed(e);
        }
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
        try {
            // Returns 1 only for n < 0, a null pointer or an unknown selector: none is passed.
            long[] a = batchArgs;
            a[0] = function.code();
            a[1] = bits(order);
            a[2] = scaling;
            a[3] = length;
            for (int k = 0; k < 4; ++k) {
                a[4 + k] = chunkDoubles[k];
            }
            a[8] = chunkInts[0];
            a[9] = chunkInts[1];
            batchEntry.apply(a);
        } catch (ChicoryException e) {
            throw failed(e);
        }
        out(2, re, offset, length);
        out(3, im, offset, length);
        out(0, underflow, offset, length);
        out(1, status, offset, length);
    }
}
