package tolvane.bessel;

/**
 * The program {@link WasmNoNativeTest} runs in JVMs of its own: prints {@code BACKEND <name>}, then
 * {@code VALUE <function> <bits of re> <bits of im>} for each function of {@link Bessel} at
 * {@link #Z} (order {@link #ORDER}), then {@code K0K1 <four bits> <status>} of the batch at the
 * same point, then {@code LEGACY <four bits> <status>} of {@link BesselkJINI#besselk} there; or
 * {@code FAILED <throwable>}.
 */
public final class WasmProbe {

    static final Complex Z = Complex.of(1.25, -0.75);
    static final double ORDER = 0.5;

    private WasmProbe() {
    }

    static String bits(double x) {
        return Long.toHexString(Double.doubleToRawLongBits(x));
    }

    static String line(BesselFunction f, Complex v) {
        return "VALUE " + f + " " + bits(v.re()) + " " + bits(v.im());
    }

    public static void main(String[] args) {
        try {
            System.out.println("BACKEND " + Bessel.backendName());
            for (BesselFunction f : BesselFunction.values()) {
                System.out.println(line(f, Bessel.value(f, ORDER, Scaling.UNSCALED, Z)));
            }
            double[][] out = new double[4][1];
            int[] status = new int[1];
            Bessel.k0k1(1, new double[] {Z.re()}, new double[] {Z.im()}, out[0], out[1], out[2],
                    out[3], status);
            System.out.println("K0K1 " + bits(out[0][0]) + " " + bits(out[1][0]) + " " + bits(out[2][0])
                    + " " + bits(out[3][0]) + " " + status[0]);
            double[] legacy = BesselkJINI.besselk(Z.re(), Z.im());
            System.out.println("LEGACY " + bits(legacy[0]) + " " + bits(legacy[1]) + " " + bits(legacy[2])
                    + " " + bits(legacy[3]) + " " + (int) legacy[4]);
        } catch (Throwable e) {
            System.out.println("FAILED " + e);
        }
    }
}
