package tolvane.bessel;

/**
 * Whether a function is returned as it is or multiplied by the exponential factor that removes
 * its growth or decay, so that values stay in the range of {@code double} where the function
 * itself would overflow or underflow. The factors, with ζ = (2/3) z<sup>3/2</sup>:
 * exp(z)·K, exp(−|Re z|)·I, exp(−|Im z|)·J and Y, exp(−iz)·H<sup>(1)</sup>,
 * exp(iz)·H<sup>(2)</sup>, exp(ζ)·Ai and Ai′, exp(−|Re ζ|)·Bi and Bi′.
 */
public enum Scaling {
    /** The function itself. */
    UNSCALED(1),
    /** The function times its exponential factor. */
    SCALED(2);

    private final int code;

    Scaling(int code) {
        this.code = code;
    }

    /** The selector of the native library (1 unscaled, 2 scaled). */
    int code() {
        return code;
    }
}
