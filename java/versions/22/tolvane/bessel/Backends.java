package tolvane.bessel;

import java.util.List;

/**
 * The choice of {@link Backend} on JDK 22 and later (the multi-release jar's version of this
 * class): the candidates in the order they are tried ({@link Candidate#select}), the
 * foreign-function path first.
 */
final class Backends {

    /**
     * System property: the name of the backend to use, and no other: {@code ffm} (JDK 22 and
     * later), {@code jni} or {@code wasm} (the JVM engine).
     */
    static final String BACKEND_PROPERTY = "tolvane.bessel.backend";

    /**
     * Native first; the JVM engine last, where no native path loads ({@link WasmBackend#standIn}).
     */
    private static final List<Candidate> CANDIDATES = List.of(
            new Candidate("ffm", Backends::foreignFunctionPath),
            new Candidate("jni", JniBackend::load),
            new Candidate("wasm", WasmBackend::standIn));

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
