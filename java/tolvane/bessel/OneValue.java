package tolvane.bessel;

/**
 * The result of a one-value method of {@link Bessel} from the native status and value: the value
 * for a status with values, NaN for one without, an {@link IllegalArgumentException} for an input
 * error, whose message says which input; or, for the methods that return the status, a
 * {@link Result} of the same value with its status.
 */
final class OneValue {

    private static final Complex NOT_COMPUTED = new Complex(Double.NaN, Double.NaN);

    private OneValue() {
    }

    static Complex of(int status, double re, double im, BesselFunction function, double order,
            double zRe, double zIm) {
        if (status == 0 || status == 3) {
            return new Complex(re, im);
        }
        if (status == Status.INPUT_ERROR.code()) {
            throw new IllegalArgumentException(inputError(function, order, zRe, zIm));
        }
        return NOT_COMPUTED;
    }

    /**
     * The value with its status: NaN + NaN·i (one NaN, whatever the native payload) and no
     * underflow for a status without values.
     */
    static Result result(int status, double re, double im, boolean underflowed) {
        Status s = Status.of(status);
        if (!s.hasValues()) {
            return new Result(NOT_COMPUTED, s, false);
        }
        return new Result(new Complex(re, im), s, underflowed);
    }

    private static String inputError(BesselFunction function, double order, double zRe, double zIm) {
        String at = " (" + function + ", order " + order + ", z = " + new Complex(zRe, zIm) + ")";
        if (Double.isNaN(zRe) || Double.isNaN(zIm)) {
            return "z has a NaN part" + at;
        }
        if (function.hasOrder() && !(order >= 0.0)) {
            return "the order must be a number >= 0" + at;
        }
        if (zRe == 0.0 && zIm == 0.0) {
            return "z = 0 is a singularity of this function" + at;
        }
        return "input error" + at;
    }
}
