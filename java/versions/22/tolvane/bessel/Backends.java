package tolvane.bessel;

/**
 * The choice of {@link Backend} on JDK 22 and later (the multi-release jar's version of this
 * class): the foreign-function path unless the system property {@value #BACKEND_PROPERTY} names
 * {@code jni} or {@code wasm}; the JVM engine too when no native library loads.
 */
final class Backends {

    /** System property: {@code ffm} (the default), {@code jni} or {@code wasm} (the JVM engine). */
    static final String BACKEND_PROPERTY = "tolvane.bessel.backend";

    private Backends() {
    }

    /**
     * The backend that {@link Bessel} uses, its libraries loaded.
     *
     * @throws UnsatisfiedLinkError if they cannot be loaded and the JVM engine may not stand in
     *     ({@link WasmBackend#insteadOfNative}; a later call tries again)
     */
    static Backend selected() {
        String name = System.getProperty(BACKEND_PROPERTY);
        if (name != null) {
            return named(name);
        }
        try {
            return named("ffm");
        } catch (UnsatisfiedLinkError | IllegalCallerException e) {
            return WasmBackend.insteadOfNative(e);
        }
    }

    /**
     * The backend of a name, {@code "jni"}, {@code "ffm"} or {@code "wasm"}, its libraries loaded.
     *
     * @throws UnsatisfiedLinkError if they cannot be loaded
     * @throws UnsupportedOperationException for {@code "wasm"} in a jar built without the JVM engine
     * @throws IllegalArgumentException for another name
     */
    static Backend named(String name) {
        switch (name) {
            case "jni":
                NativeLibraries.loadJni();
                return JniBackend.INSTANCE;
            case "ffm":
                ForeignBackend.Library.find();
                return ForeignBackend.INSTANCE;
            case "wasm":
                return WasmBackend.load();
            default:
                throw new IllegalArgumentException("unknown backend " + name + " (jni, ffm or wasm)");
        }
    }
}
