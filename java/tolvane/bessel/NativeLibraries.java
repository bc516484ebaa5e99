package tolvane.bessel;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/**
 * Finds {@link Bessel}'s native libraries: {@code libtolvane_bessel} (the C interface, which the
 * foreign-function path calls directly) and {@code libtolvane_bessel_jni} (the JNI glue, which
 * links against the former). Places, in this order:
 * <ol>
 *   <li>the system properties {@value #C_LIBRARY_PROPERTY} and {@value #JNI_LIBRARY_PROPERTY}:
 *       paths, absolute or relative to the working directory; when one is set, no other place is
 *       tried for that library;</li>
 *   <li>the libraries bundled in the jar for this system and processor
 *       ({@code tolvane/bessel/native/<os>-<arch>/}, as {@link NativeLibraryLoader} finds
 *       {@code libbesselk}), both copied into one new private folder (owner-only on POSIX
 *       systems) in {@value BesselkJINI#TMPDIR_PROPERTY} (default {@code java.io.tmpdir}),
 *       each copy checked against its resource (size and SHA-256) and deleted at exit where the
 *       system allows it;</li>
 *   <li>the system's search by name: {@code System.loadLibrary}, which searches
 *       {@code java.library.path}, and for the foreign-function path the dynamic linker's
 *       search.</li>
 * </ol>
 * The bundled files are named as {@link System#mapLibraryName} names the libraries on this system
 * ({@code libtolvane_bessel.so}, {@code libtolvane_bessel_jni.so} on Linux;
 * {@code tolvane_bessel.dll}, {@code tolvane_bessel_jni.dll} on Windows). The C interface library
 * is loaded before the glue, so that the glue's dependency on it is met by the library already in
 * the process: on Linux the dynamic linker matches it by its soname, whatever the copy's file
 * name; on Windows the glue imports {@code tolvane_bessel.dll}, the name of the loaded module. Each class loader that loads this class makes its own copies, so the
 * JNI glue binds to each loader's own copy. A failure throws an {@link UnsatisfiedLinkError}
 * listing every place tried and why each failed, and leaves nothing behind: the next call tries
 * again.
 */
final class NativeLibraries {

    /** System property: the path of {@code libtolvane_bessel} (the C interface library). */
    static final String C_LIBRARY_PROPERTY = "tolvane.bessel.c.library";
    /** System property: the path of {@code libtolvane_bessel_jni} (the JNI glue). */
    static final String JNI_LIBRARY_PROPERTY = "tolvane.bessel.jni.library";

    static final String C_LIBRARY_NAME = "tolvane_bessel";
    static final String JNI_LIBRARY_NAME = "tolvane_bessel_jni";

    /** The private folder of this class loader's copies of the bundled libraries, once made. */
    private static Path bundledFolder;
    /** Whether the JNI glue is loaded into this class loader. */
    private static boolean jniLoaded;

    private NativeLibraries() {
    }

    /**
     * The file of the C interface library for the foreign-function path: the property's path, else
     * the copy of the bundled library, else null (search by name).
     */
    static synchronized Path cLibrary(List<String> tried) {
        String property = System.getProperty(C_LIBRARY_PROPERTY);
        if (property != null) {
            tried.add("system property " + C_LIBRARY_PROPERTY + "=" + property);
            return Paths.get(property).toAbsolutePath();
        }
        tried.add("system property " + C_LIBRARY_PROPERTY + ": not set");
        Path bundled = bundled(C_LIBRARY_NAME, tried);
        if (bundled != null) {
            return bundled;
        }
        tried.add("the dynamic linker's search for " + System.mapLibraryName(C_LIBRARY_NAME));
        return null;
    }

    /**
     * Loads the C interface library and the JNI glue into this class loader (once).
     *
     * @throws UnsatisfiedLinkError listing every place tried and why each failed
     */
    static synchronized void loadJni() {
        if (jniLoaded) {
            return;
        }
        List<String> tried = new ArrayList<>();
        String cProperty = System.getProperty(C_LIBRARY_PROPERTY);
        String jniProperty = System.getProperty(JNI_LIBRARY_PROPERTY);
        String failure;
        if (cProperty != null || jniProperty != null) {
            failure = loadFromProperties(cProperty, jniProperty);
            if (failure != null) {
                throw failed(List.of(failure), "A system property is set, so no other place was tried.");
            }
        } else {
            tried.add("system properties " + C_LIBRARY_PROPERTY + ", " + JNI_LIBRARY_PROPERTY + ": not set");
            Path c = bundled(C_LIBRARY_NAME, tried);
            Path jni = c == null ? null : bundled(JNI_LIBRARY_NAME, tried);
            failure = jni == null ? "" : load(c, jni);
            if (failure != null) {
                if (jni != null) {
                    tried.add("bundled libraries " + c + ", " + jni + ": " + failure);
                }
                failure = loadLibraries();
                if (failure != null) {
                    tried.add("System.loadLibrary(\"" + C_LIBRARY_NAME + "\"), then (\"" + JNI_LIBRARY_NAME
                            + "\"): " + failure);
                    throw failed(tried, null);
                }
            }
        }
        jniLoaded = true;
    }

    private static String loadFromProperties(String cProperty, String jniProperty) {
        if (jniProperty == null) {
            return "system property " + JNI_LIBRARY_PROPERTY + " is not set beside "
                    + C_LIBRARY_PROPERTY + "=" + cProperty;
        }
        Path c = cProperty == null ? null : Paths.get(cProperty).toAbsolutePath();
        Path jni = Paths.get(jniProperty).toAbsolutePath();
        String failure = load(c, jni);
        return failure == null ? null : "system properties " + C_LIBRARY_PROPERTY + "=" + cProperty
                + ", " + JNI_LIBRARY_PROPERTY + "=" + jniProperty + ": " + failure;
    }

    /** System.load of the C library (if given) and the glue; null on success, else why not. */
    private static String load(Path c, Path jni) {
        try {
            if (c != null) {
                System.load(c.toString());
            }
            System.load(jni.toString());
            return null;
        } catch (UnsatisfiedLinkError e) {
            return e.getMessage();
        }
    }

    private static String loadLibraries() {
        try {
            System.loadLibrary(C_LIBRARY_NAME);
            System.loadLibrary(JNI_LIBRARY_NAME);
            return null;
        } catch (UnsatisfiedLinkError e) {
            return e.getMessage();
        }
    }

    /**
     * The private copy of a bundled library, made (with the other bundled libraries of this
     * platform) on first use; null, with the reason in {@code tried}, if there is none.
     */
    private static Path bundled(String name, List<String> tried) {
        String platform = Platform.current();
        String fileName = System.mapLibraryName(name);
        String resource = NativeLibraryLoader.RESOURCE_ROOT + platform + "/" + fileName;
        String place = "bundled library " + resource;
        ClassLoader loader = NativeLibraries.class.getClassLoader();
        try (InputStream in = loader == null ? ClassLoader.getSystemResourceAsStream(resource)
                : loader.getResourceAsStream(resource)) {
            if (in == null) {
                tried.add(place + ": not in the jar; none is bundled for " + platform + " (os.name="
                        + System.getProperty("os.name") + ", os.arch=" + System.getProperty("os.arch") + ")");
                return null;
            }
            if (bundledFolder == null) {
                Path parent = NativeLibraryLoader.temporaryFolder();
                Path folder = Files.createTempDirectory(parent, "tolvane_bessel-");
                folder.toFile().deleteOnExit();  // after the files, which are registered later
                bundledFolder = folder;
            }
            Path copy = bundledFolder.resolve(fileName);
            if (!Files.exists(copy)) {
                byte[] bytes = in.readAllBytes();
                if (copy.getFileSystem().supportedFileAttributeViews().contains("posix")) {
                    Files.createFile(copy, java.nio.file.attribute.PosixFilePermissions.asFileAttribute(
                            java.nio.file.attribute.PosixFilePermissions.fromString("rw-------")));
                }
                copy.toFile().deleteOnExit();
                Files.write(copy, bytes);
                NativeLibraryLoader.verifyCopy(copy, bytes.length, NativeLibraryLoader.sha256(bytes));
            }
            return copy;
        } catch (IOException e) {
            tried.add(place + ": cannot copy it to a private folder in "
                    + NativeLibraryLoader.temporaryFolder() + ": " + e);
            return null;
        }
    }

    static UnsatisfiedLinkError failed(List<String> tried, String note) {
        StringBuilder message = new StringBuilder(
                "cannot load the native libraries of tolvane.bessel.Bessel; tried, in this order:");
        for (int k = 0; k < tried.size(); ++k) {
            message.append("\n  ").append(k + 1).append(". ").append(tried.get(k));
        }
        if (note != null) {
            message.append("\n").append(note);
        }
        return new UnsatisfiedLinkError(message.toString());
    }
}
