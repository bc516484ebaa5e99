package tolvane.bessel;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Locale;

/**
 * The platform names of the bundled native libraries: {@code <os>-<arch>}, the folder of the jar
 * resource {@code tolvane/bessel/native/<os>-<arch>/}; on a Linux whose C library is musl (Alpine)
 * {@code linux-musl-<arch>}, as a library linked against glibc cannot load there.
 */
final class Platform {

    private Platform() {
    }

    /**
     * The folder name for an {@code os.name} and {@code os.arch}: {@code linux-x86_64},
     * {@code linux-aarch64}, {@code windows-x86}, {@code windows-x86_64}; other systems and
     * processors keep their lower-case names (for which no library is bundled).
     */
    static String folder(String osName, String osArch) {
        String os = osName.toLowerCase(Locale.ROOT);
        if (os.startsWith("windows")) {
            os = "windows";
        } else if (os.startsWith("linux")) {
            os = "linux";
        } else {
            os = os.replaceAll("[^a-z0-9]+", "");
        }
        String arch = osArch.toLowerCase(Locale.ROOT);
        switch (arch) {
            case "amd64":
            case "x86_64":
            case "x64":
                arch = "x86_64";
                break;
            case "x86":
            case "i386":
            case "i486":
            case "i586":
            case "i686":
                arch = "x86";
                break;
            case "aarch64":
            case "arm64":
                arch = "aarch64";
                break;
            default:
                break;
        }
        return os + "-" + arch;
    }

    /**
     * The folder name for an {@code os.name} and {@code os.arch} on a system whose C library is
     * musl or not: {@code linux-musl-x86_64}, {@code linux-musl-aarch64} for musl Linux; as
     * {@link #folder(String, String)} otherwise.
     */
    static String folder(String osName, String osArch, boolean musl) {
        String folder = folder(osName, osArch);
        String linux = "linux-";
        return musl && folder.startsWith(linux) ? "linux-musl-" + folder.substring(linux.length()) : folder;
    }

    /**
     * Whether the process whose memory map this is ({@code /proc/self/maps}) runs on musl: it has
     * musl's dynamic loader, {@code ld-musl-<arch>.so.1}, mapped (musl's C library is that same
     * file). Deciding by the running process rather than by files present keeps a glibc system
     * that merely has musl installed (Debian's musl package puts {@code /lib/ld-musl-*.so.1}
     * there too) on the glibc libraries.
     */
    static boolean mapsShowMusl(String maps) {
        for (String line : maps.split("\n")) {
            int slash = line.lastIndexOf('/');
            if (slash < 0) {
                continue;
            }
            String file = line.substring(slash + 1).trim();
            if (file.startsWith("ld-musl-") || file.startsWith("libc.musl-")) {
                return true;
            }
        }
        return false;
    }

    /** Whether this JVM runs on musl's C library (Linux only; false where the map is unreadable). */
    static boolean runsOnMusl() {
        Path maps = Paths.get("/proc/self/maps");
        try {
            return Files.isReadable(maps)
                && mapsShowMusl(new String(Files.readAllBytes(maps), StandardCharsets.ISO_8859_1));
        } catch (IOException | SecurityException e) {
            return false;
        }
    }

    /** The folder name of the running JVM. */
    static String current() {
        String osName = System.getProperty("os.name", "");
        boolean linux = osName.toLowerCase(Locale.ROOT).startsWith("linux");
        return folder(osName, System.getProperty("os.arch", ""), linux && runsOnMusl());
    }
}
