package tolvane.bessel.spark;

import org.apache.spark.sql.types.DataTypes;
import org.apache.spark.sql.types.StructType;

/**
 * The columns that the Spark functions of this package add to a table of points, shared by the
 * row-at-a-time UDFs and the per-partition batches so that both write the same table.
 *
 * <p>K0 and K1: {@code k0_re, k0_im, k1_re, k1_im} (double) and {@code k_status} (int, the code of
 * {@link tolvane.bessel.BesselkJINI#besselk}). A value that was not computed (a status without
 * values) is SQL NULL, never a number; a row whose z is NULL gets NULL in every column.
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

    /** Whether a status code comes with values: 0 (normal) and 3 (reduced precision). */
    static boolean hasValues(int status) {
        return status == 0 || status == 3;
    }
}
