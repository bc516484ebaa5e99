package tolvane.bessel;

/**
 * The class that the JNI export {@code Java_tolvane_bessel_BesselkJINI_besselk} binds to.
 *
 * <p>This class is never used under its own name. {@link NativeLibraryLoader} reads its class file,
 * renames it to {@code tolvane.bessel.BesselkJINI} (the two names have the same length, so only the
 * bytes of the name change) and defines it in a private class loader of its own. A JVM binds a
 * native method to the libraries loaded by the class loader of the method's class, and loads each
 * library file into one class loader only; the private loader therefore owns the library it
 * loads, a failed attempt leaves nothing behind (the next attempt uses a new loader), and every
 * class loader that loads {@link BesselkJINI} gets its own binding.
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

    /** Loads {@code besselk} from {@code java.library.path} into this class's loader. */
    static void loadLibrary(String name) {
        System.loadLibrary(name);
    }
}
