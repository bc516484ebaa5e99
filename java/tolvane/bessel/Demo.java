package tolvane.bessel;

import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

/**
 * Command-line demonstration of {@link BesselkJINI#besselk} and, in the sample table, of
 * {@link Bessel}: a short table of K, J, Y and Ai values.
 *
 * <pre>
 * java -jar besselk.jar          sample table
 * java -jar besselk.jar RE IM    one z = RE + i IM
 * </pre>
 *
 * <p>Exit status: 0 after printing, 1 if the native library cannot be loaded, 2 for bad
 * arguments.
 *
 * <p>The class is package-private: it is the jar's {@code Main-Class} (the launcher runs the
 * public {@code main} of a class of any access), not part of the library's API or its javadoc.
 */
final class Demo {

    private static final String USAGE =
            "usage: java [-Dtolvane.bessel.library=/path/to/libbesselk.so] -jar besselk.jar [RE IM]\n"
            + "  RE IM  real and imaginary part of z (decimal numbers); prints K0(z), K1(z), status\n"
            + "  none   prints a table of sample points";

    /**
     * Sample points of the table, {re, im}: the positive real axis, complex points, the imaginary
     * axis, a result below the underflow threshold (0), the reduced-precision range, the left half
     * plane (also where K(-z) underflows, and beyond, where the result overflows) and an input
     * error.
     */
    private static final double[][] SAMPLES = {
        {0.5, 0.0},
        {2.0, 0.0},
        {1.0, 1.0},
        {2.5, 0.3},
        {0.0, 50.0},
        {698.0, 0.0},
        {0.0, 40000.0},
        {-1.0, 0.0},
        {-698.0, 0.0},
        {-710.0, 0.0},
        {0.0, 0.0},
    };

    /** A value of the sample table of {@link Bessel}: its name, its argument, the call. */
    private record Sample(String name, Complex z, java.util.function.Function<Complex, Complex> function) {
    }

    /**
     * Samples of {@link Bessel}: K of a fractional order, J near its first zero and on the
     * negative real axis (the value from above the cut), Y, and Ai on both sides of the turning
     * point and where it underflows to 0.
     */
    private static final Sample[] BESSEL_SAMPLES = {
        new Sample("K_0.5(z)", Complex.of(2.0, 1.0), z -> Bessel.k(0.5, z)),
        new Sample("K_0(z)", Complex.of(1e-3, 0.0), z -> Bessel.k(0.0, z)),
        new Sample("J_0(z)", Complex.of(2.404825557695773, 0.0), z -> Bessel.j(0.0, z)),
        new Sample("J_2.5(z)", Complex.of(-3.0, 0.0), z -> Bessel.j(2.5, z)),
        new Sample("Y_0(z)", Complex.of(1.0, 0.0), z -> Bessel.y(0.0, z)),
        new Sample("Y_1(z)", Complex.of(1.0, 1.0), z -> Bessel.y(1.0, z)),
        new Sample("Ai(z)", Complex.of(1.0, 0.0), Bessel::ai),
        new Sample("Ai(z)", Complex.of(-5.0, 0.0), Bessel::ai),
        new Sample("Ai(z)", Complex.of(10.0, 10.0), Bessel::ai),
        new Sample("Ai(z)", Complex.of(200.0, 0.0), Bessel::ai),
    };

    private Demo() {
    }

    /**
     * Prints the sample table, or K0, K1 and the status of one z given as RE IM.
     *
     * @param args none, or the real and imaginary parts of z
     */
    public static void main(String[] args) {
        double[] z = null;
        if (args.length == 1 && (args[0].equals("-h") || args[0].equals("--help"))) {
            System.out.println(USAGE);
            return;
        }
        if (args.length == 2) {
            z = new double[] {parsePart("RE", args[0]), parsePart("IM", args[1])};
        } else if (args.length != 0) {
            fail("expected 0 or 2 arguments, got " + args.length);
        }

        // UTF-8 whatever the locale, for the dash that stands for a missing value.
        PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
        try {
            if (z == null) {
                printTable(out);
            } else {
                printOne(out, z[0], z[1]);
            }
        } catch (UnsatisfiedLinkError e) {
            System.err.println("error: " + e.getMessage());
            System.err.println("set -D" + BesselkJINI.LIBRARY_PROPERTY
                    + "=/path/to/libbesselk.so or put its folder on java.library.path");
            System.exit(1);
        }
    }

    private static double parsePart(String name, String text) {
        try {
            return Double.parseDouble(text);
        } catch (NumberFormatException e) {
            fail(name + " is not a number: '" + text + "'");
            return Double.NaN; // not reached: fail() exits
        }
    }

    private static void fail(String message) {
        System.err.println("error: " + message);
        System.err.println(USAGE);
        System.exit(2);
    }

    private static void printOne(PrintStream out, double re, double im) {
        double[] r = BesselkJINI.besselk(re, im);
        out.println("z      = " + shortComplex(re, im));
        out.println("K0(z)  = " + complex(r[0], r[1], r[4]));
        out.println("K1(z)  = " + complex(r[2], r[3], r[4]));
        out.println("status = " + statusText(r[4], re, im));
    }

    private static void printTable(PrintStream out) {
        String row = "%-14s  %-46s  %-46s  %s%n";
        out.printf(row, "z", "K0(z)", "K1(z)", "status");
        for (double[] z : SAMPLES) {
            double[] r = BesselkJINI.besselk(z[0], z[1]);
            out.printf(row, shortComplex(z[0], z[1]), complex(r[0], r[1], r[4]),
                    complex(r[2], r[3], r[4]), statusText(r[4], z[0], z[1]));
        }
        out.println();
        out.println("tolvane.bessel.Bessel (native path: " + Bessel.backendName() + ")");
        String besselRow = "%-10s  %-26s  %s%n";
        out.printf(besselRow, "function", "z", "value");
        for (Sample sample : BESSEL_SAMPLES) {
            Complex value = sample.function().apply(sample.z());
            out.printf(besselRow, sample.name(), shortComplex(sample.z().re(), sample.z().im()),
                    value.isNaN() ? "—" : String.format("% .15e %+.15ei", value.re(), value.im()));
        }
    }

    /** The value, or "—" where the status says there is none (statuses other than 0 and 3). */
    private static String complex(double re, double im, double status) {
        if (status != 0.0 && status != 3.0) {
            return "—";
        }
        return String.format("% .15e %+.15ei", re, im);
    }

    /** z as typed: shortest decimal parts, the sign of a zero imaginary part kept. */
    private static String shortComplex(double re, double im) {
        String sign = Double.doubleToRawLongBits(im) < 0 ? " - " : " + ";
        return Double.toString(re) + sign + Double.toString(Math.abs(im)) + "i";
    }

    /**
     * The status and its meaning at z = re + i im. Status 2 is an overflow: for z too close to 0
     * (|z| below about 2.23e-305; no other z with |z| < 1 overflows), or to the left of
     * Re z = -700.9, where I(-z) in the continuation K(z) = +-K(-z) - i pi I(-z) is beyond the
     * library's range limit e^700.92.
     */
    private static String statusText(double status, double re, double im) {
        int code = (int) status;
        String meaning = switch (code) {
            case 0 -> "normal";
            case 1 -> "input error: z = 0 or NaN";
            case 2 -> Math.hypot(re, im) < 1.0 ? "overflow: z too close to 0"
                    : "overflow: Re z below about -700.9";
            case 3 -> "reduced precision: |z| large";
            case 4 -> "|z| too large";
            case 5 -> "no convergence or no method for this z";
            default -> "unknown status";
        };
        return code + " (" + meaning + ")";
    }
}
