package tolvane.bessel;

import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.channels.OverlappingFileLockException;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.FileTime;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.function.Supplier;
import java.util.stream.Collectors;

/**
 * The one native loader: finds and loads a {@link LibrarySet} (libraries loaded together, each
 * before those linked against it), from the first of these places that works:
 * <ol>
 *   <li>the set's system properties (paths, absolute or relative to the working directory): when
 *       one is set, no other place is tried; a library whose property is not set is left to the
 *       dynamic linker as a dependency of the next, the last one's property is required;</li>
 *   <li>the libraries bundled in the jar for this system and processor,
 *       {@code tolvane/bessel/native/<os>-<arch>/}, copied into a new private folder (owner-only on
 *       POSIX systems) of {@value #TMPDIR_PROPERTY} (default {@code java.io.tmpdir}), each copy
 *       checked against its resource (size and SHA-256);</li>
 *   <li>{@code System.loadLibrary} of each name, which searches {@code java.library.path}.</li>
 * </ol>
 * A failure throws an {@link UnsatisfiedLinkError} listing each place and why it failed, and leaves
 * nothing behind, so the next call tries again.
 *
 * <p>Why the mechanisms kept here are needed. A JVM binds a library file to the class loader of
 * the class that calls {@code System.load} and refuses the same file to a second class loader, so
 * every class loader of this class makes its own copies (and a file named by a property that
 * another class loader already holds is loaded from a private copy). The C interface library is
 * loaded before its JNI glue so that the glue's dependency is met by the library already in the
 * process (by soname on Linux, by module name on Windows), whatever folder the copy is in. Copies
 * are deleted at exit where the system allows it (not on Windows while loaded, nor after a
 * {@code kill -9}), so each copy folder has a lock file beside it, locked for the life of the JVM:
 * a later start deletes the folders whose lock it can take, never one a running JVM holds.
 */
final class NativeLoader {

    /** System property naming the folder the bundled libraries are copied to. */
    static final String TMPDIR_PROPERTY = "tolvane.bessel.tmpdir";
    static final String RESOURCE_ROOT = "tolvane/bessel/native/";

    /** The JVM's message when a library file is already bound to another class loader. */
    private static final String LOADED_ELSEWHERE = "already loaded in another classloader";
    /** A lock file younger than this may belong to a JVM that has not locked it yet. */
    private static final long NEW_LOCK_MILLIS = 60_000;

    /** Libraries that are loaded together, and the system properties that name their files. */
    static final class LibrarySet {
        final String description;
        final String copyPrefix;
        final List<String> names;
        final List<String> properties;

        /**
         * @param description what the libraries are, for messages ("the native library besselk of ...")
         * @param copyPrefix the start of the copy folder's name
         * @param names the library names ({@link System#mapLibraryName}), in load order
         * @param properties one system property per library
         */
        LibrarySet(String description, String copyPrefix, List<String> names, List<String> properties) {
            if (names.isEmpty() || names.size() != properties.size()) {
                throw new IllegalArgumentException("one property per library");
            }
            this.description = description;
            this.copyPrefix = copyPrefix;
            this.names = List.copyOf(names);
            this.properties = List.copyOf(properties);
        }
    }

    /**
     * Where the libraries of a set are loaded: the class loader of the class that calls
     * {@code System.load} is the one the libraries bind to (by default this class's, which holds
     * the JNI classes of {@link Bessel}). {@link #check} says whether the loaded set answers.
     */
    interface Binder {
        default void load(String absolutePath) {
            System.load(absolutePath);
        }

        default void loadLibrary(String name) {
            System.loadLibrary(name);
        }

        /** Null if the loaded libraries answer, else why not. */
        default String check() {
            return null;
        }
    }

    /** Loads into this class's loader. */
    static final Binder OWN_LOADER = new Binder() { };

    /** This class loader's copy folders, by set. */
    private static final Map<LibrarySet, Path> COPIES = new HashMap<>();
    /** The locks of this class loader's copy folders, held (and reachable) until the JVM exits. */
    private static final Map<Path, FileLock> LOCKS = new HashMap<>();
    /** The files each set was loaded from (or the names given to System.loadLibrary). */
    private static final Map<LibrarySet, List<String>> LOADED = new HashMap<>();

    private NativeLoader() {
    }

    /**
     * Loads a set, each attempt through a new binder of {@code binders}.
     *
     * @return the files loaded (absolute paths), or the names found on {@code java.library.path}
     * @throws UnsatisfiedLinkError listing every place tried and why each failed
     */
    static synchronized List<String> load(LibrarySet set, Supplier<Binder> binders) {
        List<String> done = LOADED.get(set);
        if (done != null) {
            return done;
        }
        List<String> tried = new ArrayList<>();
        List<String> values = new ArrayList<>();
        boolean anySet = false;
        for (String property : set.properties) {
            String value = System.getProperty(property);
            values.add(value);
            anySet |= value != null;
        }
        if (anySet) {
            String failure = loadFromProperties(set, values, binders);
            if (failure != null) {
                throw failed(set, List.of(failure), (set.properties.size() == 1 ? "The" : "A")
                        + " system property is set, so no other place was tried.");
            }
            return done(set, strings(values.stream().filter(Objects::nonNull)
                    .map(value -> Paths.get(value).toAbsolutePath().normalize()).collect(Collectors.toList())));
        }
        tried.add(plural("system property", set.properties.size()) + " " + String.join(", ", set.properties)
                + ": not set");
        List<Path> copies = bundled(set, tried);
        if (copies != null) {
            String failure = loadAll(binders.get(), copies);
            if (failure == null) {
                return done(set, strings(copies));
            }
            discardCopies(set);
            tried.add(bundledPlace(set) + ": copied to " + copies.get(0).getParent()
                    + ", which failed to load: " + failure);
        }
        String failure = loadLibraries(binders.get(), set.names);
        if (failure == null) {
            return done(set, set.names);
        }
        StringBuilder place = new StringBuilder("System.loadLibrary(\"" + set.names.get(0) + "\")");
        for (String name : set.names.subList(1, set.names.size())) {
            place.append(", then (\"").append(name).append("\")");
        }
        tried.add(place + ": " + failure);
        throw failed(set, tried, null);
    }

    /** The files a loaded set came from; null if it is not loaded in this class loader. */
    static synchronized List<String> loaded(LibrarySet set) {
        return LOADED.get(set);
    }

    /**
     * The file of a set's library for a caller that opens it itself (the foreign-function path):
     * the property's path, else the bundled copy, else null (the system's search by name); the
     * places looked at are added to {@code tried}.
     */
    static synchronized Path file(LibrarySet set, int index, List<String> tried) {
        String property = set.properties.get(index);
        String value = System.getProperty(property);
        if (value != null) {
            tried.add("system property " + property + "=" + value);
            return Paths.get(value).toAbsolutePath();
        }
        tried.add("system property " + property + ": not set");
        List<Path> copies = bundled(set, tried);
        if (copies != null) {
            return copies.get(index);
        }
        tried.add("the dynamic linker's search for " + System.mapLibraryName(set.names.get(index)));
        return null;
    }

    private static List<String> done(LibrarySet set, List<String> files) {
        List<String> copy = List.copyOf(files);
        LOADED.put(set, copy);
        return copy;
    }

    private static String loadFromProperties(LibrarySet set, List<String> values, Supplier<Binder> binders) {
        StringBuilder place = new StringBuilder(plural("system property", values.size()) + " ");
        for (int k = 0; k < values.size(); ++k) {
            place.append(k == 0 ? "" : ", ").append(set.properties.get(k)).append('=').append(values.get(k));
        }
        String last = values.get(values.size() - 1);
        if (last == null) {
            return place + ": " + set.properties.get(values.size() - 1) + " is not set";
        }
        List<Path> files = new ArrayList<>();
        for (String value : values) {
            if (value == null) {
                continue;
            }
            Path path = Paths.get(value).toAbsolutePath().normalize();
            if (!Files.isRegularFile(path)) {
                return place + ": " + path + (Files.exists(path) ? " is not a regular file" : " does not exist");
            }
            files.add(path);
        }
        String failure = loadAll(binders.get(), files);
        if (failure != null && failure.contains(LOADED_ELSEWHERE)) {
            // Another class loader of this JVM holds those files: load private copies instead.
            try {
                List<Path> copies = copy(set, files);
                failure = loadAll(binders.get(), copies);
                if (failure != null) {
                    discardCopies(set);
                }
            } catch (IOException e) {
                discardCopies(set);
                failure = "cannot copy it: " + e;
            }
            if (failure != null) {
                failure = "loaded by another class loader, and its private copy failed: " + failure;
            }
        }
        return failure == null ? null : place + ": " + failure;
    }

    /** System.load of each file, then the binder's check; null on success, else why not. */
    private static String loadAll(Binder binder, List<Path> files) {
        try {
            for (Path file : files) {
                binder.load(file.toString());
            }
        } catch (UnsatisfiedLinkError e) {
            return e.getMessage();
        }
        return binder.check();
    }

    private static String loadLibraries(Binder binder, List<String> names) {
        try {
            for (String name : names) {
                binder.loadLibrary(name);
            }
        } catch (UnsatisfiedLinkError e) {
            return e.getMessage();  // the JVM's message names java.library.path
        }
        return binder.check();
    }

    private static String bundledPlace(LibrarySet set) {
        StringBuilder place = new StringBuilder(plural("bundled library", set.names.size()) + " ");
        for (int k = 0; k < set.names.size(); ++k) {
            place.append(k == 0 ? "" : ", ").append(resource(set.names.get(k)));
        }
        return place.toString();
    }

    private static String resource(String name) {
        return RESOURCE_ROOT + Platform.current() + "/" + System.mapLibraryName(name);
    }

    /**
     * This class loader's copies of the set's bundled libraries, made on first use; null, with
     * the reason in {@code tried}, if there are none.
     */
    private static List<Path> bundled(LibrarySet set, List<String> tried) {
        Path folder = COPIES.get(set);
        if (folder != null) {
            return files(set, folder);
        }
        List<byte[]> contents = new ArrayList<>();
        ClassLoader loader = NativeLoader.class.getClassLoader();
        for (String name : set.names) {
            String resource = resource(name);
            try (InputStream in = loader == null ? ClassLoader.getSystemResourceAsStream(resource)
                    : loader.getResourceAsStream(resource)) {
                if (in == null) {
                    String platform = Platform.current();
                    tried.add(bundledPlace(set) + ": not in the jar; no library is bundled for " + platform
                            + " (os.name=" + System.getProperty("os.name") + ", os.arch="
                            + System.getProperty("os.arch") + ")");
                    return null;
                }
                contents.add(in.readAllBytes());
            } catch (IOException e) {
                tried.add(bundledPlace(set) + ": cannot read the resource " + resource + ": " + e);
                return null;
            }
        }
        try {
            return write(set, contents);
        } catch (IOException e) {
            tried.add(bundledPlace(set) + ": cannot copy " + (set.names.size() == 1 ? "it" : "them") + " to "
                    + temporaryFolder() + ": " + e);
            return null;
        }
    }

    /** Copies files named by properties into a new copy folder, under their own names. */
    private static List<Path> copy(LibrarySet set, List<Path> files) throws IOException {
        Path folder = newCopyFolder(temporaryFolder(), set.copyPrefix);
        COPIES.put(set, folder);
        List<Path> copies = new ArrayList<>();
        for (Path file : files) {
            copies.add(writeFile(folder.resolve(file.getFileName().toString()), Files.readAllBytes(file)));
        }
        return copies;
    }

    /** Writes the set's libraries into a new copy folder, under their system names. */
    private static List<Path> write(LibrarySet set, List<byte[]> contents) throws IOException {
        Path folder = newCopyFolder(temporaryFolder(), set.copyPrefix);
        COPIES.put(set, folder);
        try {
            for (int k = 0; k < contents.size(); ++k) {
                writeFile(folder.resolve(System.mapLibraryName(set.names.get(k))), contents.get(k));
            }
        } catch (IOException | RuntimeException e) {
            discardCopies(set);
            throw e;
        }
        return files(set, folder);
    }

    private static List<Path> files(LibrarySet set, Path folder) {
        List<Path> files = new ArrayList<>();
        for (String name : set.names) {
            files.add(folder.resolve(System.mapLibraryName(name)));
        }
        return files;
    }

    /** Deletes a set's copies that failed to load, so that the next attempt makes new ones. */
    private static void discardCopies(LibrarySet set) {
        Path folder = COPIES.remove(set);
        if (folder != null) {
            deleteFolder(folder);
            FileLock held = LOCKS.remove(folder);
            try {
                held.release();
                held.channel().close();
            } catch (IOException e) {
                // Closed already: the lock is gone with it.
            }
            try {
                Files.deleteIfExists(folder.resolveSibling(folder.getFileName() + ".lock"));
            } catch (IOException e) {
                // Left for a later start, which finds it unlocked.
            }
        }
    }

    static Path temporaryFolder() {
        String folder = System.getProperty(TMPDIR_PROPERTY);
        if (folder == null) {
            folder = System.getProperty("java.io.tmpdir");
        }
        return Paths.get(folder).toAbsolutePath();
    }

    /**
     * A new private folder {@code <prefix>-<n>} in the temporary folder, with its lock file
     * {@code <prefix>-<n>.lock} made and locked first (so that no other JVM takes the folder for
     * a stale one); stale folders of the same prefix are removed before.
     */
    static Path newCopyFolder(Path parent, String prefix) throws IOException {
        removeStale(parent, prefix);
        Path lock = Files.createTempFile(parent, prefix + "-", ".lock");  // owner-only on POSIX
        FileChannel channel = FileChannel.open(lock, StandardOpenOption.WRITE);
        FileLock held;
        try {
            held = channel.tryLock();
            if (held == null) {
                throw new IOException(lock + " is locked by another process");
            }
            channel.write(ByteBuffer.wrap((ProcessHandle.current().pid() + "\n").getBytes(StandardCharsets.UTF_8)));
        } catch (IOException | RuntimeException e) {
            channel.close();
            Files.deleteIfExists(lock);
            throw e;
        }
        String name = lock.getFileName().toString();
        Path folder = parent.resolve(name.substring(0, name.length() - ".lock".length()));
        try {
            if (folder.getFileSystem().supportedFileAttributeViews().contains("posix")) {
                Files.createDirectory(folder, PosixFilePermissions.asFileAttribute(
                        PosixFilePermissions.fromString("rwx------")));
            } else {
                Files.createDirectory(folder);
            }
        } catch (IOException | RuntimeException e) {
            held.release();
            channel.close();
            Files.deleteIfExists(lock);
            throw e;
        }
        LOCKS.put(folder, held);
        // Deleted at exit in the reverse order of registration: the copies, the folder, the lock.
        lock.toFile().deleteOnExit();
        folder.toFile().deleteOnExit();
        return folder;
    }

    /**
     * Deletes the copy folders of {@code prefix} left by JVMs that have ended (killed, or on
     * Windows, where a loaded library cannot be deleted at exit): those whose lock file can be
     * locked. A lock held by a running JVM, this one included, is left alone.
     */
    static void removeStale(Path parent, String prefix) {
        try (DirectoryStream<Path> locks = Files.newDirectoryStream(parent, prefix + "-*.lock")) {
            for (Path lock : locks) {
                String name = lock.getFileName().toString();
                String middle = name.substring(prefix.length() + 1, name.length() - ".lock".length());
                if (middle.isEmpty() || !middle.chars().allMatch(Character::isDigit)) {
                    continue;
                }
                removeIfUnlocked(lock, parent.resolve(prefix + "-" + middle));
            }
        } catch (IOException | RuntimeException e) {
            // An unreadable temporary folder: nothing is removed, the copy reports its own error.
        }
    }

    private static void removeIfUnlocked(Path lock, Path folder) {
        try (FileChannel channel = FileChannel.open(lock, StandardOpenOption.WRITE)) {
            FileLock taken;
            try {
                taken = channel.tryLock();
            } catch (OverlappingFileLockException e) {
                return;  // held by this JVM
            }
            if (taken == null) {
                return;  // held by another running JVM
            }
            // An empty, new lock file may be one that its JVM has made but not yet locked.
            FileTime modified = Files.getLastModifiedTime(lock);
            if (Files.size(lock) == 0 && System.currentTimeMillis() - modified.toMillis() < NEW_LOCK_MILLIS) {
                return;
            }
            deleteFolder(folder);
            Files.deleteIfExists(lock);
        } catch (IOException e) {
            // Another JVM removed it first, or it is not ours to delete: leave it.
        }
    }

    private static void deleteFolder(Path folder) {
        try (DirectoryStream<Path> files = Files.newDirectoryStream(folder)) {
            for (Path file : files) {
                Files.deleteIfExists(file);
            }
        } catch (IOException e) {
            // Already gone, or a file still in use (a loaded library on Windows): left for later.
        }
        try {
            Files.deleteIfExists(folder);
        } catch (IOException e) {
            // Not empty: a later start removes it with its lock.
        }
    }

    /**
     * Writes {@code bytes} to a new file (owner read and write only on POSIX systems), checks the
     * file against them and marks it for deletion at exit.
     */
    static Path writeFile(Path file, byte[] bytes) throws IOException {
        if (file.getFileSystem().supportedFileAttributeViews().contains("posix")) {
            Files.createFile(file, PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rw-------")));
        } else {
            Files.createFile(file);
        }
        file.toFile().deleteOnExit();
        Files.write(file, bytes);
        verifyCopy(file, bytes.length, sha256(bytes));
        return file;
    }

    /** Checks that {@code file} has the resource's size and SHA-256 digest. */
    static void verifyCopy(Path file, long size, byte[] digest) throws IOException {
        long copied = Files.size(file);
        if (copied != size) {
            throw new IOException(file + " has " + copied + " bytes, the resource " + size);
        }
        if (!Arrays.equals(sha256(Files.readAllBytes(file)), digest)) {
            throw new IOException(file + " differs from the resource (SHA-256)");
        }
    }

    static byte[] sha256(byte[] bytes) {
        try {
            return MessageDigest.getInstance("SHA-256").digest(bytes);
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException("every Java platform provides SHA-256", e);
        }
    }

    private static List<String> strings(List<Path> files) {
        return files.stream().map(Path::toString).collect(Collectors.toList());
    }

    private static String plural(String noun, int count) {
        if (count == 1) {
            return noun;
        }
        return noun.endsWith("y") ? noun.substring(0, noun.length() - 1) + "ies" : noun + "s";
    }

    static UnsatisfiedLinkError failed(LibrarySet set, List<String> tried, String note) {
        StringBuilder message = new StringBuilder("cannot load " + set.description + "; tried, in this order:");
        for (int k = 0; k < tried.size(); ++k) {
            message.append("\n  ").append(k + 1).append(". ").append(tried.get(k));
        }
        if (note != null) {
            message.append("\n").append(note);
        }
        return new UnsatisfiedLinkError(message.toString());
    }
}
