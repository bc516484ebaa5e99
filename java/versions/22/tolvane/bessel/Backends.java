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

    /** The backend that {@link Bessel} uses. */
    static Backend selected() {
        return named(System.getProperty(BACKEND_PROPERTY, "ffm"));
    }

    /**
     * The backend of a name, {@code "jni"} or {@code "ffm"}.
     *
     * @throws IllegalArgumentException for another name
     */
    static Backend named(String name) {
        switch (name) {
            case "jni":
                return JniBackend.INSTANCE;
            case "ffm":
                return ForeignBackend.INSTANCE;
            default:
                throw new IllegalArgumentException("unknown backend " + name + " (jni or ffm)");
        }
    }
}
