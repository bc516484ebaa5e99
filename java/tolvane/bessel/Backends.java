package tolvane.bessel;

/**
 * The choice of {@link Backend} (this is the JDK 17 version; a multi-release jar holds another
 * for JDK 22 and later, which defaults to the foreign-function path): here JNI, or the JVM engine
 * when the system property {@value #BACKEND_PROPERTY} is {@code wasm} or no native library loads.
 */
final class Backends {

    /**
     * System property: {@code wasm} (the JVM engine) on every JDK; on JDK 22 and later also
     * {@code ffm} (the default) or {@code jni}.
     */
    static final String BACKEND_PROPERTY = "tolvane.bessel.backend";

    private Backends() {
    }

    /**
     * The backend that {@link Bessel} uses, its libraries loaded: where they cannot be loaded,
     * the JVM engine ({@link WasmBackend#insteadOfNative}).
     *
     * @throws UnsatisfiedLinkError if they cannot be loaded and the JVM engine may not stand in
     *     (a later call tries again)
     */
    static Backend selected() {
        String name = System.getProperty(BACKEND_PROPERTY);
        if ("wasm".equals(name)) {
            return named("wasm");
        }
        try {
            return named("jni");
        } catch (UnsatisfiedLinkError | IllegalCallerException e) {
            if (name != null) {
                throw e;
            }
            return WasmBackend.insteadOfNative(e);
        }
    }

    /**
     * The backend of a name, {@code "jni"}, {@code "ffm"} or {@code "wasm"}, its libraries loaded.
     *
     * @throws UnsatisfiedLinkError if they cannot be loaded
     * @throws UnsupportedOperationException for {@code "ffm"}: the foreign-function path needs JDK 22
     * @throws UnsupportedOperationException for {@code "wasm"} in a jar built without the JVM engine
     * @throws IllegalArgumentException for another name
     */
    static Backend named(String name) {
        switch (name) {
            case "jni":
                NativeLibraries.loadJni();
                return JniBackend.INSTANCE;
            case "ffm":
                throw new UnsupportedOperationException(
                        "the foreign-function path needs JDK 22 or later (running "
                        + System.getProperty("java.version") + ")");
            case "wasm":
                return WasmBackend.load();
            default:
                throw new IllegalArgumentException("unknown backend " + name + " (jni, ffm or wasm)");
        }
    }
}
