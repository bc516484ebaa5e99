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

/**
 * The foreign-function path (JDK 22 and later): downcalls into the C interface of
 * {@code libtolvane_bessel} ({@code tolvane/bessel.h}).
 *
 * <p>The array methods pass the caller's arrays themselves as heap segments to critical downcalls
 * ({@link Linker.Option#critical(boolean) critical(true)}: no thread-state transition, heap
 * access allowed), so nothing is copied; the short fixed outputs of the one-value and sequence
 * calls (a value, an underflow count) go to a small per-thread native scratch area. The C
 * functions are short (the batch methods split their work into chunks) and never call back.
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

    /** Per-thread native storage of one point: z, the value, the underflow count, the status. */
    private static final class Scratch {
        final MemorySegment zRe;
        final MemorySegment zIm;
        final MemorySegment re;
        final MemorySegment im;
        final MemorySegment underflow;
        final MemorySegment status;

        Scratch() {
            MemorySegment all = Arena.ofAuto().allocate(48, 8);
            zRe = all.asSlice(0, 8);
            zIm = all.asSlice(8, 8);
            re = all.asSlice(16, 8);
            im = all.asSlice(24, 8);
            underflow = all.asSlice(32, 4);
            status = all.asSlice(40, 4);
        }
    }

    private static final ThreadLocal<Scratch> SCRATCH = ThreadLocal.withInitial(Scratch::new);

    static {
        Linker linker = Linker.nativeLinker();
        SymbolLookup library = cLibraryLookup();
        Linker.Option critical = Linker.Option.critical(true);
        FunctionDescriptor sequence = FunctionDescriptor.of(JAVA_INT, JAVA_DOUBLE, JAVA_DOUBLE,
                JAVA_DOUBLE, JAVA_INT, JAVA_INT, ADDRESS, ADDRESS, ADDRESS);
        K = linker.downcallHandle(find(library, "tolvane_bessel_k"), sequence, critical);
        I = linker.downcallHandle(find(library, "tolvane_bessel_i"), sequence, critical);
        J = linker.downcallHandle(find(library, "tolvane_bessel_j"), sequence, critical);
        Y = linker.downcallHandle(find(library, "tolvane_bessel_y"), sequence, critical);
        H1 = linker.downcallHandle(find(library, "tolvane_bessel_h1"), sequence, critical);
        H2 = linker.downcallHandle(find(library, "tolvane_bessel_h2"), sequence, critical);
        K0_K1_BATCH = linker.downcallHandle(find(library, "tolvane_bessel_k0_k1_batch"),
                FunctionDescriptor.of(JAVA_INT, JAVA_LONG, ADDRESS, ADDRESS, ADDRESS, ADDRESS,
                        ADDRESS, ADDRESS, ADDRESS),
                critical);
        BATCH = linker.downcallHandle(find(library, "tolvane_bessel_batch"),
                FunctionDescriptor.of(JAVA_INT, JAVA_INT, JAVA_DOUBLE, JAVA_INT, JAVA_LONG, ADDRESS,
                        ADDRESS, ADDRESS, ADDRESS, ADDRESS, ADDRESS),
                critical);
    }

    private ForeignBackend() {
    }

    /** The C interface library: the file named by its property, else found by name. */
    private static SymbolLookup cLibraryLookup() {
        java.nio.file.Path path = NativeLibraries.cLibraryPath();
        return path != null ? SymbolLookup.libraryLookup(path, Arena.global())
                : SymbolLookup.libraryLookup(System.mapLibraryName(NativeLibraries.C_LIBRARY_NAME),
                        Arena.global());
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
        Scratch s = SCRATCH.get();
        s.zRe.set(JAVA_DOUBLE, 0, zRe);
        s.zIm.set(JAVA_DOUBLE, 0, zIm);
        try {
            // Returns 1 only for a null pointer or an unknown selector: neither is passed.
            int ignored = (int) BATCH.invokeExact(function.code(), order, scaling.code(), 1L, s.zRe,
                    s.zIm, s.re, s.im, s.underflow, s.status);
        } catch (Throwable e) {
            throw unexpected(e);
        }
        return OneValue.of(s.status.get(JAVA_INT, 0), s.re.get(JAVA_DOUBLE, 0),
                s.im.get(JAVA_DOUBLE, 0), function, order, zRe, zIm);
    }

    @Override
    public long sequence(BesselFunction function, double order, int count, Scaling scaling,
            double zRe, double zIm, double[] re, double[] im) {
        MemorySegment underflow = SCRATCH.get().underflow;
        MemorySegment reSegment = MemorySegment.ofArray(re);
        MemorySegment imSegment = MemorySegment.ofArray(im);
        int code = scaling.code();
        int status;
        try {
            switch (function) {
                case K:
                    status = (int) K.invokeExact(zRe, zIm, order, count, code, reSegment, imSegment,
                            underflow);
                    break;
                case I:
                    status = (int) I.invokeExact(zRe, zIm, order, count, code, reSegment, imSegment,
                            underflow);
                    break;
                case J:
                    status = (int) J.invokeExact(zRe, zIm, order, count, code, reSegment, imSegment,
                            underflow);
                    break;
                case Y:
                    status = (int) Y.invokeExact(zRe, zIm, order, count, code, reSegment, imSegment,
                            underflow);
                    break;
                case H1:
                    status = (int) H1.invokeExact(zRe, zIm, order, count, code, reSegment,
                            imSegment, underflow);
                    break;
                case H2:
                    status = (int) H2.invokeExact(zRe, zIm, order, count, code, reSegment,
                            imSegment, underflow);
                    break;
                default:
                    return Outcome.pack(Status.INPUT_ERROR.code(), 0);
            }
        } catch (Throwable e) {
            throw unexpected(e);
        }
        return Outcome.pack(status, underflow.get(JAVA_INT, 0));
    }

    @Override
    public void k0k1Batch(int offset, int length, double[] zRe, double[] zIm, double[] k0Re,
            double[] k0Im, double[] k1Re, double[] k1Im, int[] status) {
        try {
            // Returns 1 only for n < 0 or a null pointer: neither is passed.
            int ignored = (int) K0_K1_BATCH.invokeExact((long) length, slice(zRe, offset),
                    slice(zIm, offset), slice(k0Re, offset), slice(k0Im, offset),
                    slice(k1Re, offset), slice(k1Im, offset), slice(status, offset));
        } catch (Throwable e) {
            throw unexpected(e);
        }
    }

    @Override
    public void batch(BesselFunction function, double order, Scaling scaling, int offset,
            int length, double[] zRe, double[] zIm, double[] re, double[] im, int[] underflow,
            int[] status) {
        try {
            // Returns 1 only for n < 0, a null pointer or an unknown selector: none is passed.
            int ignored = (int) BATCH.invokeExact(function.code(), order, scaling.code(),
                    (long) length, slice(zRe, offset), slice(zIm, offset), slice(re, offset),
                    slice(im, offset), slice(underflow, offset), slice(status, offset));
        } catch (Throwable e) {
            throw unexpected(e);
        }
    }

    private static MemorySegment slice(double[] array, int offset) {
        return MemorySegment.ofArray(array).asSlice(offset * 8L);
    }

    private static MemorySegment slice(int[] array, int offset) {
        return MemorySegment.ofArray(array).asSlice(offset * 4L);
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
