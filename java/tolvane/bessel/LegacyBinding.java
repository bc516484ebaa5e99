package tolvane.bessel;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.lang.invoke.MethodHandle;
import java.lang.invoke.MethodHandles;
import java.lang.module.Configuration;
import java.lang.module.ModuleDescriptor;
import java.lang.module.ModuleFinder;
import java.lang.module.ModuleReader;
import java.lang.module.ModuleReference;
import java.lang.reflect.Method;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;
import java.util.Optional;
import java.util.Set;
import java.util.stream.Stream;

/**
 * Binds the legacy native method {@code Java_tolvane_bessel_BesselkJINI_besselk} of
 * {@code libbesselk}, a {@link NativeLoader.Binder} for {@link BesselkJINI}.
 *
 * <p>Why a second class: the JNI name fixes the class ({@code tolvane.bessel.BesselkJINI}), the
 * method name and its arguments {@code (double, double)}; that is also the public method, which
 * must stay plain Java so that a failed load throws the loader's message and the next call tries
 * again (a native method cannot load its own library). So {@link BesselkBind}'s class file, renamed
 * to {@code tolvane.bessel.BesselkJINI}, is defined by a class loader of its own for each attempt:
 * the library binds to that loader, a failed attempt is dropped whole, and each class loader of
 * {@link BesselkJINI} gets its own binding. The class is put in a named module,
 * {@value #MODULE}, of a module layer of its own, so that on JDK 22 and later it can be granted the
 * native access of this module: {@code --enable-native-access=tolvane.bessel} (or the manifest's
 * {@code ALL-UNNAMED} on the class path) then covers the legacy binding too.
 */
final class LegacyBinding implements NativeLoader.Binder {

    static final String MODULE = "tolvane.bessel.besselk";

    /** The two class names have the same length: renaming changes bytes, not the file's layout. */
    private static final byte[] ALIAS_NAME = "tolvane/bessel/BesselkBind".getBytes(StandardCharsets.UTF_8);
    private static final byte[] JNI_CLASS_NAME = "tolvane/bessel/BesselkJINI".getBytes(StandardCharsets.UTF_8);

    final MethodHandle besselk;
    private final MethodHandle load;
    private final MethodHandle loadLibrary;

    private LegacyBinding(Class<?> jniClass) throws ReflectiveOperationException {
        MethodHandles.Lookup lookup = MethodHandles.lookup();
        besselk = lookup.unreflect(accessible(jniClass.getDeclaredMethod("besselk", double.class, double.class)));
        load = lookup.unreflect(accessible(jniClass.getDeclaredMethod("load", String.class)));
        loadLibrary = lookup.unreflect(accessible(jniClass.getDeclaredMethod("loadLibrary", String.class)));
    }

    private static Method accessible(Method method) {
        method.setAccessible(true);
        return method;
    }

    /** A new binding: the renamed class in a new module layer and class loader. */
    static LegacyBinding create() {
        byte[] bytes = renamedBindingClass();
        ModuleDescriptor descriptor = ModuleDescriptor.newModule(MODULE)
                .packages(Set.of("tolvane.bessel"))
                .build();
        ModuleReference reference = new ModuleReference(descriptor, null) {
            @Override
            public ModuleReader open() {
                return new ModuleReader() {
                    @Override
                    public Optional<URI> find(String name) {
                        return Optional.empty();
                    }

                    @Override
                    public Optional<InputStream> open(String name) {
                        return name.equals("tolvane/bessel/BesselkJINI.class")
                                ? Optional.of(new ByteArrayInputStream(bytes)) : Optional.empty();
                    }

                    @Override
                    public Stream<String> list() {
                        return Stream.of("tolvane/bessel/BesselkJINI.class");
                    }

                    @Override
                    public void close() {
                    }
                };
            }
        };
        ModuleFinder finder = new ModuleFinder() {
            @Override
            public Optional<ModuleReference> find(String name) {
                return name.equals(MODULE) ? Optional.of(reference) : Optional.empty();
            }

            @Override
            public Set<ModuleReference> findAll() {
                return Set.of(reference);
            }
        };
        ModuleLayer parent = ModuleLayer.boot();
        Configuration configuration = parent.configuration().resolve(finder, ModuleFinder.of(), Set.of(MODULE));
        ModuleLayer.Controller controller = ModuleLayer.defineModulesWithOneLoader(configuration,
                List.of(parent), null);
        Module module = controller.layer().findModule(MODULE).orElseThrow();
        controller.addOpens(module, "tolvane.bessel", LegacyBinding.class.getModule());
        NativeAccess.grant(controller, module);
        try {
            return new LegacyBinding(Class.forName("tolvane.bessel.BesselkJINI", true,
                    controller.layer().findLoader(MODULE)));
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException("cannot bind the renamed BesselkBind class", e);
        }
    }

    /** {@link BesselkBind}'s class file with its name changed to {@code tolvane/bessel/BesselkJINI}. */
    static byte[] renamedBindingClass() {
        byte[] bytes;
        try (InputStream in = LegacyBinding.class.getResourceAsStream("BesselkBind.class")) {
            if (in == null) {
                throw new IllegalStateException("BesselkBind.class is missing beside LegacyBinding");
            }
            bytes = in.readAllBytes();
        } catch (IOException e) {
            throw new IllegalStateException("cannot read BesselkBind.class", e);
        }
        int replaced = 0;
        for (int i = 0; i + ALIAS_NAME.length <= bytes.length; ++i) {
            if (Arrays.equals(bytes, i, i + ALIAS_NAME.length, ALIAS_NAME, 0, ALIAS_NAME.length)) {
                System.arraycopy(JNI_CLASS_NAME, 0, bytes, i, JNI_CLASS_NAME.length);
                i += ALIAS_NAME.length - 1;
                ++replaced;
            }
        }
        if (replaced == 0) {
            throw new IllegalStateException("BesselkBind.class does not name its own class");
        }
        return bytes;
    }

    @Override
    public void load(String absolutePath) {
        run(load, absolutePath);
    }

    @Override
    public void loadLibrary(String name) {
        run(loadLibrary, name);
    }

    private static void run(MethodHandle handle, String argument) {
        try {
            handle.invokeExact(argument);
        } catch (RuntimeException | Error e) {
            throw e;
        } catch (Throwable e) {
            throw new IllegalStateException(e);
        }
    }

    /** Calls the native method once: null if it returns the five-element result. */
    @Override
    public String check() {
        double[] probe;
        try {
            probe = (double[]) besselk.invokeExact(0.5, 0.0);
        } catch (UnsatisfiedLinkError e) {
            return "loaded, but it does not define the native method"
                    + " Java_tolvane_bessel_BesselkJINI_besselk (" + e.getMessage() + ")";
        } catch (RuntimeException | Error e) {
            throw e;
        } catch (Throwable e) {
            throw new IllegalStateException(e);
        }
        if (probe == null || probe.length != 5) {
            return "loaded, but its native method returned "
                    + (probe == null ? "null" : probe.length + " elements") + ", not 5";
        }
        return null;
    }
}
