package tolvane.bessel.spark;

import java.util.Iterator;
import java.util.NoSuchElementException;

import org.apache.spark.api.java.function.MapPartitionsFunction;
import org.apache.spark.sql.Dataset;
import org.apache.spark.sql.Encoders;
import org.apache.spark.sql.Row;
import org.apache.spark.sql.RowFactory;
import org.apache.spark.sql.types.StructField;
import org.apache.spark.sql.types.StructType;

import tolvane.bessel.BesselkJINI;

/**
 * K0 and K1 of every row of a partition, evaluated in chunks: the rows are taken {@value #CHUNK}
 * at a time, their points copied into arrays that the partition reuses, the chunk evaluated in one
 * pass ({@link #k0k1}) and then written out. The output rows are the input rows followed
 * by the columns of {@link ResultColumns}, with the values, NULLs and statuses that
 * {@link K0K1Udf} gives row by row.
 *
 * <pre>{@code
 * Dataset<Row> values = BatchPartitions.evaluate(points);
 * }</pre>
 */
public final class BatchPartitions implements MapPartitionsFunction<Row, Row> {

    private static final long serialVersionUID = 1L;

    /** Rows per chunk: large enough that a pass costs little per point, small in memory. */
    static final int CHUNK = 1024;

    private final int reIndex;
    private final int imIndex;
    private final int inputWidth;
    private final int outputWidth;

    private BatchPartitions(StructType input) {
        this.reIndex = input.fieldIndex("re");
        this.imIndex = input.fieldIndex("im");
        this.inputWidth = input.size();
        this.outputWidth = inputWidth + ResultColumns.K0K1.size();
    }

    /**
     * Returns the points with K0 and K1.
     *
     * @param points a table with the double columns {@code re} and {@code im}, and any others,
     *     which are kept
     * @return the points followed by the columns of {@link ResultColumns}
     * @throws IllegalArgumentException if a column is missing
     */
    public static Dataset<Row> evaluate(Dataset<Row> points) {
        StructType output = points.schema();
        for (StructField field : ResultColumns.K0K1.fields()) {
            output = output.add(field);
        }
        return points.mapPartitions(new BatchPartitions(points.schema()), Encoders.row(output));
    }

    @Override
    public Iterator<Row> call(Iterator<Row> rows) {
        return new Chunks(rows);
    }

    /** The output rows of one partition, computed a chunk ahead of the consumer. */
    private final class Chunks implements Iterator<Row> {
        private final Iterator<Row> rows;
        private final Row[] chunk = new Row[CHUNK];
        private int size;
        private int next;

        private final boolean[] missingZ = new boolean[CHUNK];
        private final double[] zRe = new double[CHUNK];
        private final double[] zIm = new double[CHUNK];
        private final double[] k0Re = new double[CHUNK];
        private final double[] k0Im = new double[CHUNK];
        private final double[] k1Re = new double[CHUNK];
        private final double[] k1Im = new double[CHUNK];
        private final int[] kStatus = new int[CHUNK];

        Chunks(Iterator<Row> rows) {
            this.rows = rows;
        }

        @Override
        public boolean hasNext() {
            if (next < size) {
                return true;
            }
            fill();
            return size > 0;
        }

        @Override
        public Row next() {
            if (!hasNext()) {
                throw new NoSuchElementException();
            }
            return output(next++);
        }

        /** Reads the next chunk of rows and evaluates it. */
        private void fill() {
            size = 0;
            next = 0;
            while (size < CHUNK && rows.hasNext()) {
                Row row = rows.next();
                chunk[size] = row;
                // A NULL part is evaluated as NaN (status 1), and its row written as NULL.
                missingZ[size] = row.isNullAt(reIndex) || row.isNullAt(imIndex);
                zRe[size] = missingZ[size] ? Double.NaN : row.getDouble(reIndex);
                zIm[size] = missingZ[size] ? Double.NaN : row.getDouble(imIndex);
                ++size;
            }
            k0k1(size, zRe, zIm, k0Re, k0Im, k1Re, k1Im, kStatus);
        }

        private Row output(int j) {
            Object[] values = new Object[outputWidth];
            Row row = chunk[j];
            for (int c = 0; c < inputWidth; ++c) {
                values[c] = row.get(c);
            }
            if (!missingZ[j]) {
                boolean computed = ResultColumns.hasValues(kStatus[j]);
                values[inputWidth] = computed ? k0Re[j] : null;
                values[inputWidth + 1] = computed ? k0Im[j] : null;
                values[inputWidth + 2] = computed ? k1Re[j] : null;
                values[inputWidth + 3] = computed ? k1Im[j] : null;
                values[inputWidth + 4] = kStatus[j];
            }
            return RowFactory.create(values);
        }
    }

    /**
     * K0 and K1 at the points zRe[j] + i·zIm[j], j = 0 to n − 1, into the caller's arrays, one
     * {@link BesselkJINI#besselk} call per point: the evaluation of a chunk, and the plain loop
     * that the benchmarks set against Spark.
     *
     * @param n the number of points
     * @param zRe the real parts of the points
     * @param zIm the imaginary parts of the points
     * @param k0Re receives Re K0
     * @param k0Im receives Im K0
     * @param k1Re receives Re K1
     * @param k1Im receives Im K1
     * @param status receives the status code of each point
     */
    public static void k0k1(int n, double[] zRe, double[] zIm, double[] k0Re, double[] k0Im,
            double[] k1Re, double[] k1Im, int[] status) {
        for (int j = 0; j < n; ++j) {
            double[] result = BesselkJINI.besselk(zRe[j], zIm[j]);
            k0Re[j] = result[0];
            k0Im[j] = result[1];
            k1Re[j] = result[2];
            k1Im[j] = result[3];
            status[j] = (int) result[4];
        }
    }
}
