package tolvane.bessel;

import java.io.IOException;
import java.io.InputStream;
import java.util.List;
import java.util.Properties;

/**
 * Which engine computes the functions of {@link Bessel} in this JVM, from which library files,
 * and the version of this library.
 *
 * <p>The engine is chosen on first use, native first: on JDK 22 and later the foreign-function
 * path ({@code java.lang.foreign} downcalls into {@code libtolvane_bessel}), else JNI (the glue
 * {@code libtolvane_bessel_jni} over the same C library). Both give the same bits. The system
 * property {@code tolvane.bessel.backend} ({@code ffm}, {@code jni}) names one, and then only it is
 * tried. The choice is logged once through {@link System.Logger} ({@code tolvane.bessel}) at
 * {@code DEBUG}; a jar that lost {@code Multi-Release: true} (a shaded jar) on JDK 22 or later is
 * reported once at {@code WARNING}, and so is missing native access.
 *
 * <pre>{@code
 * BesselRuntime runtime = BesselRuntime.current();
 * System.out.println(runtime);  // tolvane.bessel 1.0.0, engine FOREIGN_FUNCTION, libraries [...]
 * }</pre>
 */
public final class BesselRuntime {

    /** The engines. */
    public enum Engine {
        /** Native code through JNI ({@code libtolvane_bessel_jni} over {@code libtolvane_bessel}). */
        JNI("jni"),
        /** Native code through {@code java.lang.foreign} downcalls (JDK 22 and later). */
        FOREIGN_FUNCTION("ffm"),
        /** The same C++ compiled for the JVM: no native code. */
        JVM("wasm");

        private final String backend;

        Engine(String backend) {
            this.backend = backend;
        }

        /**
         * The name of the engine in the system property {@code tolvane.bessel.backend}.
         *
         * @return {@code "jni"}, {@code "ffm"} or {@code "wasm"}
         */
        public String propertyValue() {
            return backend;
        }

        static Engine of(String backend) {
            for (Engine engine : values()) {
                if (engine.backend.equals(backend)) {
                    return engine;
                }
            }
            throw new IllegalStateException("unknown backend " + backend);
        }
    }

    private static final String VERSION = readVersion();

    private final Engine engine;
    private final List<String> libraries;

    private BesselRuntime(Engine engine, List<String> libraries) {
        this.engine = engine;
        this.libraries = List.copyOf(libraries);
    }

    /**
     * The engine of {@link Bessel}, loaded if it is not yet.
     *
     * @return the engine in use and its library files
     * @throws UnsatisfiedLinkError if no engine can be loaded, as the methods of {@link Bessel}
     *     throw (a later call tries again)
     */
    public static BesselRuntime current() {
        Backend backend = Backends.selected();
        return new BesselRuntime(Engine.of(backend.name()), backend.libraries());
    }

    /**
     * The version of this library, as built into it (also in a shaded jar, which loses the
     * manifest's {@code Implementation-Version}); loads nothing.
     *
     * @return the version, for example {@code "1.0.0"}
     */
    public static String version() {
        return VERSION;
    }

    /**
     * The engine in use.
     *
     * @return the engine
     */
    public Engine engine() {
        return engine;
    }

    /**
     * The native library files the engine uses, absolute paths (a copy of a bundled library is
     * in a private folder of the temporary folder); a library found by the system's search by
     * name is listed by its name; empty for {@link Engine#JVM}.
     *
     * @return the files, in load order
     */
    public List<String> libraries() {
        return libraries;
    }

    /** {@code tolvane.bessel <version>, engine <engine>, libraries [<files>]}. */
    @Override
    public String toString() {
        return "tolvane.bessel " + VERSION + ", engine " + engine + ", libraries " + libraries;
    }

    private static String readVersion() {
        Properties properties = new Properties();
        try (InputStream in = BesselRuntime.class.getResourceAsStream("version.properties")) {
            if (in == null) {
                throw new IllegalStateException("tolvane/bessel/version.properties is missing from the jar");
            }
            properties.load(in);
        } catch (IOException e) {
            throw new IllegalStateException("cannot read tolvane/bessel/version.properties", e);
        }
        return properties.getProperty("version");
    }
}
