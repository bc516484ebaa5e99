package tolvane.bessel;

import java.io.IOException;
import java.io.InputStream;
import java.lang.invoke.MethodHandle;
import java.lang.invoke.MethodHandles;
import java.lang.reflect.Method;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Finds and loads the native library {@code besselk} and returns a handle of its native method.
 *
 * <p>Places, in this order:
 * <ol>
 *   <li>the system property {@value BesselkJINI#LIBRARY_PROPERTY}: a path, absolute or relative to
 *       the working directory; when it is set, no other place is tried;</li>
 *   <li>the library bundled in the jar for this system and processor,
 *       {@code tolvane/bessel/native/<os>-<arch>/}, copied to a new private file (owner-only on
 *       POSIX systems) in {@value BesselkJINI#TMPDIR_PROPERTY} (default {@code java.io.tmpdir}),
 *       checked against the resource (size and SHA-256) and deleted at exit where the system
 *       allows it (not on Windows while the library is loaded);</li>
 *   <li>{@code System.loadLibrary("besselk")}, which searches {@code java.library.path}.</li>
 * </ol>
 *
 * <p>Each attempt uses a new private class loader holding the class the JNI export binds to
 * (see {@link BesselkBind}), so a failed attempt leaves nothing behind and every class loader of
 * {@link BesselkJINI} gets its own copy of the library. A loaded library is accepted only after a
 * call of its native method has returned the five-element result.
 */
final class NativeLibraryLoader {

    static final String LIBRARY_NAME = "besselk";
    static final String RESOURCE_ROOT = "tolvane/bessel/native/";

    /** The two class names have the same length: renaming changes bytes, not the file's layout. */
    private static final byte[] ALIAS_NAME = "tolvane/bessel/BesselkBind".getBytes(StandardCharsets.UTF_8);
    private static final byte[] JNI_CLASS_NAME = "tolvane/bessel/BesselkJINI".getBytes(StandardCharsets.UTF_8);

    /** The JVM's message when a library file is already bound to another class loader. */
    private static final String LOADED_ELSEWHERE = "already loaded in another classloader";

    private NativeLibraryLoader() {
    }

    /**
     * Loads the library and returns the handle of {@code besselk(double, double)double[]}.
     *
     * @throws UnsatisfiedLinkError listing every place tried and why each failed
     */
    static MethodHandle bind() {
        Binding binding = Binding.create();
        List<String> failures = new ArrayList<>();

        String property = System.getProperty(BesselkJINI.LIBRARY_PROPERTY);
        if (property != null) {
            String failure = loadFromProperty(binding, property);
            if (failure == null) {
                return binding.besselk;
            }
            failures.add(failure);
            throw failed(failures, "The system property is set, so no other place was tried.");
        }
        failures.add("system property " + BesselkJINI.LIBRARY_PROPERTY + ": not set");

        String failure = loadBundled(binding);
        if (failure == null) {
            return binding.besselk;
        }
        failures.add(failure);

        failure = loadFromLibraryPath(binding);
        if (failure == null) {
            return binding.besselk;
        }
        failures.add(failure);
        throw failed(failures, null);
    }

    private static UnsatisfiedLinkError failed(List<String> failures, String note) {
        StringBuilder message = new StringBuilder("cannot load the native library " + LIBRARY_NAME
                + " of tolvane.bessel.BesselkJINI; tried, in this order:");
        for (int i = 0; i < failures.size(); ++i) {
            message.append("\n  ").append(i + 1).append(". ").append(failures.get(i));
        }
        if (note != null) {
            message.append("\n").append(note);
        }
        return new UnsatisfiedLinkError(message.toString());
    }

    private static String loadFromProperty(Binding binding, String property) {
        String place = "system property " + BesselkJINI.LIBRARY_PROPERTY + "=" + property;
        Path path = Paths.get(property).toAbsolutePath().normalize();
        if (!Files.isRegularFile(path)) {
            return place + ": " + path + (Files.exists(path) ? " is not a regular file" : " does not exist");
        }
        String failure = binding.load(path);
        if (failure != null && failure.contains(LOADED_ELSEWHERE)) {
            // Another class loader of this JVM owns that file: load a private copy of it instead.
            try (InputStream in = Files.newInputStream(path)) {
                failure = loadCopy(binding, in, path.getFileName().toString());
            } catch (IOException e) {
                failure = "cannot read it: " + e;
            }
            if (failure != null) {
                failure = "loaded by another class loader, and its private copy failed: " + failure;
            }
        }
        if (failure == null) {
            return null;
        }
        return place + (path.toString().equals(property) ? "" : " (" + path + ")") + ": " + failure;
    }

    private static String loadBundled(Binding binding) {
        String platform = Platform.current();
        String fileName = System.mapLibraryName(LIBRARY_NAME);
        String resource = RESOURCE_ROOT + platform + "/" + fileName;
        String place = "bundled library " + resource;
        try (InputStream in = NativeLibraryLoader.class.getClassLoader() == null
                ? ClassLoader.getSystemResourceAsStream(resource)
                : NativeLibraryLoader.class.getClassLoader().getResourceAsStream(resource)) {
            if (in == null) {
                return place + ": not in the jar; no library is bundled for " + platform + " (os.name="
                        + System.getProperty("os.name") + ", os.arch=" + System.getProperty("os.arch") + ")";
            }
            String failure = loadCopy(binding, in, fileName);
            return failure == null ? null : place + ": " + failure;
        } catch (IOException e) {
            return place + ": cannot read the resource: " + e;
        }
    }

    private static String loadFromLibraryPath(Binding binding) {
        // The JVM's message names java.library.path.
        String place = "System.loadLibrary(\"" + LIBRARY_NAME + "\")";
        String failure = binding.loadLibrary(LIBRARY_NAME);
        return failure == null ? null : place + ": " + failure;
    }

    /** Copies a library to a new private file in the temporary folder and loads the copy. */
    private static String loadCopy(Binding binding, InputStream in, String fileName) {
        Path folder = temporaryFolder();
        Path copy;
        try {
            copy = extract(in.readAllBytes(), fileName, folder);
        } catch (IOException e) {
            return "cannot copy it to " + folder + ": " + e;
        }
        String failure = binding.load(copy);
        if (failure != null) {
            try {
                Files.deleteIfExists(copy);
            } catch (IOException e) {
                failure += " (the copy " + copy + " could not be deleted: " + e + ")";
            }
            return "copied to " + copy + ", which failed to load: " + failure;
        }
        return null;
    }

    static Path temporaryFolder() {
        String folder = System.getProperty(BesselkJINI.TMPDIR_PROPERTY);
        if (folder == null) {
            folder = System.getProperty("java.io.tmpdir");
        }
        return Paths.get(folder).toAbsolutePath();
    }

    /**
     * Writes {@code bytes} to a new, uniquely named file in {@code folder} (owner read and write
     * only on POSIX systems), checks the file against them and marks it for deletion at exit.
     */
    static Path extract(byte[] bytes, String fileName, Path folder) throws IOException {
        Path file = Files.createTempFile(folder, LIBRARY_NAME + "-", "-" + fileName);
        file.toFile().deleteOnExit();
        try {
            Files.write(file, bytes);
            verifyCopy(file, bytes.length, sha256(bytes));
        } catch (IOException | RuntimeException e) {
            Files.deleteIfExists(file);
            throw e;
        }
        return file;
    }

    /** Checks that {@code file} has the resource's size and SHA-256 digest. */
    static void verifyCopy(Path file, long size, byte[] digest) throws IOException {
        long copied = Files.size(file);
        if (copied != size) {
            throw new IOException(file + " has " + copied + " bytes, the resource " + size);
        }
        if (!Arrays.equals(sha256(Files.readAllBytes(file)), digest)) {
            throw new IOException(file + " differs from the resource (SHA-256)");
        }
    }

    static byte[] sha256(byte[] bytes) {
        try {
            return MessageDigest.getInstance("SHA-256").digest(bytes);
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException("every Java platform provides SHA-256", e);
        }
    }

    /** {@link BesselkBind}'s class file with its name changed to {@code tolvane/bessel/BesselkJINI}. */
    static byte[] renamedBindingClass() {
        byte[] bytes;
        try (InputStream in = NativeLibraryLoader.class.getResourceAsStream("BesselkBind.class")) {
            if (in == null) {
                throw new IllegalStateException("BesselkBind.class is missing beside NativeLibraryLoader");
            }
            bytes = in.readAllBytes();
        } catch (IOException e) {
            throw new IllegalStateException("cannot read BesselkBind.class", e);
        }
        int replaced = 0;
        for (int i = 0; i + ALIAS_NAME.length <= bytes.length; ++i) {
            if (Arrays.equals(bytes, i, i + ALIAS_NAME.length, ALIAS_NAME, 0, ALIAS_NAME.length)) {
                System.arraycopy(JNI_CLASS_NAME, 0, bytes, i, JNI_CLASS_NAME.length);
                i += ALIAS_NAME.length - 1;
                ++replaced;
            }
        }
        if (replaced == 0) {
            throw new IllegalStateException("BesselkBind.class does not name its own class");
        }
        return bytes;
    }

    /** One attempt: a private class loader with the JNI class and handles of its three methods. */
    private static final class Binding {
        final MethodHandle besselk;
        private final MethodHandle load;
        private final MethodHandle loadLibrary;

        private Binding(Class<?> jniClass) throws ReflectiveOperationException {
            besselk = handle(jniClass, "besselk", double.class, double.class);
            load = handle(jniClass, "load", String.class);
            loadLibrary = handle(jniClass, "loadLibrary", String.class);
        }

        static Binding create() {
            byte[] bytes = renamedBindingClass();
            try {
                return new Binding(new BindingClassLoader().define(bytes));
            } catch (ReflectiveOperationException e) {
                throw new IllegalStateException("cannot bind the renamed BesselkBind class", e);
            }
        }

        private static MethodHandle handle(Class<?> owner, String name, Class<?>... parameters)
                throws ReflectiveOperationException {
            Method method = owner.getDeclaredMethod(name, parameters);
            method.setAccessible(true);
            return MethodHandles.lookup().unreflect(method);
        }

        /** Loads a library file; null on success, else why it failed. */
        String load(Path file) {
            return accepted(() -> {
                load.invokeExact(file.toString());
            });
        }

        /** {@code System.loadLibrary}; null on success, else why it failed. */
        String loadLibrary(String name) {
            return accepted(() -> {
                loadLibrary.invokeExact(name);
            });
        }

        private interface Loading {
            void run() throws Throwable;
        }

        /** Runs a loading step, then calls the native method once: null if both succeed. */
        private String accepted(Loading loading) {
            try {
                loading.run();
            } catch (UnsatisfiedLinkError e) {
                return e.getMessage();
            } catch (RuntimeException | Error e) {
                throw e;
            } catch (Throwable e) {
                throw new IllegalStateException(e);
            }
            double[] probe;
            try {
                probe = (double[]) besselk.invokeExact(0.5, 0.0);
            } catch (UnsatisfiedLinkError e) {
                return "loaded, but it does not define the native method"
                        + " Java_tolvane_bessel_BesselkJINI_besselk (" + e.getMessage() + ")";
            } catch (RuntimeException | Error e) {
                throw e;
            } catch (Throwable e) {
                throw new IllegalStateException(e);
            }
            if (probe == null || probe.length != 5) {
                return "loaded, but its native method returned "
                        + (probe == null ? "null" : probe.length + " elements") + ", not 5";
            }
            return null;
        }
    }

    /** Defines the renamed class; its parent is the boot loader, as the class uses only java.base. */
    private static final class BindingClassLoader extends ClassLoader {
        BindingClassLoader() {
            super("tolvane.bessel.native", null);
        }

        Class<?> define(byte[] bytes) {
            return defineClass("tolvane.bessel.BesselkJINI", bytes, 0, bytes.length);
        }
    }
}
