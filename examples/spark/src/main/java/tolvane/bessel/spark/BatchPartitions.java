package tolvane.bessel.spark;

import java.util.Arrays;
import java.util.Iterator;
import java.util.NoSuchElementException;

import org.apache.spark.api.java.function.MapPartitionsFunction;
import org.apache.spark.sql.Dataset;
import org.apache.spark.sql.Encoders;
import org.apache.spark.sql.Row;
import org.apache.spark.sql.RowFactory;
import org.apache.spark.sql.types.StructField;
import org.apache.spark.sql.types.StructType;

import tolvane.bessel.Bessel;
import tolvane.bessel.BesselFunction;
import tolvane.bessel.Scaling;

/**
 * K0 and K1 (and optionally F<sub>ν</sub> of an order column) of every row of a partition through
 * the batch calls of {@link Bessel}: the rows are taken {@value #CHUNK} at a time, their points
 * copied into arrays that the partition reuses, and each chunk evaluated by one
 * {@link Bessel#k0k1} call and, for F, one {@link Bessel#batch} call per distinct order in the
 * chunk. The output rows are the input rows followed by the columns of {@link ResultColumns}, with
 * the values, NULLs and statuses that {@link K0K1Udf} and {@link OrderFunctionUdf} give row by row.
 *
 * <pre>{@code
 * Dataset<Row> values = BatchPartitions.evaluate(points, BesselFunction.J);
 * }</pre>
 */
public final class BatchPartitions implements MapPartitionsFunction<Row, Row> {

    private static final long serialVersionUID = 1L;

    /** Rows per batch: large enough that a native call costs little per point, small in memory. */
    static final int CHUNK = 1024;

    private final int reIndex;
    private final int imIndex;
    private final int nuIndex;
    private final int inputWidth;
    private final int outputWidth;
    private final BesselFunction function;

    private BatchPartitions(StructType input, BesselFunction function) {
        this.reIndex = input.fieldIndex("re");
        this.imIndex = input.fieldIndex("im");
        this.nuIndex = function == null ? -1 : input.fieldIndex("nu");
        this.inputWidth = input.size();
        this.outputWidth = inputWidth + ResultColumns.K0K1.size()
                + (function == null ? 0 : ResultColumns.ofFunction(function).size());
        this.function = function;
    }

    /**
     * Returns the points with K0 and K1 and, if a function is given, F<sub>ν</sub>(z) with ν from
     * the column {@code nu}.
     *
     * @param points a table with the double columns {@code re}, {@code im} (and {@code nu} if a
     *     function is given), and any others, which are kept
     * @param function K, I, J, Y, H1 or H2, or null for K0 and K1 only
     * @return the points followed by the columns of {@link ResultColumns}
     * @throws IllegalArgumentException if a column is missing or the function has no order
     */
    public static Dataset<Row> evaluate(Dataset<Row> points, BesselFunction function) {
        if (function != null && !function.hasOrder()) {
            throw new IllegalArgumentException(function + " has no order");
        }
        StructType output = points.schema();
        for (StructField field : ResultColumns.K0K1.fields()) {
            output = output.add(field);
        }
        if (function != null) {
            for (StructField field : ResultColumns.ofFunction(function).fields()) {
                output = output.add(field);
            }
        }
        return points.mapPartitions(new BatchPartitions(points.schema(), function),
                Encoders.row(output));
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

        private final boolean[] missingNu;
        private final double[] nu;
        private final double[] fRe;
        private final double[] fIm;
        private final int[] fUnderflow;
        private final int[] fStatus;
        private final OrderGroups groups;

        Chunks(Iterator<Row> rows) {
            this.rows = rows;
            boolean withFunction = function != null;
            missingNu = withFunction ? new boolean[CHUNK] : null;
            nu = withFunction ? new double[CHUNK] : null;
            fRe = withFunction ? new double[CHUNK] : null;
            fIm = withFunction ? new double[CHUNK] : null;
            fUnderflow = withFunction ? new int[CHUNK] : null;
            fStatus = withFunction ? new int[CHUNK] : null;
            groups = withFunction ? new OrderGroups(CHUNK) : null;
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
                if (function != null) {
                    missingNu[size] = row.isNullAt(nuIndex);
                    nu[size] = missingNu[size] ? Double.NaN : row.getDouble(nuIndex);
                }
                ++size;
            }
            if (size == 0) {
                return;
            }
            Bessel.k0k1(size, zRe, zIm, k0Re, k0Im, k1Re, k1Im, kStatus);
            if (function != null) {
                groups.evaluate(function, size, nu, zRe, zIm, fRe, fIm, fUnderflow, fStatus);
            }
        }

        private Row output(int j) {
            Object[] values = new Object[outputWidth];
            Row row = chunk[j];
            for (int c = 0; c < inputWidth; ++c) {
                values[c] = row.get(c);
            }
            int c = inputWidth;
            if (!missingZ[j]) {
                boolean computed = ResultColumns.hasValues(kStatus[j]);
                values[c] = computed ? k0Re[j] : null;
                values[c + 1] = computed ? k0Im[j] : null;
                values[c + 2] = computed ? k1Re[j] : null;
                values[c + 3] = computed ? k1Im[j] : null;
                values[c + 4] = kStatus[j];
            }
            c += ResultColumns.K0K1.size();
            if (function != null && !missingZ[j] && !missingNu[j]) {
                boolean computed = ResultColumns.hasValues(fStatus[j]);
                values[c] = computed ? fRe[j] : null;
                values[c + 1] = computed ? fIm[j] : null;
                values[c + 2] = fUnderflow[j];
                values[c + 3] = fStatus[j];
            }
            return RowFactory.create(values);
        }
    }

    /**
     * One function at the points of a chunk whose orders differ from point to point: the points
     * are grouped by order (a counting sort by the rank of each order among the distinct orders of
     * the chunk) and each group is evaluated by one batch call, through arrays reused from chunk to
     * chunk. Orders are told apart as {@link Double#compare} does, so NaN orders form one group
     * (status 1 at each of its points).
     */
    static final class OrderGroups {
        private final double[] distinct;
        private final int[] rank;
        private final int[] groupStart;
        private final int[] groupEnd;
        private final int[] byGroup;
        private final double[] groupZRe;
        private final double[] groupZIm;
        private final double[] groupRe;
        private final double[] groupIm;
        private final int[] groupUnderflow;
        private final int[] groupStatus;

        OrderGroups(int capacity) {
            distinct = new double[capacity];
            rank = new int[capacity];
            groupStart = new int[capacity + 1];
            groupEnd = new int[capacity];
            byGroup = new int[capacity];
            groupZRe = new double[capacity];
            groupZIm = new double[capacity];
            groupRe = new double[capacity];
            groupIm = new double[capacity];
            groupUnderflow = new int[capacity];
            groupStatus = new int[capacity];
        }

        /** F<sub>nu[j]</sub>(zRe[j] + i·zIm[j]) for j = 0 to n − 1, as {@link Bessel#batch} gives it. */
        void evaluate(BesselFunction function, int n, double[] nu, double[] zRe, double[] zIm,
                double[] re, double[] im, int[] underflow, int[] status) {
            System.arraycopy(nu, 0, distinct, 0, n);
            Arrays.sort(distinct, 0, n);
            int groups = 0;
            for (int j = 0; j < n; ++j) {
                if (groups == 0 || Double.compare(distinct[j], distinct[groups - 1]) != 0) {
                    distinct[groups++] = distinct[j];
                }
            }
            Arrays.fill(groupStart, 0, groups + 1, 0);
            for (int j = 0; j < n; ++j) {
                rank[j] = Arrays.binarySearch(distinct, 0, groups, nu[j]);
                ++groupStart[rank[j] + 1];
            }
            for (int g = 0; g < groups; ++g) {
                groupStart[g + 1] += groupStart[g];
                groupEnd[g] = groupStart[g];
            }
            for (int j = 0; j < n; ++j) {
                byGroup[groupEnd[rank[j]]++] = j;
            }
            for (int g = 0; g < groups; ++g) {
                int start = groupStart[g];
                int length = groupStart[g + 1] - start;
                for (int k = 0; k < length; ++k) {
                    groupZRe[k] = zRe[byGroup[start + k]];
                    groupZIm[k] = zIm[byGroup[start + k]];
                }
                Bessel.batch(function, distinct[g], Scaling.UNSCALED, length, groupZRe, groupZIm,
                        groupRe, groupIm, groupUnderflow, groupStatus);
                for (int k = 0; k < length; ++k) {
                    int j = byGroup[start + k];
                    re[j] = groupRe[k];
                    im[j] = groupIm[k];
                    underflow[j] = groupUnderflow[k];
                    status[j] = groupStatus[k];
                }
            }
        }
    }
}
