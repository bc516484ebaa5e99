package tolvane.bessel;

import java.util.List;

/**
 * The choice of {@link Backend} on JDK 22 and later (the multi-release jar's version of this
 * class): the candidates in the order they are tried ({@link Candidate#select}), the
 * foreign-function path first.
 */
final class Backends {

    /** System property: the name of the backend to use, and no other. */
    static final String BACKEND_PROPERTY = "tolvane.bessel.backend";

    /**
     * Native first; the JVM engine joins as the last entry, a {@code Supplier} of the loaded
     * backend that throws {@link UnsatisfiedLinkError} where it cannot be loaded, for example
     * {@code new Candidate("wasm", WasmBackend::load)}.
     */
    private static final List<Candidate> CANDIDATES = List.of(
            new Candidate("ffm", Backends::foreignFunctionPath),
            new Candidate("jni", JniBackend::load));

    private static Backend selected;

    private Backends() {
    }

    /**
     * The backend that {@link Bessel} uses, its libraries loaded.
     *
     * @throws UnsatisfiedLinkError if none can be loaded (a later call tries again)
     */
    static synchronized Backend selected() {
        if (selected == null) {
            selected = Candidate.select(CANDIDATES);
        }
        return selected;
    }

    /**
     * The backend of a name, {@code "jni"} or {@code "ffm"}, its libraries loaded.
     *
     * @throws UnsatisfiedLinkError if they cannot be loaded
     * @throws IllegalArgumentException for another name
     */
    static Backend named(String name) {
        return Candidate.named(CANDIDATES, name);
    }

    /**
     * The foreign-function path, its library found first: a library that cannot be found throws
     * from {@link ForeignBackend.Library#find} (and is tried again on the next call), not from
     * the initialiser of {@link ForeignBackend}, which would leave the class unusable.
     */
    private static Backend foreignFunctionPath() {
        ForeignBackend.Library.find();
        return ForeignBackend.INSTANCE;
    }
}
