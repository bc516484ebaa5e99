package tolvane.bessel;

import java.util.List;

/**
 * The JNI path: the native methods of {@code libtolvane_bessel_jni}, a thin glue over the C
 * interface of {@code libtolvane_bessel} that reaches the caller's arrays through
 * {@code GetPrimitiveArrayCritical} (no copy, no allocation). {@link #load} loads the two
 * libraries ({@link #LIBRARIES}) into this class's loader before it hands out this backend; the
 * native methods bind to them on first call.
 */
final class JniBackend implements Backend {

    /** System property: the path of {@code libtolvane_bessel} (the C interface library). */
    static final String C_LIBRARY_PROPERTY = "tolvane.bessel.c.library";
    /** System property: the path of {@code libtolvane_bessel_jni} (the JNI glue). */
    static final String JNI_LIBRARY_PROPERTY = "tolvane.bessel.jni.library";

    /**
     * The libraries of {@link Bessel}: the C interface (which the foreign-function path opens
     * itself), then the JNI glue linked against it.
     */
    static final NativeLoader.LibrarySet LIBRARIES = new NativeLoader.LibrarySet(
            "the native libraries of tolvane.bessel.Bessel", "tolvane_bessel",
            List.of("tolvane_bessel", "tolvane_bessel_jni"), List.of(C_LIBRARY_PROPERTY, JNI_LIBRARY_PROPERTY));

    static final JniBackend INSTANCE = new JniBackend();

    private JniBackend() {
    }

    /**
     * This backend, its libraries loaded.
     *
     * @throws UnsatisfiedLinkError if they cannot be loaded (a later call tries again)
     */
    static JniBackend load() {
        NativeLoader.load(LIBRARIES, () -> NativeLoader.OWN_LOADER);
        return INSTANCE;
    }

    @Override
    public List<String> libraries() {
        List<String> files = NativeLoader.loaded(LIBRARIES);
        return files == null ? List.of() : files;
    }

    @Override
    public String name() {
        return "jni";
    }

    @Override
    public Complex value(BesselFunction function, double order, Scaling scaling, double zRe,
            double zIm) {
        double[] out = new double[2];
        int status = nativeValue(function.code(), order, scaling.code(), zRe, zIm, out);
        return OneValue.of(status, out[0], out[1], function, order, zRe, zIm);
    }

    @Override
    public long sequence(BesselFunction function, double order, int count, Scaling scaling,
            double zRe, double zIm, double[] re, double[] im) {
        return nativeSequence(function.code(), order, count, scaling.code(), zRe, zIm, re, im);
    }

    @Override
    public void k0k1Batch(int offset, int length, double[] zRe, double[] zIm, double[] k0Re,
            double[] k0Im, double[] k1Re, double[] k1Im, int[] status) {
        nativeK0k1Batch(offset, length, zRe, zIm, k0Re, k0Im, k1Re, k1Im, status);
    }

    @Override
    public void batch(BesselFunction function, double order, Scaling scaling, int offset,
            int length, double[] zRe, double[] zIm, double[] re, double[] im, int[] underflow,
            int[] status) {
        nativeBatch(function.code(), order, scaling.code(), offset, length, zRe, zIm, re, im,
                underflow, status);
    }

    private static native int nativeValue(int function, double order, int scaling, double zRe,
            double zIm, double[] out);

    private static native long nativeSequence(int function, double order, int count, int scaling,
            double zRe, double zIm, double[] re, double[] im);

    private static native void nativeK0k1Batch(int offset, int length, double[] zRe, double[] zIm,
            double[] k0Re, double[] k0Im, double[] k1Re, double[] k1Im, int[] status);

    private static native void nativeBatch(int function, double order, int scaling, int offset,
            int length, double[] zRe, double[] zIm, double[] re, double[] im, int[] underflow,
            int[] status);
}
