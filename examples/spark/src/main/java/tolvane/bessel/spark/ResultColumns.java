package tolvane.bessel.spark;

import java.util.Locale;

import org.apache.spark.sql.types.DataTypes;
import org.apache.spark.sql.types.StructType;

import tolvane.bessel.BesselFunction;

/**
 * The columns that the Spark functions of this package add to a table of points, shared by the
 * row-at-a-time UDFs and the per-partition batches so that both write the same table.
 *
 * <p>K0 and K1: {@code k0_re, k0_im, k1_re, k1_im} (double) and {@code k_status} (int, the code of
 * {@link tolvane.bessel.Status}). A function F of the order column, named by its lower-case name f:
 * {@code f_re, f_im} (double), {@code f_underflow} (int, 1 where the value underflowed to 0) and
 * {@code f_status} (int). A value that was not computed (a status without values) is SQL NULL,
 * never a number; a row whose z or order is NULL gets NULL in every column of the group.
 */
public final class ResultColumns {

    /** The K0 and K1 columns, in this order. */
    public static final StructType K0K1 = new StructType()
            .add("k0_re", DataTypes.DoubleType, true)
            .add("k0_im", DataTypes.DoubleType, true)
            .add("k1_re", DataTypes.DoubleType, true)
            .add("k1_im", DataTypes.DoubleType, true)
            .add("k_status", DataTypes.IntegerType, true);

    private ResultColumns() {
    }

    /**
     * Returns the columns of a function of the order column: {@code f_re, f_im, f_underflow,
     * f_status} with f the function's lower-case name (e.g. {@code j_re} for J).
     *
     * @param function the function
     * @return its columns, in this order
     */
    public static StructType ofFunction(BesselFunction function) {
        String prefix = prefix(function);
        return new StructType()
                .add(prefix + "_re", DataTypes.DoubleType, true)
                .add(prefix + "_im", DataTypes.DoubleType, true)
                .add(prefix + "_underflow", DataTypes.IntegerType, true)
                .add(prefix + "_status", DataTypes.IntegerType, true);
    }

    /** The lower-case name that prefixes a function's columns, e.g. {@code h1}. */
    public static String prefix(BesselFunction function) {
        return function.name().toLowerCase(Locale.ROOT);
    }

    /** Whether a status code comes with values: 0 (normal) and 3 (reduced precision). */
    static boolean hasValues(int status) {
        return status == 0 || status == 3;
    }
}
