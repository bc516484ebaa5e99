package tolvane.bessel;

import java.io.IOException;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.stream.Stream;

/**
 * The program {@link NativeLoaderTest} runs in JVMs of its own, each with the system properties
 * of one case. Prints one line per call: {@code RESULT <Re K0(0.5)>}, or
 * {@code UNSATISFIED <message>} (the message may span lines) or {@code OTHER <throwable>}; then
 * {@code COPY <name> <permissions>} for each file in the temporary folder.
 *
 * <pre>
 * LoaderProbe call                 one call of BesselkJINI.besselk
 * LoaderProbe retry LIBRARY        a call, then tolvane.bessel.library=LIBRARY and a second call
 * LoaderProbe loaders CLASSES      BesselkJINI.besselk in two new class loaders over CLASSES
 * LoaderProbe bessel               one call of Bessel.k (prints BESSEL &lt;Re K_0.5(2 + i)&gt;)
 * LoaderProbe bessel-retry C JNI   a call of Bessel.k, then the two library properties, a second
 *                                  and ENGINE &lt;backend&gt;
 * LoaderProbe bessel-loaders CLASSES  Bessel.k in two new class loaders over CLASSES
 * LoaderProbe hold                 BesselkJINI.besselk and Bessel.k, then READY, then waits
 * LoaderProbe runtime              BesselkJINI.besselk, Bessel.k twice, then RUNTIME &lt;BesselRuntime&gt;
 * </pre>
 * Copies in a folder of the temporary folder are listed as {@code COPY <folder>/<name> ...}.
 */
public final class LoaderProbe {

    private LoaderProbe() {
    }

    public static void main(String[] args) throws Exception {
        switch (args[0]) {
            case "call":
                call();
                break;
            case "retry":
                call();
                System.setProperty(BesselkJINI.LIBRARY_PROPERTY, args[1]);
                call();
                break;
            case "loaders":
                for (int i = 0; i < 2; ++i) {
                    callInNewLoader(Paths.get(args[1]).toUri().toURL());
                }
                break;
            case "bessel":
                callBessel();
                break;
            case "bessel-retry":
                callBessel();
                System.setProperty(JniBackend.C_LIBRARY_PROPERTY, args[1]);
                System.setProperty(JniBackend.JNI_LIBRARY_PROPERTY, args[2]);
                callBessel();
                System.out.println("ENGINE " + Bessel.backendName());
                break;
            case "bessel-loaders":
                for (int i = 0; i < 2; ++i) {
                    callBesselInNewLoader(Paths.get(args[1]).toUri().toURL());
                }
                break;
            case "runtime":
                call();
                callBessel();
                callBessel();
                System.out.println("RUNTIME " + BesselRuntime.current());
                break;
            case "hold":
                call();
                callBessel();
                System.out.println("READY");
                System.out.flush();
                Thread.sleep(Long.MAX_VALUE);
                break;
            default:
                throw new IllegalArgumentException(args[0]);
        }
        listCopies();
    }

    private static void call() {
        try {
            System.out.println("RESULT " + BesselkJINI.besselk(0.5, 0.0)[0]);
        } catch (UnsatisfiedLinkError e) {
            System.out.println("UNSATISFIED " + e.getMessage());
        } catch (Throwable e) {
            System.out.println("OTHER " + e);
        }
    }

    private static void callBessel() {
        try {
            System.out.println("BESSEL " + Bessel.k(0.5, Complex.of(2.0, 1.0)).re());
        } catch (UnsatisfiedLinkError e) {
            System.out.println("UNSATISFIED " + e.getMessage());
        } catch (Throwable e) {
            System.out.println("OTHER " + e);
        }
    }

    private static void callBesselInNewLoader(URL classes) throws ReflectiveOperationException, IOException {
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes},
                ClassLoader.getPlatformClassLoader())) {
            Class<?> bessel = Class.forName("tolvane.bessel.Bessel", true, loader);
            Class<?> complex = Class.forName("tolvane.bessel.Complex", true, loader);
            if (bessel == Bessel.class) {
                throw new IllegalStateException("the new loader did not define its own class");
            }
            Object z = complex.getMethod("of", double.class, double.class).invoke(null, 2.0, 1.0);
            try {
                Object value = bessel.getMethod("k", double.class, complex).invoke(null, 0.5, z);
                System.out.println("BESSEL " + complex.getMethod("re").invoke(value));
            } catch (InvocationTargetException e) {
                System.out.println("OTHER " + e.getCause());
            }
        }
    }

    private static void callInNewLoader(URL classes) throws ReflectiveOperationException, IOException {
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes},
                ClassLoader.getPlatformClassLoader())) {
            Class<?> binding = Class.forName("tolvane.bessel.BesselkJINI", true, loader);
            if (binding == BesselkJINI.class) {
                throw new IllegalStateException("the new loader did not define its own class");
            }
            Method besselk = binding.getMethod("besselk", double.class, double.class);
            try {
                System.out.println("RESULT " + ((double[]) besselk.invoke(null, 0.5, 0.0))[0]);
            } catch (InvocationTargetException e) {
                System.out.println("OTHER " + e.getCause());
            }
        }
    }

    private static void listCopies() throws IOException {
        Path folder = NativeLoader.temporaryFolder();
        if (!Files.isDirectory(folder)) {
            return;
        }
        try (Stream<Path> files = Files.list(folder)) {
            for (Path file : (Iterable<Path>) files.sorted()::iterator) {
                System.out.println("COPY " + file.getFileName() + " "
                        + PosixFilePermissions.toString(Files.getPosixFilePermissions(file)));
                if (Files.isDirectory(file)) {
                    try (Stream<Path> inner = Files.list(file)) {
                        for (Path copy : (Iterable<Path>) inner.sorted()::iterator) {
                            System.out.println("COPY " + file.getFileName() + "/" + copy.getFileName() + " "
                                    + PosixFilePermissions.toString(Files.getPosixFilePermissions(copy)));
                        }
                    }
                }
            }
        }
    }
}
