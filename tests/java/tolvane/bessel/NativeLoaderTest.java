package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * The loader through real JVMs: each case starts {@link LoaderProbe} with its own system
 * properties (and, for the noexec and read-only temporary folders, in a mount namespace of its
 * own) and checks which place was used, the failure message, the private copy and its removal at
 * exit.
 */
class NativeLoaderTest {

    /** K0(0.5) as the library computes it (mpmath: 0.92441907122766586178). */
    private static final String K0_HALF = "RESULT 0.9244190712276656";

    private static final Path CLASSES = Paths.get(System.getProperty("besselk.classes"));
    private static final Path TEST_CLASSES = Paths.get(System.getProperty("besselk.testClasses"));
    private static final String HOST = Platform.current();
    private static final String FILE_NAME = System.mapLibraryName("besselk");
    /** The host's bundled library, as Maven copied it into the class folder. */
    private static final Path HOST_LIBRARY =
            CLASSES.resolve(NativeLoader.RESOURCE_ROOT + HOST + "/" + FILE_NAME);

    @TempDir
    Path work;

    /** What a probe JVM printed, and the temporary folder it was given. */
    private static final class Probe {
        final String output;
        final Path tmp;

        Probe(String output, Path tmp) {
            this.output = output;
            this.tmp = tmp;
        }

        List<String> copies() {
            return output.lines().filter(line -> line.startsWith("COPY ")).collect(Collectors.toList());
        }

        /** Files left in the temporary folder after the JVM has exited. */
        List<String> leftOver() throws IOException {
            if (!Files.isDirectory(tmp)) {
                return List.of();
            }
            try (Stream<Path> files = Files.list(tmp)) {
                return files.map(file -> file.getFileName().toString()).collect(Collectors.toList());
            }
        }
    }

    /**
     * Runs LoaderProbe in a new JVM with the temporary folder {@code work/tmp} (made first unless
     * {@code mountOptions} is given: then a tmpfs with those options is mounted there in a mount
     * namespace of the probe's own).
     */
    private Probe probe(Path directory, String mountOptions, List<String> jvmOptions, String... args)
            throws IOException, InterruptedException {
        Path tmp = work.resolve("tmp");
        Files.createDirectories(tmp);
        List<String> command = new ArrayList<>();
        if (mountOptions != null) {
            // unshare -r maps this user to root in a new user namespace, -m gives it its own mounts.
            command.addAll(List.of("unshare", "-rm", "sh", "-c",
                    "mount -t tmpfs -o " + mountOptions + " tmpfs \"$0\" && exec \"$@\"", tmp.toString()));
        }
        command.add(Paths.get(System.getProperty("java.home"), "bin", "java").toString());
        command.add("-Dtolvane.bessel.tmpdir=" + tmp);
        command.addAll(jvmOptions);
        command.addAll(List.of("-cp", CLASSES + java.io.File.pathSeparator + TEST_CLASSES,
                "tolvane.bessel.LoaderProbe"));
        command.addAll(Arrays.asList(args));
        Process process = new ProcessBuilder(command).directory(directory.toFile())
                .redirectErrorStream(true).start();
        String output;
        try (InputStream in = process.getInputStream()) {
            output = new String(in.readAllBytes(), StandardCharsets.UTF_8);
        }
        assertTrue(process.waitFor(60, TimeUnit.SECONDS), "the probe JVM did not finish");
        assertEquals(0, process.exitValue(), "probe exit status; output:\n" + output);
        return new Probe(output, tmp);
    }

    private Probe probe(List<String> jvmOptions, String... args) throws IOException, InterruptedException {
        return probe(work, null, jvmOptions, args);
    }

    private static void assertContains(String output, String... parts) {
        for (String part : parts) {
            assertTrue(output.contains(part), "output lacks '" + part + "':\n" + output);
        }
    }

    @Test
    void bundledLibraryIsCopiedPrivatelyAndRemovedAtExit() throws Exception {
        Probe p = probe(List.of(), "call");
        assertContains(p.output, K0_HALF);
        List<String> copies = p.copies();
        assertEquals(3, copies.size(), p.output);
        Matcher folder = Pattern.compile("COPY (besselk-[0-9]+) rwx------").matcher(copies.get(0));
        assertTrue(folder.matches(), copies.get(0));
        assertEquals("COPY " + folder.group(1) + "/" + FILE_NAME + " rw-------", copies.get(1));
        assertEquals("COPY " + folder.group(1) + ".lock rw-------", copies.get(2), "its lock beside it");
        assertEquals(List.of(), p.leftOver(), "the copy, its folder and lock are deleted at exit");
    }

    @Test
    void propertyNamesTheLibraryAbsoluteOrRelative() throws Exception {
        Probe absolute = probe(List.of("-Dtolvane.bessel.library=" + HOST_LIBRARY), "call");
        assertContains(absolute.output, K0_HALF);
        assertEquals(List.of(), absolute.copies(), "the named file is loaded where it is");

        Path folder = HOST_LIBRARY.getParent();
        Probe relative = probe(folder, null, List.of("-Dtolvane.bessel.library=" + FILE_NAME), "call");
        assertContains(relative.output, K0_HALF);
        assertEquals(List.of(), relative.copies());
    }

    @Test
    void propertyFailuresSayWhyAndTryNothingElse() throws Exception {
        // Longer than an ELF header, so that the loader reads and rejects the header.
        Path text = Files.writeString(work.resolve("not-a-library.so"), "not a shared library\n".repeat(10));
        // A real shared library without the native method: the C library's maths part.
        Path otherLibrary = Stream.of("/lib/x86_64-linux-gnu/libm.so.6", "/lib/aarch64-linux-gnu/libm.so.6")
                .map(Paths::get).filter(Files::isRegularFile).findFirst().orElseThrow();
        String[][] cases = {
            {work.resolve("missing.so").toString(), "does not exist"},
            {work.toString(), "is not a regular file"},
            {text.toString(), "invalid ELF header"},
            {otherLibrary.toString(), "loaded, but it does not define the native method"
                    + " Java_tolvane_bessel_BesselkJINI_besselk"},
        };
        for (String[] c : cases) {
            Probe p = probe(List.of("-Dtolvane.bessel.library=" + c[0]), "call");
            assertContains(p.output,
                    "UNSATISFIED cannot load the native library besselk of tolvane.bessel.BesselkJINI;"
                            + " tried, in this order:\n  1. system property tolvane.bessel.library=" + c[0],
                    c[1], "The system property is set, so no other place was tried.");
            assertTrue(!p.output.contains("  2. "), "only the property was tried:\n" + p.output);
        }
    }

    @Test
    void failedLoadIsRetriedByTheNextCall() throws Exception {
        Probe p = probe(List.of("-Dtolvane.bessel.library=" + work.resolve("missing.so")),
                "retry", HOST_LIBRARY.toString());
        // One line per call (the JDK's and the library's warnings on JDK 24 and later aside).
        List<String> calls = p.output.lines().filter(line -> line.matches("(UNSATISFIED|RESULT|OTHER) .*"))
                .collect(Collectors.toList());
        assertEquals(2, calls.size(), p.output);
        assertTrue(calls.get(0).startsWith("UNSATISFIED "), p.output);
        assertEquals(K0_HALF, calls.get(1), "the second call loads the library: no stranded class");
    }

    @Test
    void unknownPlatformFallsBackToTheLibraryPath() throws Exception {
        Probe failing = probe(List.of("-Dos.arch=sparcv9"), "call");
        String os = HOST.substring(0, HOST.indexOf('-'));
        assertContains(failing.output,
                "UNSATISFIED cannot load the native library besselk of tolvane.bessel.BesselkJINI;"
                        + " tried, in this order:",
                "\n  1. system property tolvane.bessel.library: not set",
                "\n  2. bundled library tolvane/bessel/native/" + os + "-sparcv9/" + FILE_NAME
                        + ": not in the jar; no library is bundled for " + os + "-sparcv9",
                "os.arch=sparcv9",
                "\n  3. System.loadLibrary(\"besselk\"): no besselk in java.library.path");

        Probe found = probe(List.of("-Dos.arch=sparcv9",
                "-Djava.library.path=" + HOST_LIBRARY.getParent()), "call");
        assertContains(found.output, K0_HALF);
    }

    @ParameterizedTest(name = "temporary folder: {0}")
    @CsvSource({
        "noexec,  failed to map segment from shared object",
        "ro,      Read-only file system",
    })
    void unusableTemporaryFolderIsReportedAndTheLibraryPathTried(String mountOptions, String reason)
            throws Exception {
        Probe failing = probe(work, mountOptions, List.of(), "call");
        assertContains(failing.output,
                "\n  1. system property tolvane.bessel.library: not set",
                "\n  2. bundled library tolvane/bessel/native/" + HOST + "/" + FILE_NAME + ": ", reason,
                "\n  3. System.loadLibrary(\"besselk\"): no besselk in java.library.path");
        assertEquals(List.of(), failing.copies(), "a copy that failed to load is deleted at once");

        Probe found = probe(work, mountOptions,
                List.of("-Djava.library.path=" + HOST_LIBRARY.getParent()), "call");
        assertContains(found.output, K0_HALF);
    }

    @Test
    void temporaryFolderThatCannotBeCreatedIsReported() throws Exception {
        Path file = Files.writeString(work.resolve("a-file"), "");
        Probe p = probe(List.of("-Dtolvane.bessel.tmpdir=" + file.resolve("sub")), "call");
        assertContains(p.output, "\n  2. bundled library tolvane/bessel/native/" + HOST + "/" + FILE_NAME
                + ": cannot copy it to " + file.resolve("sub") + ": ", "Not a directory",
                "\n  3. System.loadLibrary(\"besselk\")");
    }

    @Test
    void eachClassLoaderGetsItsOwnCopy() throws Exception {
        Probe p = probe(List.of(), "loaders", CLASSES.toString());
        assertEquals(2, p.output.lines().filter(K0_HALF::equals).count(), p.output);
        assertEquals(2, folders(p, "besselk"), "one private copy per class loader:\n" + p.output);
        assertEquals(List.of(), p.leftOver());
    }

    @Test
    void propertyLibraryInASecondClassLoaderIsLoadedFromACopy() throws Exception {
        // The JVM binds one file to one class loader; the second loader gets a private copy.
        Probe p = probe(List.of("-Dtolvane.bessel.library=" + HOST_LIBRARY), "loaders", CLASSES.toString());
        assertEquals(2, p.output.lines().filter(K0_HALF::equals).count(), p.output);
        assertEquals(1, folders(p, "besselk"), p.output);
    }

    /** The copy folders of a prefix that a probe listed. */
    private static long folders(Probe p, String prefix) {
        return p.copies().stream().filter(line -> line.matches("COPY " + prefix + "-[0-9]+ rwx------")).count();
    }

    @Test
    void copyIsCheckedAgainstTheResource() throws Exception {
        byte[] bytes = "library bytes".getBytes(StandardCharsets.UTF_8);
        Path copy = NativeLoader.writeFile(work.resolve(FILE_NAME), bytes);
        assertArrayEquals(bytes, Files.readAllBytes(copy));

        byte[] digest = NativeLoader.sha256(bytes);
        Files.write(copy, "library bytez".getBytes(StandardCharsets.UTF_8)); // same size
        IOException changed = assertThrows(IOException.class,
                () -> NativeLoader.verifyCopy(copy, bytes.length, digest));
        assertContains(changed.getMessage(), "differs from the resource (SHA-256)");
        Files.write(copy, "library".getBytes(StandardCharsets.UTF_8));
        IOException truncated = assertThrows(IOException.class,
                () -> NativeLoader.verifyCopy(copy, bytes.length, digest));
        assertContains(truncated.getMessage(), "has 7 bytes, the resource 13");
    }

    @Test
    void copyFoldersGetDistinctNamesEachWithItsLock() throws Exception {
        Path first = NativeLoader.newCopyFolder(work, "besselk");
        Path second = NativeLoader.newCopyFolder(work, "besselk");
        assertTrue(!first.equals(second), first + " reused");
        for (Path folder : List.of(first, second)) {
            assertTrue(folder.getFileName().toString().matches("besselk-[0-9]+"), folder.toString());
            assertTrue(Files.isDirectory(folder), folder.toString());
            assertTrue(Files.isRegularFile(folder.resolveSibling(folder.getFileName() + ".lock")), folder + ".lock");
        }
        // Both are locked by this JVM: removing stale folders leaves them.
        NativeLoader.removeStale(work, "besselk");
        assertTrue(Files.isDirectory(first) && Files.isDirectory(second), "a folder in use was removed");
    }

    /**
     * A JVM killed with SIGKILL leaves its copies; a later start removes them, and never those of
     * a JVM that is still running.
     */
    @Test
    void copiesOfAKilledJvmAreRemovedByALaterStartButNotThoseOfARunningOne() throws Exception {
        Process killed = holding();
        Path tmp = work.resolve("tmp");
        List<String> left = listing(tmp);
        killed.destroyForcibly();  // SIGKILL: no shutdown hook, no deleteOnExit
        assertTrue(killed.waitFor(60, TimeUnit.SECONDS));
        assertEquals(left, listing(tmp), "a killed JVM deletes nothing");
        assertEquals(2, left.stream().filter(name -> name.matches("(besselk|tolvane_bessel)-[0-9]+\\.lock")).count(),
                "both library sets were copied: " + left);

        Process running = holding();
        List<String> inUse = new ArrayList<>(listing(tmp));
        inUse.removeAll(left);
        assertEquals(List.of(), listing(tmp).stream().filter(left::contains).collect(Collectors.toList()),
                "the killed JVM's copies are removed by the next start");
        assertEquals(4, inUse.size(), "the running JVM's two folders and locks: " + inUse);

        Probe later = probe(List.of(), "call");
        assertContains(later.output, K0_HALF);
        assertTrue(listing(tmp).containsAll(inUse), "a copy in use by a running JVM was removed");
        running.destroyForcibly();
        assertTrue(running.waitFor(60, TimeUnit.SECONDS));
    }

    /** A probe JVM that loads both library sets and waits (until killed). */
    private Process holding() throws IOException {
        Path tmp = work.resolve("tmp");
        Files.createDirectories(tmp);
        Process process = new ProcessBuilder(Paths.get(System.getProperty("java.home"), "bin", "java").toString(),
                "-Dtolvane.bessel.tmpdir=" + tmp, "-cp", CLASSES + java.io.File.pathSeparator + TEST_CLASSES,
                "tolvane.bessel.LoaderProbe", "hold").redirectErrorStream(true).start();
        java.io.BufferedReader lines = new java.io.BufferedReader(
                new java.io.InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8));
        StringBuilder seen = new StringBuilder();
        for (String line = lines.readLine(); line != null; line = lines.readLine()) {
            seen.append(line).append('\n');
            if (line.equals("READY")) {
                return process;
            }
        }
        process.destroyForcibly();
        throw new AssertionError("the holding probe ended before it was ready:\n" + seen);
    }

    private static List<String> listing(Path folder) throws IOException {
        try (Stream<Path> files = Files.list(folder)) {
            return files.map(file -> file.getFileName().toString()).sorted().collect(Collectors.toList());
        }
    }

    @ParameterizedTest(name = "{0} {1} -> {2}")
    @CsvSource({
        "Linux,       amd64,   linux-x86_64",
        "Linux,       x86_64,  linux-x86_64",
        "Linux,       aarch64, linux-aarch64",
        "Windows 11,  amd64,   windows-x86_64",
        "Windows 10,  x86,     windows-x86",
        "Windows XP,  i686,    windows-x86",
        "Mac OS X,    aarch64, macosx-aarch64",
        "Linux,       sparcv9, linux-sparcv9",
    })
    void platformFolders(String osName, String osArch, String folder) {
        assertEquals(folder, Platform.folder(osName, osArch));
    }

    /**
     * The jar's four platforms: each resource is there, under the name System.mapLibraryName gives
     * on its system, and is a library of its kind.
     */
    @ParameterizedTest(name = "{0}")
    @CsvSource({
        "linux-x86_64/libbesselk.so,                ELF",
        "linux-x86_64/libtolvane_bessel.so,         ELF",
        "linux-x86_64/libtolvane_bessel_jni.so,     ELF",
        "linux-aarch64/libbesselk.so,               ELF",
        "linux-aarch64/libtolvane_bessel.so,        ELF",
        "linux-aarch64/libtolvane_bessel_jni.so,    ELF",
        "windows-x86/besselk.dll,                   MZ",
        "windows-x86/tolvane_bessel.dll,            MZ",
        "windows-x86/tolvane_bessel_jni.dll,        MZ",
        "windows-x86_64/besselk.dll,                MZ",
        "windows-x86_64/tolvane_bessel.dll,         MZ",
        "windows-x86_64/tolvane_bessel_jni.dll,     MZ",
    })
    void everyPlatformIsBundled(String resource, String magic) throws IOException {
        try (InputStream in = NativeLoaderTest.class.getClassLoader()
                .getResourceAsStream(NativeLoader.RESOURCE_ROOT + resource)) {
            assertTrue(in != null, resource + " is not bundled (the natives.* tests stage it)");
            byte[] head = in.readNBytes(4);
            String start = new String(head, StandardCharsets.ISO_8859_1);
            Matcher matcher = Pattern.compile("^\\x7F?" + magic).matcher(start);
            assertTrue(matcher.find(), resource + " starts with " + Arrays.toString(head));
        }
    }

    // ---- The libraries of tolvane.bessel.Bessel (NativeLibraries) ----------------------------

    /** K_0.5(2 + i), real part, as the library computes it (mpmath: 0.0377175929094704...). */
    private static final String BESSEL_VALUE = "BESSEL 0.03771759290947044";
    private static final Path HOST_C_LIBRARY = CLASSES.resolve(
            NativeLoader.RESOURCE_ROOT + HOST + "/" + System.mapLibraryName("tolvane_bessel"));
    private static final Path HOST_JNI_GLUE = CLASSES.resolve(
            NativeLoader.RESOURCE_ROOT + HOST + "/" + System.mapLibraryName("tolvane_bessel_jni"));

    @Test
    void besselLibrariesAreCopiedIntoOnePrivateFolderAndRemovedAtExit() throws Exception {
        Probe p = probe(List.of(), "bessel");
        assertContains(p.output, BESSEL_VALUE);
        List<String> copies = p.copies();
        assertEquals(4, copies.size(), p.output);
        Matcher folder = Pattern.compile("COPY (tolvane_bessel-[0-9]+) rwx------").matcher(copies.get(0));
        assertTrue(folder.matches(), copies.get(0));
        assertEquals("COPY " + folder.group(1) + "/libtolvane_bessel.so rw-------", copies.get(1));
        assertEquals("COPY " + folder.group(1) + "/libtolvane_bessel_jni.so rw-------", copies.get(2));
        assertEquals("COPY " + folder.group(1) + ".lock rw-------", copies.get(3));
        assertEquals(List.of(), p.leftOver(), "the folder, its copies and lock are deleted at exit");
    }

    @Test
    void besselLoadFailureListsWhatWasTriedAndTheNextCallTriesAgain() throws Exception {
        Path missing = work.resolve("missing.so");
        Probe p = probe(List.of("-Dtolvane.bessel.jni.library=" + missing), "bessel-retry",
                HOST_C_LIBRARY.toString(), HOST_JNI_GLUE.toString());
        assertContains(p.output, "UNSATISFIED cannot load the native libraries of tolvane.bessel.Bessel",
                "system properties tolvane.bessel.c.library=null, tolvane.bessel.jni.library=" + missing,
                "A system property is set, so no other place was tried.", BESSEL_VALUE);
        assertEquals(List.of(), p.copies(), "the named files are loaded where they are");
    }

    /**
     * A backend named by the system property is the only one tried, and its failure is thrown
     * (the probes run on the class folders: the JDK 17 classes, so no foreign-function path).
     */
    @ParameterizedTest(name = "{0}")
    @CsvSource(delimiter = '|', value = {
        "-Dtolvane.bessel.backend=gpu | OTHER java.lang.IllegalArgumentException: unknown backend gpu"
                + " (system property tolvane.bessel.backend; known: ffm, jni, wasm)",
        "-Dtolvane.bessel.backend=ffm  | OTHER java.lang.UnsupportedOperationException: the foreign-function path",
        "-Dtolvane.bessel.jni.library=missing.so | UNSATISFIED cannot load the native libraries of tolvane.bessel.Bessel",
    })
    void namedBackendOrLibraryFailsLoudly(String option, String expected) throws Exception {
        Probe p = probe(List.of(option), "bessel");
        assertContains(p.output, expected);
        assertTrue(!p.output.contains("BESSEL "), "no other backend was used:\n" + p.output);
    }

    /** The engine, its files and the version are logged once at DEBUG, as BesselRuntime reports them. */
    @Test
    void loadedEngineIsLoggedOnceAtDebugAndReported() throws Exception {
        Path config = Files.writeString(work.resolve("logging.properties"), "handlers=java.util.logging.ConsoleHandler\n"
                + "java.util.logging.ConsoleHandler.level=FINE\ntolvane.bessel.level=FINE\n");
        Probe p = probe(List.of("-Djava.util.logging.config.file=" + config), "runtime");
        String version = BesselRuntime.version();
        Matcher runtime = Pattern.compile("RUNTIME tolvane.bessel " + Pattern.quote(version)
                + ", engine JNI, libraries \\[(\\S+)/libtolvane_bessel\\.so, (\\S+)/libtolvane_bessel_jni\\.so\\]")
                .matcher(p.output);
        assertTrue(runtime.find(), p.output);
        assertEquals(runtime.group(1), runtime.group(2), "both from one copy folder");
        assertTrue(runtime.group(1).startsWith(p.tmp.toString()), runtime.group(1));
        assertEquals(1, p.output.lines().filter(line -> line.equals("FINE: tolvane.bessel " + version
                + ": engine jni, libraries [" + runtime.group(1) + "/libtolvane_bessel.so, " + runtime.group(1)
                + "/libtolvane_bessel_jni.so]")).count(), p.output);
        assertEquals(1, p.output.lines().filter(line -> line.matches("FINE: tolvane.bessel " + Pattern.quote(version)
                + ": BesselkJINI bound to \\[" + Pattern.quote(p.tmp.toString()) + "/besselk-[0-9]+/"
                + Pattern.quote(FILE_NAME) + "\\]")).count(), p.output);
    }

    @Test
    void besselInTwoClassLoadersEachLoadsItsOwnCopies() throws Exception {
        Probe p = probe(List.of(), "bessel-loaders", CLASSES.toString());
        assertEquals(2, p.output.lines().filter(line -> line.equals(BESSEL_VALUE)).count(), p.output);
        assertEquals(2, folders(p, "tolvane_bessel"), p.output);
    }
}
