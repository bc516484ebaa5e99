package consumer;

import tolvane.bessel.BesselkJINI;

/** Calls the library as a user would: no property, no library path. Exit status 1 if wrong. */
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
        if (!right) {
            System.out.println("wrong result");
            System.exit(1);
        }
    }
}
