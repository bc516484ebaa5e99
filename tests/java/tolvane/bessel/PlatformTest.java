package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * The choice between the glibc and the musl libraries of Linux: musl only when the running
 * process has musl's loader mapped, never on glibc, even with musl installed beside it.
 */
class PlatformTest {

    @ParameterizedTest(name = "{0} {1} musl={2} -> {3}")
    @CsvSource({
        "Linux,      amd64,   true,  linux-musl-x86_64",
        "Linux,      aarch64, true,  linux-musl-aarch64",
        "Linux,      amd64,   false, linux-x86_64",
        "Linux,      aarch64, false, linux-aarch64",
        // musl is a Linux C library: elsewhere the flag changes nothing.
        "Windows 11, amd64,   true,  windows-x86_64",
    })
    void muslFolders(String osName, String osArch, boolean musl, String folder) {
        assertEquals(folder, Platform.folder(osName, osArch, musl));
    }

    // Excerpts of /proc/self/maps of a JVM on Alpine (musl) and on Debian (glibc, with Debian's
    // musl package installed: /lib/ld-musl-x86_64.so.1 exists but is not mapped).
    private static final String ALPINE_MAPS =
        "7f1c2a000000-7f1c2a014000 r--p 00000000 08:01 1311 /usr/lib/jvm/java-17-openjdk/lib/server/libjvm.so\n"
        + "7f1c2b4d1000-7f1c2b4e5000 r--p 00000000 08:01 2049 /lib/ld-musl-x86_64.so.1\n"
        + "7ffd1c9e2000-7ffd1ca03000 rw-p 00000000 00:00 0    [stack]\n";
    private static final String DEBIAN_MAPS =
        "7f3b04200000-7f3b04226000 r--p 00000000 08:01 5123 /usr/lib/x86_64-linux-gnu/libc.so.6\n"
        + "7f3b0450e000-7f3b04510000 r--p 00000000 08:01 5101 /usr/lib/x86_64-linux-gnu/ld-linux-x86-64.so.2\n"
        + "7ffd1c9e2000-7ffd1ca03000 rw-p 00000000 00:00 0    [stack]\n";

    @Test
    void muslOnlyWhenItsLoaderIsMapped() {
        assertTrue(Platform.mapsShowMusl(ALPINE_MAPS));
        assertTrue(Platform.mapsShowMusl(
            "55d0-55e0 r-xp 00000000 08:01 1 /lib/libc.musl-aarch64.so.1\n"));
        assertFalse(Platform.mapsShowMusl(DEBIAN_MAPS));
        assertFalse(Platform.mapsShowMusl(""));
    }

    /** This JVM runs on glibc (the build machines are Debian): the glibc folder, musl or not installed. */
    @Test
    void aGlibcSystemGetsTheGlibcLibraries() throws IOException {
        String maps = new String(Files.readAllBytes(Paths.get("/proc/self/maps")), StandardCharsets.ISO_8859_1);
        assertTrue(maps.contains("libc.so.6"), "this test expects a glibc JVM");
        assertFalse(Platform.runsOnMusl());
        assertFalse(Platform.current().contains("musl"), Platform.current());
        assertEquals(Platform.folder(System.getProperty("os.name"), System.getProperty("os.arch")),
                     Platform.current());
    }

    /** The jar bundles the musl libraries (tests/cross/bundled_natives.txt). */
    @ParameterizedTest(name = "{0}")
    @CsvSource({
        "linux-musl-x86_64/libbesselk.so",
        "linux-musl-x86_64/libtolvane_bessel.so",
        "linux-musl-x86_64/libtolvane_bessel_jni.so",
        "linux-musl-aarch64/libbesselk.so",
        "linux-musl-aarch64/libtolvane_bessel.so",
        "linux-musl-aarch64/libtolvane_bessel_jni.so",
    })
    void muslLibrariesAreBundled(String resource) throws IOException {
        try (InputStream in = PlatformTest.class.getClassLoader()
                .getResourceAsStream("tolvane/bessel/native/" + resource)) {
            assertTrue(in != null, resource + " is not bundled");
            byte[] head = in.readNBytes(4);
            assertEquals("\u007fELF", new String(head, StandardCharsets.ISO_8859_1), resource);
        }
    }
}
