package tolvane.bessel;

/**
 * The JNI path: the native methods of {@code libtolvane_bessel_jni}, a thin glue over the C
 * interface of {@code libtolvane_bessel} that reaches the caller's arrays through
 * {@code GetPrimitiveArrayCritical} (no copy, no allocation). {@link Backends} loads the libraries
 * ({@link NativeLibraries#loadJni}) before it hands out this backend; the native methods bind to
 * them on first call.
 */
final class JniBackend implements Backend {

    static final JniBackend INSTANCE = new JniBackend();

    private JniBackend() {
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
