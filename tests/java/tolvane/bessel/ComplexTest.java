package tolvane.bessel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** {@link Complex}: the text round trip, signed zeros and NaN in equality, the modulus. */
class ComplexTest {

    static final double[] PARTS = {0.0, -0.0, 1.0, -2.5, 1e-300, -4.9e-324, Double.MIN_NORMAL,
        Double.MAX_VALUE, -1.7976931348623157e308, 1.0E-5, 123456789.125, Double.NaN,
        Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, Math.PI};

    @Test
    void toStringReadsBackToAnEqualValue() {
        for (double re : PARTS) {
            for (double im : PARTS) {
                Complex z = Complex.of(re, im);
                Complex back = Complex.parse(z.toString());
                assertEquals(z, back, z.toString());
                assertEquals(Double.doubleToLongBits(re), Double.doubleToLongBits(back.re()));
                assertEquals(Double.doubleToLongBits(im), Double.doubleToLongBits(back.im()));
            }
        }
    }

    @Test
    void textShowsTheSignOfAZeroImaginaryPart() {
        assertEquals("0.5+2.0i", Complex.of(0.5, 2).toString());
        assertEquals("-1.0E-300-0.0i", Complex.of(-1e-300, -0.0).toString());
        assertEquals("NaN+NaNi", Complex.of(Double.NaN, Double.NaN).toString());
        assertEquals("Infinity-Infinityi",
                Complex.of(Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY).toString());
        assertEquals(Complex.of(1e3, -2e-3), Complex.parse("1e3-2E-3i"));
        assertEquals(Complex.of(-1.5e-7, 2.0), Complex.parse("-1.5e-7+2i"));
        assertEquals(Complex.of(0.125, -0.5), Complex.parse("0x1p-3-0x1p-1i"));
    }

    @ParameterizedTest
    @ValueSource(strings = {"", "i", "1", "1+i", "+2i", "1 + 2i", " 1+2i", "1+2", "1+-2i", "1++2i",
        "a+bi", "1+2j", "1e+2i"})
    void malformedTextIsRejected(String text) {
        assertThrows(NumberFormatException.class, () -> Complex.parse(text));
    }

    @Test
    void equalityAndModulus() {
        assertEquals(Complex.of(Double.NaN, 0), Complex.of(Double.NaN, 0));
        assertNotEquals(Complex.of(0.0, 0.0), Complex.of(0.0, -0.0));
        assertEquals(5.0, Complex.of(3, -4).abs());
        assertEquals(5e300, Complex.of(3e300, 4e300).abs(), 1e285);
        assertEquals(Double.POSITIVE_INFINITY, Complex.of(Double.NaN, Double.NEGATIVE_INFINITY).abs());
        assertEquals(Complex.of(2.0, 0.0), Complex.ofReal(2.0));
    }
}
