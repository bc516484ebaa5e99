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
 * </pre>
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
        Path folder = NativeLibraryLoader.temporaryFolder();
        if (!Files.isDirectory(folder)) {
            return;
        }
        try (Stream<Path> files = Files.list(folder)) {
            for (Path file : (Iterable<Path>) files.sorted()::iterator) {
                System.out.println("COPY " + file.getFileName() + " "
                        + PosixFilePermissions.toString(Files.getPosixFilePermissions(file)));
            }
        }
    }
}
