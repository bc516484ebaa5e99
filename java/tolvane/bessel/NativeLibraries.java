package tolvane.bessel;

import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * Where {@link Bessel}'s native libraries come from: {@code libtolvane_bessel} (the C interface,
 * which the foreign-function path calls directly) and {@code libtolvane_bessel_jni} (the JNI glue,
 * which links against the former).
 *
 * <p>The system properties {@value #C_LIBRARY_PROPERTY} and {@value #JNI_LIBRARY_PROPERTY} name
 * the files (paths, absolute or relative to the working directory); without them the libraries
 * are searched by name ({@code System.loadLibrary}, or the system's library search for the
 * foreign-function path).
 */
final class NativeLibraries {

    /** System property: the path of {@code libtolvane_bessel} (the C interface library). */
    static final String C_LIBRARY_PROPERTY = "tolvane.bessel.c.library";
    /** System property: the path of {@code libtolvane_bessel_jni} (the JNI glue). */
    static final String JNI_LIBRARY_PROPERTY = "tolvane.bessel.jni.library";

    static final String C_LIBRARY_NAME = "tolvane_bessel";
    static final String JNI_LIBRARY_NAME = "tolvane_bessel_jni";

    private NativeLibraries() {
    }

    /** The path of the C interface library if its property is set, else null. */
    static Path cLibraryPath() {
        String path = System.getProperty(C_LIBRARY_PROPERTY);
        return path == null ? null : Paths.get(path).toAbsolutePath();
    }

    /**
     * Loads the JNI glue. The C interface library is loaded first when its path is known, so that
     * the glue's dependency on it is met by the library already in the process.
     */
    static void loadJni(Class<?> caller) {
        Path c = cLibraryPath();
        if (c != null) {
            System.load(c.toString());
        }
        String jni = System.getProperty(JNI_LIBRARY_PROPERTY);
        if (jni != null) {
            System.load(Paths.get(jni).toAbsolutePath().toString());
        } else {
            System.loadLibrary(JNI_LIBRARY_NAME);
        }
    }
}
