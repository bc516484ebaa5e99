package consumer.modular;

import tolvane.bessel.Bessel;
import tolvane.bessel.BesselRuntime;
import tolvane.bessel.BesselkJINI;
import tolvane.bessel.Complex;

/**
 * Calls the library as a user would: no property, no library path. Prints the legacy K0/K1, a
 * value of Bessel.k and the engine in use; exit status 1 if a value is wrong.
 */
public final class Main {

    private Main() {
    }

    public static void main(String[] args) {
        double[] r = BesselkJINI.besselk(0.5, 0.0);
        // mpmath (40 digits): K0(0.5) = 0.92441907122766586178, K1(0.5) = 1.6564411200033008937;
        // tolerance: relative error 1e-14.
        boolean right = r.length == 5 && r[4] == 0.0
                && Math.abs(r[0] - 0.92441907122766586178) <= 1e-14 * 0.92441907122766586178
                && Math.abs(r[2] - 1.6564411200033008937) <= 1e-14 * 1.6564411200033008937;
        System.out.println("K0(0.5) = " + r[0] + ", K1(0.5) = " + r[2] + ", status " + r[4]);
        // mpmath (40 digits): Re K_0.5(2 + i) = 0.037717592909470440...; tolerance 1e-14 relative.
        double k = Bessel.k(0.5, Complex.of(2.0, 1.0)).re();
        right &= Math.abs(k - 0.03771759290947044) <= 1e-14 * 0.03771759290947044;
        System.out.println("Re K_0.5(2 + i) = " + k);
        BesselRuntime runtime = BesselRuntime.current();
        System.out.println("ENGINE " + runtime.engine() + " VERSION " + BesselRuntime.version()
                + " LIBRARIES " + runtime.libraries());
        if (!right) {
            System.out.println("wrong result");
            System.exit(1);
        }
    }
}
