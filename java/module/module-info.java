/**
 * Bessel functions of complex argument (K, I, J, Y, Hankel, Airy) computed by native code: the
 * API {@link tolvane.bessel.Bessel}, the legacy K0/K1 entry {@link tolvane.bessel.BesselkJINI}
 * and {@link tolvane.bessel.BesselRuntime}, which tells the engine and library in use. The
 * native libraries are bundled for linux-x86_64, linux-aarch64, windows-x86 and windows-x86_64.
 * On JDK 22 and later run with {@code --enable-native-access=tolvane.bessel}.
 */
module tolvane.bessel {
    exports tolvane.bessel;
}
