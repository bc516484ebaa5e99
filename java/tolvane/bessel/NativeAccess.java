package tolvane.bessel;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;

/**
 * Native access of this module. JDK 22 and later restrict loading a library and the
 * foreign-function downcalls unless native access is enabled: by {@code --enable-native-access}
 * (naming {@code tolvane.bessel} on the module path, {@code ALL-UNNAMED} on the class path) or
 * by the manifest's {@code Enable-Native-Access} under {@code java -jar}. The methods that read
 * and grant it exist from JDK 22 on, so they are called by reflection: these classes are also
 * the ones a JDK 22 JVM runs when a shaded jar has lost {@code Multi-Release}.
 */
final class NativeAccess {

    private static final Method IS_ENABLED = method(Module.class, "isNativeAccessEnabled");
    private static final Method ENABLE = method(ModuleLayer.Controller.class, "enableNativeAccess",
            Module.class);

    private NativeAccess() {
    }

    private static Method method(Class<?> owner, String name, Class<?>... parameters) {
        try {
            return owner.getMethod(name, parameters);
        } catch (NoSuchMethodException e) {
            return null;  // before JDK 22: nothing is restricted
        }
    }

    /** Whether this module may call restricted methods without a warning. */
    static boolean enabled() {
        if (IS_ENABLED == null) {
            return true;
        }
        return (Boolean) invoke(IS_ENABLED, NativeAccess.class.getModule());
    }

    /**
     * Grants {@code module} of {@code controller}'s layer the native access of this module. Where
     * this module has none, granting is itself a restricted call, so the JDK's warning names this
     * module (the one a user enables) rather than the private one; that is done from JDK 24 on,
     * where loading a library is restricted too.
     */
    static void grant(ModuleLayer.Controller controller, Module module) {
        if (ENABLE != null && (enabled() || Runtime.version().feature() >= 24)) {
            invoke(ENABLE, controller, module);
        }
    }

    private static boolean reported;

    /**
     * Says once, at WARNING, that this module has no native access, before a library is loaded
     * (the JDK enables it after its own warning). A jar run with {@code java -jar} grants it by
     * its manifest, which a shaded jar loses.
     */
    static synchronized void reportIfDisabled() {
        if (reported || enabled()) {
            return;
        }
        reported = true;
        Module own = NativeAccess.class.getModule();
        String name = own.isNamed() ? own.getName() : "ALL-UNNAMED";
        Candidate.LOG.log(System.Logger.Level.WARNING, "native access is not enabled for "
                + (own.isNamed() ? "module " + name : "the class path") + ", so the JDK warns (and a later JDK"
                + " may refuse): run with --enable-native-access=" + name + ", or keep 'Enable-Native-Access:"
                + " ALL-UNNAMED' in the manifest of a jar run with java -jar (a shaded jar loses it:"
                + " see docs/loading.md)");
    }

    private static Object invoke(Method method, Object target, Object... arguments) {
        try {
            return method.invoke(target, arguments);
        } catch (InvocationTargetException e) {
            Throwable cause = e.getCause();
            if (cause instanceof RuntimeException) {
                throw (RuntimeException) cause;
            }
            if (cause instanceof Error) {
                throw (Error) cause;
            }
            throw new IllegalStateException(cause);
        } catch (IllegalAccessException e) {
            throw new IllegalStateException(e);
        }
    }
}
