package tolvane.bessel;

import java.util.Locale;

/**
 * The platform names of the bundled native libraries: {@code <os>-<arch>}, the folder of the jar
 * resource {@code tolvane/bessel/native/<os>-<arch>/}.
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

    /** The folder name of the running JVM. */
    static String current() {
        return folder(System.getProperty("os.name", ""), System.getProperty("os.arch", ""));
    }
}
