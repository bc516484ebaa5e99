// Machine constants of the IEEE 754 formats, looked up by 1-based index.
//
// Every numerical routine takes the properties of the floating-point format from these three
// lookups instead of from built-in constants. The stored values are short decimals close to,
// but not equal to, the format limits (2.23e-308 is slightly above the smallest normal double,
// 1.79e+308 slightly below the largest), which keeps a margin at both ends of the exponent range.
//
// An index out of range is a programming error: I1MACH writes one line to standard error and
// ends the process; D1MACH and R1MACH print through report_error and return a NaN.
#pragma once

namespace bessel {

int I1MACH(const int& i);
float R1MACH(const int& i);
double D1MACH(const int& i);

}  // namespace bessel
