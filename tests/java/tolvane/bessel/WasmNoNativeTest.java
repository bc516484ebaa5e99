package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipOutputStream;

import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * JVMs where no native path can be loaded compute through the JVM engine of the packaged jar,
 * with the same bits as the engine in this JVM, and say so once at INFO: a copy of the jar with
 * its natives removed, on JDK 17 and on JDK 25; the whole jar on JDK 25 with native access denied;
 * the whole jar with a temporary folder that cannot hold executables. A property that names a
 * native library still fails loudly. Runs on the packaged jar (failsafe, {@code besselk.jar}).
 */
class WasmNoNativeTest {

    static final String ANNOUNCEMENT = "tolvane.bessel uses the wasm engine";

    static Path jar;
    static Path testClasses;
    static Path jdk25;
    static List<String> expected;

    @TempDir
    static Path work;

    static Path withoutNatives;

    @BeforeAll
    static void jars() throws IOException {
        String jarProperty = System.getProperty("besselk.jar");
        assumeTrue(jarProperty != null, "runs on the packaged jar (failsafe sets besselk.jar)");
        jar = Paths.get(jarProperty);
        testClasses = Paths.get(System.getProperty("besselk.testClasses"));
        jdk25 = Paths.get(System.getProperty("besselk.jdk25"));
        withoutNatives = work.resolve("besselk-no-natives.jar");
        int removed = 0;
        try (ZipFile in = new ZipFile(jar.toFile());
                OutputStream file = Files.newOutputStream(withoutNatives);
                ZipOutputStream out = new ZipOutputStream(file)) {
            for (Enumeration<? extends ZipEntry> e = in.entries(); e.hasMoreElements();) {
                ZipEntry entry = e.nextElement();
                if (entry.getName().startsWith("tolvane/bessel/native/")) {
                    ++removed;
                    continue;
                }
                out.putNextEntry(new ZipEntry(entry.getName()));
                try (InputStream data = in.getInputStream(entry)) {
                    data.transferTo(out);
                }
                out.closeEntry();
            }
        }
        assertTrue(removed >= 4, "native entries removed: " + removed);
        // What the engine gives in this JVM (the failsafe run selects it by property).
        expected = new ArrayList<>();
        Backend wasm = Backends.named("wasm");
        for (BesselFunction f : BesselFunction.values()) {
            expected.add(WasmProbe.line(f, wasm.value(f, f.hasOrder() ? WasmProbe.ORDER : 0.0,
                    Scaling.UNSCALED, WasmProbe.Z.re(), WasmProbe.Z.im())));
        }
    }

    record Run(String stdout, String stderr) {
    }

    static Run probe(Path javaExecutable, List<String> prefix, List<String> options, Path classPathJar)
            throws IOException, InterruptedException {
        List<String> command = new ArrayList<>(prefix);
        command.add(javaExecutable.toString());
        command.addAll(options);
        command.addAll(List.of("-cp", classPathJar + java.io.File.pathSeparator + testClasses,
                "tolvane.bessel.WasmProbe"));
        Path err = work.resolve("stderr-" + System.nanoTime() + ".txt");
        Process process = new ProcessBuilder(command).redirectError(err.toFile()).start();
        String out;
        try (InputStream in = process.getInputStream()) {
            out = new String(in.readAllBytes(), StandardCharsets.UTF_8);
        }
        assertTrue(process.waitFor(120, TimeUnit.SECONDS), "the probe JVM did not finish");
        String stderr = Files.readString(err);
        assertEquals(0, process.exitValue(), "probe exit status; output:\n" + out + stderr);
        return new Run(out, stderr);
    }

    static Path java17() {
        return Paths.get(System.getProperty("java.home"), "bin", "java");
    }

    static void computesThroughTheEngine(Run run, String why) {
        String[] lines = run.stdout().split("\n");
        assertEquals("BACKEND wasm", lines[0], why + ":\n" + run.stdout() + run.stderr());
        List<String> values = new ArrayList<>();
        String k0k1 = null;
        String legacy = null;
        for (String line : lines) {
            if (line.startsWith("VALUE ")) {
                values.add(line);
            } else if (line.startsWith("K0K1 ")) {
                k0k1 = line;
            } else if (line.startsWith("LEGACY ")) {
                legacy = line;
            }
        }
        assertEquals(expected, values, why);
        assertTrue(k0k1 != null && k0k1.endsWith(" 0"), why + ": " + k0k1);
        // The legacy entry falls back to the same engine: the pair of the batch, bit for bit.
        assertEquals(k0k1.substring("K0K1 ".length()),
                legacy == null ? null : legacy.substring("LEGACY ".length()), why + ": " + run.stdout());
        assertTrue(run.stderr().contains("tolvane.bessel.BesselkJINI computes through the JVM engine"),
                why + ": the legacy entry's announcement:\n" + run.stderr());
        int announcements = run.stderr().split(ANNOUNCEMENT, -1).length - 1;
        assertEquals(1, announcements, why + ": the announcement, once, on stderr:\n" + run.stderr());
    }

    @Test
    void aJarWithoutNativesComputesOnJdk17AndJdk25() throws Exception {
        computesThroughTheEngine(probe(java17(), List.of(), List.of(), withoutNatives), "JDK 17, no natives");
        computesThroughTheEngine(probe(jdk25.resolve("bin/java"), List.of(), List.of(), withoutNatives),
                "JDK 25, no natives");
    }

    @Test
    void deniedNativeAccessComputesOnJdk25() throws Exception {
        Run run = probe(jdk25.resolve("bin/java"), List.of(), List.of("--illegal-native-access=deny"), jar);
        computesThroughTheEngine(run, "JDK 25, native access denied");
        assertTrue(run.stderr().contains("IllegalCallerException") || run.stderr().contains("native access"),
                "the reason is named:\n" + run.stderr());
    }

    @Test
    void aTemporaryFolderWithoutExecComputesThroughTheEngine() throws Exception {
        Path tmp = work.resolve("noexec");
        Files.createDirectories(tmp);
        // unshare -r maps this user to root in a new user namespace, -m gives it its own mounts.
        List<String> prefix = List.of("unshare", "-rm", "sh", "-c",
                "mount -t tmpfs -o noexec tmpfs \"$0\" && exec \"$@\"", tmp.toString());
        Run run = probe(java17(), prefix, List.of("-Dtolvane.bessel.tmpdir=" + tmp), jar);
        computesThroughTheEngine(run, "JDK 17, noexec temporary folder");
    }

    @Test
    void aPropertyNamingANativeLibraryStillFails() throws Exception {
        Run run = probe(java17(), List.of(), List.of("-Dtolvane.bessel.c.library=/nonexistent/libx.so",
                "-Dtolvane.bessel.jni.library=/nonexistent/liby.so"), withoutNatives);
        assertTrue(run.stdout().contains("FAILED java.lang.UnsatisfiedLinkError"), run.stdout());
        assertTrue(!run.stderr().contains(ANNOUNCEMENT), run.stderr());
    }
}
