// Parsing of the bessel-eval command line and of the numbers it reads: syntax only; the
// numerical domain is left to the library, which reports it through the status.
#pragma once

#include "function_table.hpp"

#include <string>

namespace bessel_eval {

// Largest accepted --count.
constexpr int max_count = 1000000;

struct command_line {
  const function_entry* function = nullptr;
  evaluation_request request{{0.0, 0.0}, 0.0, 1, 1, false};
  bool has_argument = false;  // z was given as RE IM; otherwise lines are read from stdin
};

enum class parse_outcome { run, help, limits, error };

// Fills parsed, or sets message to what is wrong (without program name or line number).
parse_outcome parse_command_line(int argc, const char* const* argv, command_line& parsed,
                                 std::string& message);

// strtod on the whole token: false if the token is empty or has characters strtod leaves over.
// Out-of-range values keep the result strtod gives (an infinity, zero or a subnormal).
bool parse_number(const std::string& token, double& value);

// The usage text printed by --help.
std::string usage_text();

}  // namespace bessel_eval
