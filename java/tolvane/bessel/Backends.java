package tolvane.bessel;

import java.lang.System.Logger.Level;
import java.util.List;

/**
 * The choice of {@link Backend} (this is the JDK 17 version; a multi-release jar holds another
 * for JDK 22 and later, which puts the foreign-function path first): the candidates in the order
 * they are tried ({@link Candidate#select}).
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

    private static boolean multiReleaseLost;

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
     * @throws UnsupportedOperationException for {@code "ffm"}: the foreign-function path needs JDK 22
     * @throws IllegalArgumentException for another name
     */
    static Backend named(String name) {
        return Candidate.named(CANDIDATES, name);
    }

    /**
     * The foreign-function path is in the JDK 22 classes of the multi-release jar: a JDK 22 JVM
     * that runs this class has not seen them, because the jar lost {@code Multi-Release: true}
     * (a shaded jar, by default) or the classes run from a folder. Said once, at WARNING.
     */
    private static Backend foreignFunctionPath() {
        int feature = Runtime.version().feature();
        if (feature < 22) {
            throw new UnsupportedOperationException("the foreign-function path needs JDK 22 or later (running "
                    + System.getProperty("java.version") + ")");
        }
        String reason = "the foreign-function path is not used on JDK " + feature
                + ": the JDK 22 classes of tolvane.bessel (META-INF/versions/22) are not seen, as the jar"
                + " or folder it runs from is not multi-release (a shaded jar loses 'Multi-Release: true'"
                + " unless its manifest keeps it: see docs/loading.md); using JNI";
        synchronized (Backends.class) {
            if (!multiReleaseLost) {
                multiReleaseLost = true;
                Candidate.LOG.log(Level.WARNING, reason);
            }
        }
        throw new UnsupportedOperationException(reason);
    }
}
