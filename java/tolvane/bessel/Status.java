package tolvane.bessel;

/**
 * The outcome of an evaluation, as the native library reports it.
 *
 * <p>Values are present only with {@link #NORMAL} and {@link #REDUCED_PRECISION}
 * ({@link #hasValues()}); with any other status every value is {@code NaN}, never a plausible
 * number.
 */
public enum Status {
    /** Every value computed; values below the underflow threshold are 0 and counted. */
    NORMAL(0, "normal"),
    /**
     * Input error: an order below 0 or NaN, a count below 1, a NaN part of z, or z = 0 where the
     * function is singular (K, Y, H1, H2). Nothing computed.
     */
    INPUT_ERROR(1, "input error"),
    /**
     * Overflow: z too close to 0, an order too large for |z|, or a result beyond the range of
     * {@code double}. Nothing computed.
     */
    OVERFLOW(2, "overflow"),
    /**
     * Computed with reduced precision: |z| or the top order above about 32768 (for Bi and Bi',
     * |z| above 1024); fewer than half the digits can be trusted.
     */
    REDUCED_PRECISION(3, "reduced precision"),
    /**
     * Argument too large: |z| or the top order above about 1.07e9 (for Ai, Bi and their
     * derivatives |z| above about 1.05e6), or a Y sequence too long for its work storage.
     * Nothing computed.
     */
    TOO_LARGE(4, "argument too large"),
    /** No convergence: an iteration did not reach its tolerance. Nothing computed. */
    NO_CONVERGENCE(5, "no convergence");

    private static final Status[] BY_CODE = values();

    private final int code;
    private final String description;

    Status(int code, String description) {
        this.code = code;
        this.description = description;
    }

    /**
     * Returns the status of a code of the native library (0 to 5).
     *
     * @param code the code
     * @return the status with that code
     * @throws IllegalArgumentException if the code is not one of 0 to 5
     */
    public static Status of(int code) {
        if (code < 0 || code >= BY_CODE.length) {
            throw new IllegalArgumentException("unknown status code " + code);
        }
        return BY_CODE[code];
    }

    /**
     * Returns the code of the native library, 0 to 5, as stored in the status arrays of the batch
     * methods.
     *
     * @return the code
     */
    public int code() {
        return code;
    }

    /**
     * Returns whether values were computed: {@code true} for {@link #NORMAL} and
     * {@link #REDUCED_PRECISION}.
     *
     * @return whether the values are present
     */
    public boolean hasValues() {
        return this == NORMAL || this == REDUCED_PRECISION;
    }

    /**
     * Returns a short English description, e.g. {@code "input error"}.
     *
     * @return the description
     */
    public String description() {
        return description;
    }
}
