package tolvane.bessel;

/**
 * The class that the JNI export {@code Java_tolvane_bessel_BesselkJINI_besselk} binds to.
 *
 * <p>This class is never used under its own name: {@link LegacyBinding} renames its class file to
 * {@code tolvane.bessel.BesselkJINI} (the two names have the same length, so only the bytes of the
 * name change) and defines it in a module of its own. It uses only {@code java.base}.
 */
final class BesselkBind {

    private BesselkBind() {
    }

    /** The native method: {@code {Re K0, Im K0, Re K1, Im K1, status}} of z = re + i im. */
    static native double[] besselk(double re, double im);

    /** Loads a library file into this class's loader. */
    static void load(String absolutePath) {
        System.load(absolutePath);
    }

    /** Loads a library from {@code java.library.path} into this class's loader. */
    static void loadLibrary(String name) {
        System.loadLibrary(name);
    }
}
