package tolvane.bessel;

/**
 * Reads the outcome that the sequence methods of {@link Bessel} return as a {@code long}: the
 * status and the number of members set to 0 because they underflow, packed into one primitive
 * so that a call allocates nothing.
 *
 * <pre>{@code
 * long outcome = Bessel.k(0.5, 3, Scaling.UNSCALED, z, re, im);
 * if (Outcome.status(outcome).hasValues()) { ... Outcome.underflowCount(outcome) ... }
 * }</pre>
 *
 * <p>Layout: the status code (0 to 5) in the low 32 bits, the underflow count (0 to count) in
 * the high 32 bits.
 */
public final class Outcome {

    private Outcome() {
    }

    /**
     * Returns the status of an outcome.
     *
     * @param outcome the value a sequence method returned
     * @return its status
     * @throws IllegalArgumentException if the value is not such an outcome
     */
    public static Status status(long outcome) {
        return Status.of((int) outcome);
    }

    /**
     * Returns the number of members set to 0 because they underflow (0 unless the status has
     * values).
     *
     * @param outcome the value a sequence method returned
     * @return the underflow count
     */
    public static int underflowCount(long outcome) {
        return (int) (outcome >>> 32);
    }

    /**
     * Returns whether the values of an outcome are present ({@link Status#hasValues()}).
     *
     * @param outcome the value a sequence method returned
     * @return whether values were computed
     */
    public static boolean hasValues(long outcome) {
        int code = (int) outcome;
        return code == 0 || code == 3;
    }

    /**
     * Returns the packed outcome of a status and an underflow count.
     *
     * @param status the status
     * @param underflowCount the underflow count, at least 0
     * @return the packed outcome
     */
    public static long of(Status status, int underflowCount) {
        return pack(status.code(), underflowCount);
    }

    /**
     * Returns a text such as {@code "normal, 2 underflowed"} or {@code "overflow"}.
     *
     * @param outcome the value a sequence method returned
     * @return the text
     */
    public static String toString(long outcome) {
        int underflow = underflowCount(outcome);
        return status(outcome).description() + (underflow == 0 ? "" : ", " + underflow + " underflowed");
    }

    static long pack(int code, int underflowCount) {
        return (code & 0xFFFFFFFFL) | ((long) underflowCount << 32);
    }
}
