package tolvane.bessel;

import java.lang.System.Logger.Level;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Supplier;

/**
 * One engine that {@link Backends} may choose, and the choice itself: the candidates are tried in
 * their order and the first that loads is used; a later one is used only when the earlier ones
 * cannot be loaded here (no library for this platform, native access denied, a temporary folder
 * that cannot hold libraries), which is announced once at INFO with the reasons. The system
 * property {@value Backends#BACKEND_PROPERTY} names one candidate: then only it is tried, and its
 * failure is thrown.
 */
final class Candidate {

    static final System.Logger LOG = System.getLogger("tolvane.bessel");

    final String name;
    private final Supplier<? extends Backend> loader;

    /**
     * @param name the backend's name
     * @param loader loads the engine; throws {@link UnsupportedOperationException} where it
     *     cannot exist on this JVM, {@link UnsatisfiedLinkError} (or {@link IllegalCallerException}
     *     where native access is denied) where it cannot be loaded
     */
    Candidate(String name, Supplier<? extends Backend> loader) {
        this.name = name;
        this.loader = loader;
    }

    /** The first candidate that loads, or the named one; logged once at DEBUG. */
    static Backend select(List<Candidate> candidates) {
        NativeAccess.reportIfDisabled();
        String named = System.getProperty(Backends.BACKEND_PROPERTY);
        if (named != null) {
            return loaded(named(candidates, named), List.of());
        }
        List<String> reasons = new ArrayList<>();
        List<RuntimeException> unsupported = new ArrayList<>();
        Throwable first = null;
        for (Candidate candidate : candidates) {
            try {
                return loaded(candidate.loader.get(), reasons);
            } catch (UnsupportedOperationException e) {
                unsupported.add(e);  // cannot exist on this JVM: not a failure to announce
            } catch (UnsatisfiedLinkError | IllegalCallerException e) {
                reasons.add(candidate.name + ": " + e.getMessage());
                if (first == null) {
                    first = e;
                } else {
                    first.addSuppressed(e);
                }
            }
        }
        if (first instanceof UnsatisfiedLinkError) {
            throw (UnsatisfiedLinkError) first;
        }
        if (first != null) {
            throw (IllegalCallerException) first;
        }
        throw unsupported.get(0);
    }

    /** The candidate of a name, loaded; the failure is the caller's. */
    static Backend named(List<Candidate> candidates, String name) {
        List<String> names = new ArrayList<>();
        for (Candidate candidate : candidates) {
            if (candidate.name.equals(name)) {
                return candidate.loader.get();
            }
            names.add(candidate.name);
        }
        throw new IllegalArgumentException("unknown backend " + name + " (system property "
                + Backends.BACKEND_PROPERTY + "; known: " + String.join(", ", names) + ")");
    }

    private static Backend loaded(Backend backend, List<String> reasons) {
        if (!reasons.isEmpty()) {
            LOG.log(Level.INFO, "tolvane.bessel uses the " + backend.name() + " engine: "
                    + String.join("; ", reasons));
        }
        LOG.log(Level.DEBUG, () -> "tolvane.bessel " + BesselRuntime.version() + ": engine "
                + backend.name() + ", libraries " + backend.libraries());
        return backend;
    }
}
