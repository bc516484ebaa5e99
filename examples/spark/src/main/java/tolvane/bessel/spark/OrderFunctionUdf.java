package tolvane.bessel.spark;

import org.apache.spark.sql.Column;
import org.apache.spark.sql.Row;
import org.apache.spark.sql.RowFactory;
import org.apache.spark.sql.SparkSession;
import org.apache.spark.sql.api.java.UDF3;
import org.apache.spark.sql.functions;

import tolvane.bessel.Bessel;
import tolvane.bessel.BesselFunction;
import tolvane.bessel.Complex;
import tolvane.bessel.Outcome;
import tolvane.bessel.Scaling;

/**
 * F<sub>ν</sub>(z), F one of K, I, J, Y, H1, H2, with the order ν taken from a column, as a Spark SQL
 * function of three double columns: {@code bessel_f(nu, re, im)} (e.g. {@code bessel_j}) is the
 * struct {@link ResultColumns#ofFunction} ({@code f_re, f_im, f_underflow, f_status}).
 *
 * <p>One call per row of {@link Bessel#sequence} with count 1, which reports the status and the
 * underflow in its outcome and never throws for the values of its arguments: an order below 0 or
 * NaN, a NaN part of z, or z = 0 where F is singular gives status 1 on that row and leaves the job
 * running. A status without values gives NULL values; NULL in nu, re or im gives a NULL struct.
 */
public final class OrderFunctionUdf implements UDF3<Double, Double, Double, Row> {

    private static final long serialVersionUID = 1L;

    private final BesselFunction function;

    /**
     * Creates the function.
     *
     * @param function K, I, J, Y, H1 or H2
     * @throws IllegalArgumentException for an Airy function, which has no order
     */
    public OrderFunctionUdf(BesselFunction function) {
        if (!function.hasOrder()) {
            throw new IllegalArgumentException(function + " has no order");
        }
        this.function = function;
    }

    /**
     * Returns the SQL name of the function of F: {@code bessel_} and F's lower-case name.
     *
     * @param function the function
     * @return e.g. {@code bessel_h1}
     */
    public static String name(BesselFunction function) {
        return "bessel_" + ResultColumns.prefix(function);
    }

    /**
     * Registers the function under {@link #name} in the session.
     *
     * @param spark the session
     * @param function K, I, J, Y, H1 or H2
     */
    public static void register(SparkSession spark, BesselFunction function) {
        spark.udf().register(name(function), new OrderFunctionUdf(function),
                ResultColumns.ofFunction(function));
    }

    /**
     * Returns the column {@code bessel_f(nu, re, im)} without registering a name.
     *
     * @param function K, I, J, Y, H1 or H2
     * @param nu the orders
     * @param re the real parts of z
     * @param im the imaginary parts of z
     * @return the struct column of the values, underflow flags and statuses
     */
    public static Column of(BesselFunction function, Column nu, Column re, Column im) {
        return functions.udf(new OrderFunctionUdf(function), ResultColumns.ofFunction(function))
                .apply(nu, re, im);
    }

    @Override
    public Row call(Double nu, Double re, Double im) {
        if (nu == null || re == null || im == null) {
            return null;
        }
        double[] valueRe = new double[1];
        double[] valueIm = new double[1];
        long outcome = Bessel.sequence(function, nu, 1, Scaling.UNSCALED,
                Complex.of(re, im), valueRe, valueIm);
        int status = Outcome.status(outcome).code();
        int underflow = Outcome.underflowCount(outcome);
        if (!ResultColumns.hasValues(status)) {
            return RowFactory.create(null, null, underflow, status);
        }
        return RowFactory.create(valueRe[0], valueIm[0], underflow, status);
    }
}
