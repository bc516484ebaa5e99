package tolvane.bessel;

/**
 * The choice of {@link Backend} (this is the JDK 17 version; a multi-release jar holds another
 * for JDK 22 and later, which defaults to the foreign-function path): here always JNI.
 */
final class Backends {

    /** System property read on JDK 22 and later: {@code ffm} (the default) or {@code jni}. */
    static final String BACKEND_PROPERTY = "tolvane.bessel.backend";

    private Backends() {
    }

    /**
     * The backend that {@link Bessel} uses, its libraries loaded.
     *
     * @throws UnsatisfiedLinkError if they cannot be loaded (a later call tries again)
     */
    static Backend selected() {
        return named("jni");
    }

    /**
     * The backend of a name, {@code "jni"} or {@code "ffm"}, its libraries loaded.
     *
     * @throws UnsatisfiedLinkError if they cannot be loaded
     * @throws UnsupportedOperationException for {@code "ffm"}: the foreign-function path needs JDK 22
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
            default:
                throw new IllegalArgumentException("unknown backend " + name + " (jni or ffm)");
        }
    }
}
