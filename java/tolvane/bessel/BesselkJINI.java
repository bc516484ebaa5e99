package tolvane.bessel;

/**
 * Modified Bessel functions of the second kind K0(z) and K1(z) of a complex argument z, computed
 * by the native library {@code libbesselk.so}.
 *
 * <p>The library is loaded when this class is initialised. If the system property
 * {@value #LIBRARY_PROPERTY} is set, its value is the absolute path of the library file and is
 * passed to {@link System#load(String)}; otherwise {@code System.loadLibrary("besselk")} searches
 * {@code java.library.path}. A library that cannot be loaded makes the first use of this class
 * throw {@link UnsatisfiedLinkError}.
 *
 * <p>The native code keeps no state, so any number of threads may call {@link #besselk} at once.
 */
public final class BesselkJINI {

    /** System property naming the absolute path of {@code libbesselk.so}. */
    public static final String LIBRARY_PROPERTY = "tolvane.bessel.library";

    static {
        String path = System.getProperty(LIBRARY_PROPERTY);
        if (path != null) {
            System.load(path);
        } else {
            System.loadLibrary("besselk");
        }
    }

    private BesselkJINI() {
    }

    /**
     * Evaluates K0(z) and K1(z) for z = re + i&middot;im (principal branch).
     *
     * <p>Returns a new array of five elements on every call:
     * <table>
     *   <caption>Result layout</caption>
     *   <tr><th>index</th><th>content</th></tr>
     *   <tr><td>0</td><td>Re K0(z)</td></tr>
     *   <tr><td>1</td><td>Im K0(z)</td></tr>
     *   <tr><td>2</td><td>Re K1(z)</td></tr>
     *   <tr><td>3</td><td>Im K1(z)</td></tr>
     *   <tr><td>4</td><td>status</td></tr>
     * </table>
     *
     * <p>Status codes (element 4); elements 0 to 3 carry values only for 0.0 and 3.0, and are NaN
     * for every other status:
     * <table>
     *   <caption>Status codes</caption>
     *   <tr><th>status</th><th>meaning</th></tr>
     *   <tr><td>0.0</td><td>normal result; a value too small to represent is returned as 0</td></tr>
     *   <tr><td>1.0</td><td>input error: z = 0, or a NaN part; NaN values</td></tr>
     *   <tr><td>2.0</td><td>overflow: z too close to 0 (|z| &lt; about 2.23e-305), or
     *       Re z &lt; about -700.9 (I(-z) of the continuation beyond the range limit
     *       e<sup>700.92</sup>); NaN values</td></tr>
     *   <tr><td>3.0</td><td>computed with reduced precision, |z| &gt; about 32768</td></tr>
     *   <tr><td>4.0</td><td>|z| too large (&gt; 1073741823.5, or infinite); NaN values</td></tr>
     *   <tr><td>5.0</td><td>a method's termination condition was not met; NaN values</td></tr>
     * </table>
     *
     * @param re real part of z
     * @param im imaginary part of z
     * @return {@code {Re K0, Im K0, Re K1, Im K1, status}}, a new array
     * @throws OutOfMemoryError if the result array cannot be allocated
     */
    public static native double[] besselk(double re, double im);
}
