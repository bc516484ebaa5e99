package tolvane.bessel.bench.spark;

import static org.apache.spark.sql.functions.col;
import static org.apache.spark.sql.functions.expr;

import org.apache.spark.sql.Dataset;
import org.apache.spark.sql.Row;
import org.apache.spark.sql.SparkSession;

/**
 * The benchmark points, the same in Spark and in plain Java: point k has |z| = 10^(−3 + 7.5·t),
 * t = frac(k·(√5 − 1)/2), log-uniform from 1e-3 to about 3e4 (the range of bench/'s mixed set), and
 * arg z = π·(2u − 1), u = frac(k·(√2 − 1)). Spark computes them from spark.range with its own
 * SQL expressions, so that no Java function call per row is part of the source.
 */
final class MixedPoints {

    private static final double GOLDEN = 0.6180339887498949;
    private static final double SILVER = 0.41421356237309503;

    private MixedPoints() {
    }

    static double modulus(long k) {
        double t = (k * GOLDEN) % 1.0;
        return Math.pow(10.0, -3.0 + 7.5 * t);
    }

    static double argument(long k) {
        double u = (k * SILVER) % 1.0;
        return Math.PI * (2.0 * u - 1.0);
    }

    /** The points k = 0 to n − 1 in the given number of partitions: columns id, re, im. */
    static Dataset<Row> dataset(SparkSession spark, long n, int partitions) {
        return spark.range(0, n, 1, partitions)
                .withColumn("r", expr("pow(10.0D, -3.0D + 7.5D * ((id * " + GOLDEN + "D) % 1.0D))"))
                .withColumn("a", expr("pi() * (2.0D * ((id * " + SILVER + "D) % 1.0D) - 1.0D)"))
                .select(col("id"), expr("r * cos(a)").as("re"), expr("r * sin(a)").as("im"));
    }

    /** The points k = 0 to n − 1 as arrays. */
    static void arrays(int n, double[] re, double[] im) {
        for (int k = 0; k < n; ++k) {
            double r = modulus(k);
            double a = argument(k);
            re[k] = r * Math.cos(a);
            im[k] = r * Math.sin(a);
        }
    }
}
