package tolvane.bessel;

/**
 * An immutable complex number {@code re + i·im} of two {@code double} parts: the arguments and
 * values of {@link Bessel}.
 *
 * <p>Equality is that of records with {@code double} components: parts are compared as by
 * {@link Double#compare}, so {@code NaN} equals {@code NaN} and {@code 0.0} differs from
 * {@code -0.0}. The sign of a zero imaginary part matters to no function of {@link Bessel} (a
 * point on the negative real axis takes the value from above the cut for either sign), but it is
 * kept, printed and parsed.
 *
 * <p>Instances are immutable and therefore safe to share between threads.
 *
 * @param re the real part
 * @param im the imaginary part
 */
public record Complex(double re, double im) {

    /** The complex number 0 ({@code 0.0 + 0.0i}). */
    public static final Complex ZERO = new Complex(0.0, 0.0);

    /**
     * Returns the complex number {@code re + i·im}.
     *
     * @param re the real part
     * @param im the imaginary part
     * @return {@code re + i·im}
     */
    public static Complex of(double re, double im) {
        return new Complex(re, im);
    }

    /**
     * Returns the real number {@code re + 0.0i}.
     *
     * @param re the real part
     * @return {@code re + 0.0i}
     */
    public static Complex ofReal(double re) {
        return new Complex(re, 0.0);
    }

    /**
     * Returns the modulus {@code |re + i·im|}, computed as {@link Math#hypot} without overflow or
     * underflow of the intermediate squares.
     *
     * @return the modulus; infinite if a part is infinite, else {@code NaN} if a part is NaN
     */
    public double abs() {
        return Math.hypot(re, im);
    }

    /**
     * Returns {@code true} if both parts are finite (neither infinite nor NaN).
     *
     * @return whether both parts are finite
     */
    public boolean isFinite() {
        return Double.isFinite(re) && Double.isFinite(im);
    }

    /**
     * Returns {@code true} if either part is NaN.
     *
     * @return whether a part is NaN
     */
    public boolean isNaN() {
        return Double.isNaN(re) || Double.isNaN(im);
    }

    /**
     * Returns the text {@code RE+IMi} or {@code RE-IMi}, each part as {@link Double#toString}
     * writes it (the shortest decimal that reads back as the same {@code double}), the sign of the
     * imaginary part taken from its sign bit, e.g. {@code 0.5+2.0i}, {@code -1.0E-300-0.0i},
     * {@code NaN+NaNi}, {@code Infinity-Infinityi}. {@link #parse} reads it back to an equal
     * value.
     *
     * @return the text of this number
     */
    @Override
    public String toString() {
        boolean negative = Double.doubleToRawLongBits(im) < 0 && !Double.isNaN(im);
        return Double.toString(re) + (negative ? '-' : '+') + Double.toString(Math.abs(im)) + 'i';
    }

    /**
     * Reads a complex number in the form {@link #toString} writes: a real part, a sign, the
     * modulus of the imaginary part and the letter {@code i}, with no spaces, each part in any
     * form {@link Double#parseDouble} accepts without surrounding spaces (e.g. {@code 1e3},
     * {@code -0.0}, {@code NaN}, {@code Infinity}). {@code parse(c.toString()).equals(c)} holds for
     * every {@code c}.
     *
     * @param text the text, e.g. {@code "2.5-0.3i"}
     * @return the complex number
     * @throws NumberFormatException if the text is not of that form
     * @throws NullPointerException if {@code text} is null
     */
    public static Complex parse(String text) {
        int end = text.length() - 1;
        if (end < 3 || text.charAt(end) != 'i') {
            throw new NumberFormatException("not a complex number RE+IMi or RE-IMi: \"" + text + "\"");
        }
        // The sign of the imaginary part: the last '+' or '-' that begins a number, i.e. is not
        // the first character and does not follow the exponent letter of the real part (e, or p
        // of a hexadecimal literal).
        int sign = -1;
        for (int k = end - 1; k > 0; --k) {
            char c = text.charAt(k);
            char before = text.charAt(k - 1);
            if ((c == '+' || c == '-') && before != 'e' && before != 'E'
                    && before != 'p' && before != 'P') {
                sign = k;
                break;
            }
        }
        if (sign < 0) {
            throw new NumberFormatException("no sign before the imaginary part: \"" + text + "\"");
        }
        String imText = text.substring(sign + 1, end);
        String reText = text.substring(0, sign);
        if (!startsNumber(reText) || !startsNumber(imText)
                || imText.charAt(0) == '+' || imText.charAt(0) == '-') {
            throw new NumberFormatException("not a complex number RE+IMi or RE-IMi: \"" + text + "\"");
        }
        double re = Double.parseDouble(reText);
        double im = Double.parseDouble(imText);
        return new Complex(re, text.charAt(sign) == '-' ? -im : im);
    }

    /** Rejects what parseDouble would accept but toString never writes around a part: spaces. */
    private static boolean startsNumber(String part) {
        return !part.isEmpty() && part.strip().length() == part.length();
    }
}
