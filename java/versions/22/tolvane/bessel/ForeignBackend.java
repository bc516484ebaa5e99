package tolvane.bessel;

import static java.lang.foreign.ValueLayout.ADDRESS;
import static java.lang.foreign.ValueLayout.JAVA_DOUBLE;
import static java.lang.foreign.ValueLayout.JAVA_INT;
import static java.lang.foreign.ValueLayout.JAVA_LONG;

import java.lang.foreign.Arena;
import java.lang.foreign.FunctionDescriptor;
import java.lang.foreign.Linker;
import java.lang.foreign.MemorySegment;
import java.lang.foreign.SymbolLookup;
import java.lang.invoke.MethodHandle;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReferenceArray;
import java.util.function.Supplier;

/**
 * The foreign-function path (JDK 22 and later): downcalls into the C interface of
 * {@code libtolvane_bessel} ({@code tolvane/bessel.h}).
 *
 * <p>Sequences are critical downcalls ({@link Linker.Option#critical(boolean) critical(true)}: no
 * thread-state transition, heap access allowed) that pass the caller's arrays themselves as heap
 * segments (nothing copied); the underflow count goes to a small native scratch area.
 * One value is an ordinary downcall into that scratch area: measured on the mixed point set, a
 * critical downcall made the C code about 65 % slower when the Java code around it had just used
 * the AVX registers (allocating the {@link Complex} result does), the cost of mixing AVX and SSE
 * code without the clearing of the registers' upper halves that the ordinary transition
 * performs (with -XX:UseAVX=0 both were equal); the transition costs a few nanoseconds instead.
 * A critical call also holds off safepoints until it returns, so the batch calls, which may be
 * long, are ordinary downcalls too: each chunk of points is copied into per-thread native
 * buffers and the results copied back (about 50 bytes per point, well under 1% of the time of
 * an evaluation), so that the thread is in native code, and the garbage collector free to run,
 * while the points are computed. The C functions never call back into Java.
 *
 * <p>The scratch areas and batch buffers are not per thread (a thread-local area lives as long as
 * its thread, and a program of many short virtual threads would allocate one per task): a call
 * takes one from a small pool shared by all threads and gives it back, and the pool makes a new
 * one only when all are in use, keeping at most {@link #POOL_SIZE} (the others are freed by the
 * garbage collector, as their arenas are automatic).
 */
final class ForeignBackend implements Backend {

    static final ForeignBackend INSTANCE = new ForeignBackend();

    private static final MethodHandle BATCH;
    private static final MethodHandle K0_K1_BATCH;
    private static final MethodHandle K;
    private static final MethodHandle I;
    private static final MethodHandle J;
    private static final MethodHandle Y;
    private static final MethodHandle H1;
    private static final MethodHandle H2;
    private static final MethodHandle K_VALUE;
    private static final MethodHandle I_VALUE;
    private static final MethodHandle J_VALUE;
    private static final MethodHandle Y_VALUE;
    private static final MethodHandle H1_VALUE;
    private static final MethodHandle H2_VALUE;
    private static final MethodHandle AI;
    private static final MethodHandle AI_PRIME;
    private static final MethodHandle BI;
    private static final MethodHandle BI_PRIME;

    /** Areas kept by each pool: about as many as threads can run native calls at once. */
    static final int POOL_SIZE = Math.max(4, 2 * Runtime.getRuntime().availableProcessors());

    /** A few areas shared by all threads: {@link #take} one for a call, {@link #give} it back. */
    static final class Pool<T> {
        private final AtomicReferenceArray<T> slots = new AtomicReferenceArray<>(POOL_SIZE);
        private final Supplier<T> factory;
        private final AtomicInteger created = new AtomicInteger();

        Pool(Supplier<T> factory) {
            this.factory = factory;
        }

        T take() {
            int start = (int) (Thread.currentThread().threadId() % POOL_SIZE);
            for (int k = 0; k < POOL_SIZE; ++k) {
                int slot = (start + k) % POOL_SIZE;
                T area = slots.get(slot);
                if (area != null && slots.compareAndSet(slot, area, null)) {
                    return area;
                }
            }
            created.incrementAndGet();
            return factory.get();
        }

        void give(T area) {
            int start = (int) (Thread.currentThread().threadId() % POOL_SIZE);
            for (int k = 0; k < POOL_SIZE; ++k) {
                int slot = (start + k) % POOL_SIZE;
                if (slots.get(slot) == null && slots.compareAndSet(slot, null, area)) {
                    return;
                }
            }
            // The pool is full: the area is dropped, and its automatic arena freed by the collector.
        }

        /** The areas made so far (for tests): as many as were ever in use at once, or more. */
        int created() {
            return created.get();
        }
    }

    /** Native storage of one value and an underflow count. */
    private static final class Scratch {
        final MemorySegment re;
        final MemorySegment im;
        final MemorySegment underflow;

        Scratch() {
            MemorySegment all = Arena.ofAuto().allocate(24, 8);
            re = all.asSlice(0, 8);
            im = all.asSlice(8, 8);
            underflow = all.asSlice(16, 4);
        }
    }

    static final Pool<Scratch> SCRATCH = new Pool<>(Scratch::new);

    /** Native buffers of one chunk of a batch: 6 double and 2 int arrays. */
    private static final class Buffers {
        final MemorySegment[] doubles = new MemorySegment[6];
        final MemorySegment[] ints = new MemorySegment[2];

        Buffers() {
            long chunk = Bessel.BATCH_CHUNK;
            MemorySegment all = Arena.ofAuto().allocate((6 * 8 + 2 * 4) * chunk, 8);
            for (int k = 0; k < 6; ++k) {
                doubles[k] = all.asSlice(k * 8 * chunk, 8 * chunk);
            }
            for (int k = 0; k < 2; ++k) {
                ints[k] = all.asSlice(6 * 8 * chunk + k * 4 * chunk, 4 * chunk);
            }
        }

        MemorySegment in(int k, double[] array, int offset, int length) {
            MemorySegment.copy(array, offset, doubles[k], JAVA_DOUBLE, 0, length);
            return doubles[k];
        }

        void out(int k, double[] array, int offset, int length) {
            MemorySegment.copy(doubles[k], JAVA_DOUBLE, 0, array, offset, length);
        }

        void out(int k, int[] array, int offset, int length) {
            MemorySegment.copy(ints[k], JAVA_INT, 0, array, offset, length);
        }
    }

    static final Pool<Buffers> BUFFERS = new Pool<>(Buffers::new);

    /**
     * The C interface library's symbols, found before this class is initialised: a library that
     * cannot be found throws from {@link #find} (and is tried again on the next call) rather than
     * from the class's initialiser, which would leave the class unusable.
     */
    static final class Library {
        private static SymbolLookup symbols;
        private static String file;

        private Library() {
        }

        static synchronized SymbolLookup find() {
            if (symbols == null) {
                List<String> tried = new ArrayList<>();
                Path path = NativeLoader.file(JniBackend.LIBRARIES, 0, tried);
                String name = System.mapLibraryName(JniBackend.LIBRARIES.names.get(0));
                try {
                    SymbolLookup lookup = path != null ? SymbolLookup.libraryLookup(path, Arena.global())
                            : SymbolLookup.libraryLookup(name, Arena.global());
                    lookup.find("tolvane_bessel_version").orElseThrow(
                            () -> new IllegalArgumentException("it does not define tolvane_bessel_version"));
                    symbols = lookup;
                    file = path != null ? path.toString() : name;
                } catch (IllegalArgumentException e) {
                    tried.set(tried.size() - 1, tried.get(tried.size() - 1) + ": " + e.getMessage());
                    throw NativeLoader.failed(JniBackend.LIBRARIES, tried, null);
                }
            }
            return symbols;
        }

        static synchronized String file() {
            return file;
        }
    }

    static {
        Linker linker = Linker.nativeLinker();
        SymbolLookup library = Library.find();
        Linker.Option critical = Linker.Option.critical(true);
        FunctionDescriptor sequence = FunctionDescriptor.of(JAVA_INT, JAVA_DOUBLE, JAVA_DOUBLE,
                JAVA_DOUBLE, JAVA_INT, JAVA_INT, ADDRESS, ADDRESS, ADDRESS);
        K = linker.downcallHandle(find(library, "tolvane_bessel_k"), sequence, critical);
        I = linker.downcallHandle(find(library, "tolvane_bessel_i"), sequence, critical);
        J = linker.downcallHandle(find(library, "tolvane_bessel_j"), sequence, critical);
        Y = linker.downcallHandle(find(library, "tolvane_bessel_y"), sequence, critical);
        H1 = linker.downcallHandle(find(library, "tolvane_bessel_h1"), sequence, critical);
        H2 = linker.downcallHandle(find(library, "tolvane_bessel_h2"), sequence, critical);
        K_VALUE = linker.downcallHandle(find(library, "tolvane_bessel_k"), sequence);
        I_VALUE = linker.downcallHandle(find(library, "tolvane_bessel_i"), sequence);
        J_VALUE = linker.downcallHandle(find(library, "tolvane_bessel_j"), sequence);
        Y_VALUE = linker.downcallHandle(find(library, "tolvane_bessel_y"), sequence);
        H1_VALUE = linker.downcallHandle(find(library, "tolvane_bessel_h1"), sequence);
        H2_VALUE = linker.downcallHandle(find(library, "tolvane_bessel_h2"), sequence);
        FunctionDescriptor airy = FunctionDescriptor.of(JAVA_INT, JAVA_DOUBLE, JAVA_DOUBLE, JAVA_INT,
                ADDRESS, ADDRESS, ADDRESS);
        AI = linker.downcallHandle(find(library, "tolvane_bessel_airy_ai"), airy);
        AI_PRIME = linker.downcallHandle(find(library, "tolvane_bessel_airy_ai_prime"), airy);
        BI = linker.downcallHandle(find(library, "tolvane_bessel_airy_bi"), airy);
        BI_PRIME = linker.downcallHandle(find(library, "tolvane_bessel_airy_bi_prime"), airy);
        BATCH = linker.downcallHandle(find(library, "tolvane_bessel_batch"),
                FunctionDescriptor.of(JAVA_INT, JAVA_INT, JAVA_DOUBLE, JAVA_INT, JAVA_LONG, ADDRESS,
                        ADDRESS, ADDRESS, ADDRESS, ADDRESS, ADDRESS));
        K0_K1_BATCH = linker.downcallHandle(find(library, "tolvane_bessel_k0_k1_batch"),
                FunctionDescriptor.of(JAVA_INT, JAVA_LONG, ADDRESS, ADDRESS, ADDRESS, ADDRESS,
                        ADDRESS, ADDRESS, ADDRESS));
    }

    private ForeignBackend() {
    }

    @Override
    public List<String> libraries() {
        String file = Library.file();
        return file == null ? List.of() : List.of(file);
    }

    private static MemorySegment find(SymbolLookup library, String name) {
        return library.find(name).orElseThrow(() -> new UnsatisfiedLinkError(
                "libtolvane_bessel does not define " + name));
    }

    @Override
    public String name() {
        return "ffm";
    }

    @Override
    public Complex value(BesselFunction function, double order, Scaling scaling, double zRe,
            double zIm) {
        Scratch s = SCRATCH.take();
        int status = value(function, order, scaling.code(), zRe, zIm, s.re, s.im, s.underflow);
        double re = s.re.get(JAVA_DOUBLE, 0);
        double im = s.im.get(JAVA_DOUBLE, 0);
        SCRATCH.give(s);
        return OneValue.of(status, re, im, function, order, zRe, zIm);
    }

    @Override
    public long sequence(BesselFunction function, double order, int count, Scaling scaling,
            double zRe, double zIm, double[] re, double[] im) {
        Scratch s = SCRATCH.take();
        int status = sequence(function, order, count, scaling.code(), zRe, zIm,
                MemorySegment.ofArray(re), MemorySegment.ofArray(im), s.underflow);
        int underflow = s.underflow.get(JAVA_INT, 0);
        SCRATCH.give(s);
        return Outcome.pack(status, underflow);
    }

    /**
     * One value through the function's own C entry (a sequence of count 1, or the Airy function),
     * as a batch point is computed, so the bits are those of every other path; ordinary downcalls.
     * Each handle is a constant, so that the JIT inlines the downcall where the function is known.
     */
    private static int value(BesselFunction function, double order, int scaling, double zRe,
            double zIm, MemorySegment re, MemorySegment im, MemorySegment underflow) {
        try {
            switch (function) {
                case K:
                    return (int) K_VALUE.invokeExact(zRe, zIm, order, 1, scaling, re, im, underflow);
                case I:
                    return (int) I_VALUE.invokeExact(zRe, zIm, order, 1, scaling, re, im, underflow);
                case J:
                    return (int) J_VALUE.invokeExact(zRe, zIm, order, 1, scaling, re, im, underflow);
                case Y:
                    return (int) Y_VALUE.invokeExact(zRe, zIm, order, 1, scaling, re, im, underflow);
                case H1:
                    return (int) H1_VALUE.invokeExact(zRe, zIm, order, 1, scaling, re, im, underflow);
                case H2:
                    return (int) H2_VALUE.invokeExact(zRe, zIm, order, 1, scaling, re, im, underflow);
                case AI:
                    return (int) AI.invokeExact(zRe, zIm, scaling, re, im, underflow);
                case AI_PRIME:
                    return (int) AI_PRIME.invokeExact(zRe, zIm, scaling, re, im, underflow);
                case BI:
                    return (int) BI.invokeExact(zRe, zIm, scaling, re, im, underflow);
                case BI_PRIME:
                    return (int) BI_PRIME.invokeExact(zRe, zIm, scaling, re, im, underflow);
                default:
                    throw new AssertionError(function);
            }
        } catch (Throwable e) {
            throw unexpected(e);
        }
    }

    /** A sequence of K to H2 through its C entry; critical downcalls on the caller's arrays. */
    private static int sequence(BesselFunction function, double order, int count, int scaling,
            double zRe, double zIm, MemorySegment re, MemorySegment im, MemorySegment underflow) {
        try {
            switch (function) {
                case K:
                    return (int) K.invokeExact(zRe, zIm, order, count, scaling, re, im, underflow);
                case I:
                    return (int) I.invokeExact(zRe, zIm, order, count, scaling, re, im, underflow);
                case J:
                    return (int) J.invokeExact(zRe, zIm, order, count, scaling, re, im, underflow);
                case Y:
                    return (int) Y.invokeExact(zRe, zIm, order, count, scaling, re, im, underflow);
                case H1:
                    return (int) H1.invokeExact(zRe, zIm, order, count, scaling, re, im, underflow);
                case H2:
                    return (int) H2.invokeExact(zRe, zIm, order, count, scaling, re, im, underflow);
                default:
                    throw new AssertionError(function);
            }
        } catch (Throwable e) {
            throw unexpected(e);
        }
    }

    @Override
    public void k0k1Batch(int offset, int length, double[] zRe, double[] zIm, double[] k0Re,
            double[] k0Im, double[] k1Re, double[] k1Im, int[] status) {
        Buffers b = BUFFERS.take();
        try {
            // Returns 1 only for n < 0 or a null pointer: neither is passed.
            int ignored = (int) K0_K1_BATCH.invokeExact((long) length, b.in(0, zRe, offset, length),
                    b.in(1, zIm, offset, length), b.doubles[2], b.doubles[3], b.doubles[4],
                    b.doubles[5], b.ints[0]);
        } catch (Throwable e) {
            throw unexpected(e);
        }
        b.out(2, k0Re, offset, length);
        b.out(3, k0Im, offset, length);
        b.out(4, k1Re, offset, length);
        b.out(5, k1Im, offset, length);
        b.out(0, status, offset, length);
        BUFFERS.give(b);
    }

    @Override
    public void batch(BesselFunction function, double order, Scaling scaling, int offset,
            int length, double[] zRe, double[] zIm, double[] re, double[] im, int[] underflow,
            int[] status) {
        Buffers b = BUFFERS.take();
        try {
            // Returns 1 only for n < 0, a null pointer or an unknown selector: none is passed.
            int ignored = (int) BATCH.invokeExact(function.code(), order, scaling.code(),
                    (long) length, b.in(0, zRe, offset, length), b.in(1, zIm, offset, length),
                    b.doubles[2], b.doubles[3], b.ints[0], b.ints[1]);
        } catch (Throwable e) {
            throw unexpected(e);
        }
        b.out(2, re, offset, length);
        b.out(3, im, offset, length);
        b.out(0, underflow, offset, length);
        b.out(1, status, offset, length);
        BUFFERS.give(b);
    }

    private static RuntimeException unexpected(Throwable e) {
        if (e instanceof RuntimeException r) {
            return r;
        }
        if (e instanceof Error error) {
            throw error;
        }
        return new IllegalStateException("native call failed", e);
    }
}
