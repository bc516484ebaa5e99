package tolvane.bessel;

/**
 * The choice of {@link Backend} on JDK 22 and later (the multi-release jar's version of this
 * class): the foreign-function path unless the system property {@value #BACKEND_PROPERTY} is
 * {@code jni}.
 */
final class Backends {

    /** System property: {@code ffm} (the default) or {@code jni}. */
    static final String BACKEND_PROPERTY = "tolvane.bessel.backend";

    private Backends() {
    }

    /**
     * The backend that {@link Bessel} uses, its libraries loaded.
     *
     * @throws UnsatisfiedLinkError if they cannot be loaded (a later call tries again)
     */
    static Backend selected() {
        return named(System.getProperty(BACKEND_PROPERTY, "ffm"));
    }

    /**
     * The backend of a name, {@code "jni"} or {@code "ffm"}, its libraries loaded.
     *
     * @throws UnsatisfiedLinkError if they cannot be loaded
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
            default:
                throw new IllegalArgumentException("unknown backend " + name + " (jni or ffm)");
        }
    }
}
