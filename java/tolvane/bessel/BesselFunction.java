package tolvane.bessel;

/**
 * The functions of {@link Bessel}, as selected in its batch method
 * {@link Bessel#batch(BesselFunction, double, Scaling, int, double[], double[], double[], double[], int[], int[])}.
 * The Airy functions have no order.
 */
public enum BesselFunction {
    /** K<sub>ν</sub>(z), the modified Bessel function of the second kind. */
    K(0),
    /** I<sub>ν</sub>(z), the modified Bessel function of the first kind. */
    I(1),
    /** J<sub>ν</sub>(z), the Bessel function of the first kind. */
    J(2),
    /** Y<sub>ν</sub>(z), the Bessel function of the second kind. */
    Y(3),
    /** H<sup>(1)</sup><sub>ν</sub>(z) = J<sub>ν</sub>(z) + iY<sub>ν</sub>(z). */
    H1(4),
    /** H<sup>(2)</sup><sub>ν</sub>(z) = J<sub>ν</sub>(z) − iY<sub>ν</sub>(z). */
    H2(5),
    /** Ai(z), the Airy function of the first kind. */
    AI(6),
    /** Ai′(z). */
    AI_PRIME(7),
    /** Bi(z), the Airy function of the second kind. */
    BI(8),
    /** Bi′(z). */
    BI_PRIME(9);

    private final int code;

    BesselFunction(int code) {
        this.code = code;
    }

    /** The selector of the native library. */
    int code() {
        return code;
    }

    /**
     * Returns whether the function has an order: {@code true} for K, I, J, Y, H1, H2.
     *
     * @return whether the function takes an order
     */
    public boolean hasOrder() {
        return code <= H2.code;
    }
}
