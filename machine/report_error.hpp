// Error message output: the message in lines of at most 70 characters on standard output,
// each line preceded by one blank, the whole framed by two empty lines above and below.
#pragma once

namespace bessel {

// Prints the first `length` characters of `message`. `number` and `level` are accepted for the
// callers' convention (an error number and a severity) and not used.
void report_error(const char* message, const int& length, const int& number, const int& level);

}  // namespace bessel
