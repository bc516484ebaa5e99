package tolvane.bessel.spark;

import org.apache.spark.sql.Column;
import org.apache.spark.sql.Row;
import org.apache.spark.sql.RowFactory;
import org.apache.spark.sql.SparkSession;
import org.apache.spark.sql.api.java.UDF2;
import org.apache.spark.sql.functions;

import tolvane.bessel.BesselkJINI;

/**
 * K0(z) and K1(z) of a complex column as a Spark SQL function of two double columns, one call of
 * {@link BesselkJINI#besselk} per row: {@code besselk01(re, im)} is the struct
 * {@link ResultColumns#K0K1} ({@code k0_re, k0_im, k1_re, k1_im, k_status}).
 *
 * <pre>{@code
 * K0K1Udf.register(spark);
 * spark.sql("SELECT re, im, besselk01(re, im).* FROM points");
 * }</pre>
 *
 * <p>The executors need nothing but the jar tolvane:besselk on their class path: the first call in
 * an executor's JVM loads the native library bundled in the jar. A status without values gives
 * NULL values (besselk returns 0 there, which must not pass for a result); NULL in re or im gives
 * a NULL struct.
 */
public final class K0K1Udf implements UDF2<Double, Double, Row> {

    private static final long serialVersionUID = 1L;

    /** The name under which {@link #register} makes the function known to Spark SQL. */
    public static final String NAME = "besselk01";

    /**
     * Registers the function as {@value #NAME} in the session.
     *
     * @param spark the session
     */
    public static void register(SparkSession spark) {
        spark.udf().register(NAME, new K0K1Udf(), ResultColumns.K0K1);
    }

    /**
     * Returns the column {@code besselk01(re, im)} without registering a name.
     *
     * @param re the real parts of z
     * @param im the imaginary parts of z
     * @return the struct column of K0 and K1
     */
    public static Column of(Column re, Column im) {
        return functions.udf(new K0K1Udf(), ResultColumns.K0K1).apply(re, im);
    }

    @Override
    public Row call(Double re, Double im) {
        if (re == null || im == null) {
            return null;
        }
        double[] result = BesselkJINI.besselk(re, im);
        int status = (int) result[4];
        if (!ResultColumns.hasValues(status)) {
            return RowFactory.create(null, null, null, null, status);
        }
        return RowFactory.create(result[0], result[1], result[2], result[3], status);
    }
}
