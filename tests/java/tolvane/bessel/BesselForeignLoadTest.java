package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The foreign-function path's loading in a JVM of its own on the packaged multi-release jar
 * (JDK 22 and later): a library that cannot be found fails the call with the places tried, and
 * the next call, the property now naming the library, computes through that path (the failure
 * did not leave its classes unusable).
 */
class BesselForeignLoadTest {

    @TempDir
    Path work;

    @Test
    void failedLoadIsRetriedByTheNextCall() throws Exception {
        String jar = System.getProperty("besselk.jar");
        assumeTrue(jar != null && Runtime.version().feature() >= 22,
                "needs the packaged multi-release jar on JDK 22 or later (the JDK 25 run)");
        String folder = "tolvane/bessel/native/" + Platform.current() + "/";
        Path c = Paths.get(System.getProperty("besselk.classes", ""), folder + System.mapLibraryName("tolvane_bessel"));
        Path glue = c.resolveSibling(System.mapLibraryName("tolvane_bessel_jni"));
        Path missing = work.resolve("missing.so");
        List<String> command = List.of(Paths.get(System.getProperty("java.home"), "bin", "java").toString(),
                "--enable-native-access=ALL-UNNAMED", "-Dtolvane.bessel.tmpdir=" + work,
                "-Dtolvane.bessel.c.library=" + missing,
                "-cp", jar + java.io.File.pathSeparator + System.getProperty("besselk.testClasses"),
                "tolvane.bessel.LoaderProbe", "bessel-retry", c.toString(), glue.toString());
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        String output;
        try (InputStream in = process.getInputStream()) {
            output = new String(in.readAllBytes(), StandardCharsets.UTF_8);
        }
        assertTrue(process.waitFor(60, TimeUnit.SECONDS), output);
        assertEquals(0, process.exitValue(), output);
        assertTrue(output.startsWith("UNSATISFIED cannot load the native libraries of tolvane.bessel.Bessel;"
                + " tried, in this order:\n  1. system property tolvane.bessel.c.library=" + missing), output);
        assertTrue(output.contains("\nBESSEL 0.03771759290947044\nENGINE ffm\n"), output);
    }
}
