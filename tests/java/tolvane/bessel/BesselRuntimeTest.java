package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import org.junit.jupiter.api.Test;

/**
 * What {@link BesselRuntime} reports is what runs: the engine the build expects of this run, the
 * library files this process has mapped, and the version of the build.
 */
class BesselRuntimeTest {

    @Test
    void reportsTheEngineAndTheLibraryFilesThisProcessMapped() throws IOException {
        BesselRuntime runtime = BesselRuntime.current();
        String expected = System.getProperty("tolvane.bessel.expectedBackend");
        if (expected != null) {
            assertEquals(expected, runtime.engine().propertyValue(), runtime.toString());
        }
        assertEquals(Bessel.backendName(), runtime.engine().propertyValue());
        assertFalse(runtime.libraries().isEmpty(), runtime.toString());
        String maps = Files.readString(Paths.get("/proc/self/maps"));
        for (String library : runtime.libraries()) {
            Path file = Paths.get(library);
            assertTrue(file.isAbsolute() && Files.isRegularFile(file), library);
            assertTrue(maps.contains(library), library + " is not mapped into this process");
        }
        assertTrue(runtime.libraries().get(0).endsWith(System.mapLibraryName("tolvane_bessel")),
                runtime.toString());
    }

    @Test
    void versionIsTheBuildsAndNeedsNoLoading() {
        // The jar's version, from the resource Maven filled in (a shaded jar loses the manifest).
        String version = BesselRuntime.version();
        assertTrue(version.matches("[0-9]+\\.[0-9]+\\.[0-9]+(-[A-Za-z0-9.]+)?"), version);
        String implementation = BesselRuntime.class.getPackage().getImplementationVersion();
        if (implementation != null) {  // set in the packaged jar, not in the class folder
            assertEquals(implementation, version);
        }
    }
}
