package tolvane.bessel;

import java.util.Objects;

/**
 * One value of a function of {@link Bessel} with the status of its evaluation, as the
 * {@code ...WithStatus} methods return it (for example {@link Bessel#kWithStatus(double, Complex)}):
 * what the one-value methods returning a bare {@link Complex} cannot say, that the value has
 * reduced precision or was set to 0 because it underflows.
 *
 * <pre>{@code
 * Result r = Bessel.kWithStatus(0, Complex.of(698, 0));   // K_0(698) is below the range of double
 * r.status();        // NORMAL
 * r.underflowed();   // true: the value 0 stands for a number too small to be represented
 * Result s = Bessel.kWithStatus(0, Complex.of(40000, 1));
 * s.status();        // REDUCED_PRECISION: fewer than half the digits can be trusted
 * }</pre>
 *
 * <p>The rules, which the constructor enforces:
 * <ul>
 *   <li>a status with values ({@link Status#NORMAL}, {@link Status#REDUCED_PRECISION}) comes with
 *       the computed value, bit for bit that of the method returning a bare {@link Complex}, of
 *       a sequence of count 1 and of a one-point batch;</li>
 *   <li>{@code underflowed} is {@code true} only with a status with values, and then the value is
 *       0 (0.0 + 0.0i): the exact value lies below the underflow threshold;</li>
 *   <li>any other status comes with {@code NaN + NaN·i} and {@code underflowed} {@code false}:
 *       nothing was computed.</li>
 * </ul>
 *
 * <p>Instances are immutable and therefore safe to share between threads. Equality is that of
 * records: the value as {@link Complex#equals} compares it, the status and the flag.
 *
 * @param value the value, {@code NaN + NaN·i} if the status has no values
 * @param status the status of the evaluation
 * @param underflowed whether the value was set to 0 because it underflows
 */
public record Result(Complex value, Status status, boolean underflowed) {

    /**
     * Checks the rules above.
     *
     * @param value the value, {@code NaN + NaN·i} if the status has no values
     * @param status the status of the evaluation
     * @param underflowed whether the value was set to 0 because it underflows
     * @throws IllegalArgumentException if the three do not follow the rules
     * @throws NullPointerException if the value or the status is null
     */
    public Result {
        Objects.requireNonNull(value, "value");
        Objects.requireNonNull(status, "status");
        if (status.hasValues()) {
            if (underflowed && (value.re() != 0.0 || value.im() != 0.0)) {
                throw new IllegalArgumentException("an underflowed value must be 0, not " + value);
            }
        } else if (underflowed || !(Double.isNaN(value.re()) && Double.isNaN(value.im()))) {
            throw new IllegalArgumentException("status " + status.description()
                    + " has no value: expected NaN+NaNi, not underflowed; got " + value
                    + (underflowed ? ", underflowed" : ""));
        }
    }

    /**
     * Returns whether the value was computed: {@link Status#hasValues()} of the status.
     *
     * @return whether the value is present
     */
    public boolean hasValue() {
        return status.hasValues();
    }

    /**
     * Returns the value if it was computed, else throws.
     *
     * @return the value (with {@link Status#REDUCED_PRECISION} too, and 0 if it underflowed)
     * @throws ArithmeticException if the status has no values, naming the status
     */
    public Complex valueOrThrow() {
        if (!status.hasValues()) {
            throw new ArithmeticException("no value: " + status.description());
        }
        return value;
    }

    /**
     * Returns a text such as {@code "0.0+0.0i (normal, underflowed)"} or
     * {@code "NaN+NaNi (overflow)"}.
     *
     * @return the text
     */
    @Override
    public String toString() {
        return value + " (" + status.description() + (underflowed ? ", underflowed" : "") + ")";
    }
}
