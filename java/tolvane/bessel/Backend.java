package tolvane.bessel;

import java.util.List;

/**
 * One way of calling the C interface of {@code libtolvane_bessel} ({@code tolvane/bessel.h}):
 * through JNI ({@link JniBackend}) or, on JDK 22 and later, through {@code java.lang.foreign}
 * downcalls. Both call the same C functions with the same arguments, so their results agree bit
 * for bit. The callers ({@link Bessel}) have checked every array range and selector.
 */
interface Backend {

    /** A short name: {@code "jni"}, {@code "ffm"} or {@code "wasm"} (the JVM engine). */
    String name();

    /** The native library files in use (or names found by the system's search); none for the JVM engine. */
    default List<String> libraries() {
        return List.of();
    }

    /**
     * One member of one function at z (its C entry: a sequence of count 1, or the Airy
     * function, as the batch call evaluates each point): the value, a NaN value
     * for a status without values, or an {@link IllegalArgumentException} for an input error
     * ({@link OneValue#of}).
     */
    Complex value(BesselFunction function, double order, Scaling scaling, double zRe, double zIm);

    /** A sequence of K, I, J, Y, H1 or H2 into re[0..count-1], im[0..count-1]: the packed outcome. */
    long sequence(BesselFunction function, double order, int count, Scaling scaling, double zRe,
            double zIm, double[] re, double[] im);

    /** K0 and K1 at the points offset..offset+length-1, length at most {@link Bessel#BATCH_CHUNK}. */
    void k0k1Batch(int offset, int length, double[] zRe, double[] zIm, double[] k0Re, double[] k0Im,
            double[] k1Re, double[] k1Im, int[] status);

    /**
     * One member of one function at the points offset..offset+length-1, length at most
     * {@link Bessel#BATCH_CHUNK}.
     */
    void batch(BesselFunction function, double order, Scaling scaling, int offset, int length,
            double[] zRe, double[] zIm, double[] re, double[] im, int[] underflow, int[] status);
}
