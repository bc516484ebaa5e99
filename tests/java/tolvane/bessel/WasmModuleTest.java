package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.dylibso.chicory.wasm.Parser;
import com.dylibso.chicory.wasm.WasmModule;

import java.io.DataInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;

import org.junit.jupiter.api.Test;

/**
 * The JVM engine as built: the WebAssembly module imports nothing (it runs without a WASI host)
 * and exports exactly the names of {@code api/tolvane_bessel.map}, {@code malloc}, {@code free}
 * and its memory; and no method of the classes generated from it is longer than HotSpot compiles
 * (8,000 bytes of bytecode, -XX:HugeMethodLimit): a longer one would stay interpreted, several
 * times slower, which no result would show.
 */
class WasmModuleTest {

    static final Path MODULE = Paths.get(System.getProperty("besselk.wasm"));
    static final Path CLASSES = Paths.get(System.getProperty("besselk.classes"));
    static final int HUGE_METHOD_LIMIT = 8000;

    static Set<String> mapNames() throws IOException {
        Path map = Paths.get(System.getProperty("tolvane.bessel.testdata"), "..", "..", "api",
                "tolvane_bessel.map");
        Set<String> names = new TreeSet<>();
        Matcher m = Pattern.compile("^\\s+(tolvane_bessel_[a-z0-9_]+);", Pattern.MULTILINE)
                .matcher(Files.readString(map));
        while (m.find()) {
            names.add(m.group(1));
        }
        return names;
    }

    @Test
    void theModuleImportsNothingAndExportsTheCInterface() throws IOException {
        WasmModule module = Parser.parse(MODULE);
        List<String> imports = new ArrayList<>();
        for (int k = 0; k < module.importSection().importCount(); ++k) {
            var i = module.importSection().getImport(k);
            imports.add(i.module() + "." + i.name());
        }
        assertEquals(List.of(), imports, "imports of " + MODULE);

        Set<String> expected = new TreeSet<>(mapNames());
        assertTrue(expected.size() >= 15, "names read from the map: " + expected);
        expected.add("malloc");
        expected.add("free");
        expected.add("memory");
        Set<String> exports = new TreeSet<>();
        for (int k = 0; k < module.exportSection().exportCount(); ++k) {
            exports.add(module.exportSection().getExport(k).name());
        }
        assertEquals(expected, exports, "exports of " + MODULE);
    }

    /** The Code attribute lengths of every method of one class file, by method name. */
    static List<String> methodsOver(Path classFile, int limit) throws IOException {
        List<String> over = new ArrayList<>();
        try (InputStream stream = Files.newInputStream(classFile);
                DataInputStream in = new DataInputStream(stream)) {
            if (in.readInt() != 0xCAFEBABE) {
                throw new IOException(classFile + " is not a class file");
            }
            in.readUnsignedShort();
            in.readUnsignedShort();
            int constants = in.readUnsignedShort();
            String[] utf8 = new String[constants];
            for (int k = 1; k < constants; ++k) {
                int tag = in.readUnsignedByte();
                switch (tag) {
                    case 1 -> utf8[k] = in.readUTF();
                    case 7, 8, 16, 19, 20 -> in.skipBytes(2);
                    case 15 -> in.skipBytes(3);
                    case 3, 4, 9, 10, 11, 12, 17, 18 -> in.skipBytes(4);
                    case 5, 6 -> {
                        in.skipBytes(8);
                        ++k;
                    }
                    default -> throw new IOException(classFile + ": constant tag " + tag);
                }
            }
            in.skipBytes(6);
            in.skipBytes(2 * in.readUnsignedShort());
            int fields = in.readUnsignedShort();
            for (int f = 0; f < fields; ++f) {
                in.skipBytes(6);
                skipAttributes(in);
            }
            int methods = in.readUnsignedShort();
            for (int m = 0; m < methods; ++m) {
                in.skipBytes(2);
                String name = utf8[in.readUnsignedShort()];
                in.skipBytes(2);
                int attributes = in.readUnsignedShort();
                for (int a = 0; a < attributes; ++a) {
                    String attribute = utf8[in.readUnsignedShort()];
                    int length = in.readInt();
                    if (attribute.equals("Code")) {
                        in.skipBytes(4);
                        int codeLength = in.readInt();
                        if (codeLength > limit) {
                            over.add(classFile.getFileName() + "." + name + ": " + codeLength + " bytes");
                        }
                        in.skipBytes(length - 8);
                    } else {
                        in.skipBytes(length);
                    }
                }
            }
        }
        return over;
    }

    static void skipAttributes(DataInputStream in) throws IOException {
        int attributes = in.readUnsignedShort();
        for (int a = 0; a < attributes; ++a) {
            in.skipBytes(2);
            in.skipBytes(in.readInt());
        }
    }

    @Test
    void everyGeneratedMethodIsShortEnoughForTheJit() throws IOException {
        Path generated = CLASSES.resolve("tolvane/bessel/internal/wasm");
        List<Path> classes;
        try (Stream<Path> files = Files.list(generated)) {
            classes = files.filter(p -> p.toString().endsWith(".class")).sorted().toList();
        }
        assertTrue(classes.size() >= 3, "generated classes in " + generated + ": " + classes);
        List<String> over = new ArrayList<>();
        for (Path c : classes) {
            over.addAll(methodsOver(c, HUGE_METHOD_LIMIT));
        }
        assertEquals(List.of(), over, "methods over " + HUGE_METHOD_LIMIT + " bytes of bytecode");
        // The check itself: the generated machine's dispatch method is long, so a lower limit finds it.
        List<String> overSmallLimit = new ArrayList<>();
        for (Path c : classes) {
            overSmallLimit.addAll(methodsOver(c, 1000));
        }
        assertTrue(!overSmallLimit.isEmpty(), "no method over 1,000 bytes: the class reader is wrong");
    }
}
