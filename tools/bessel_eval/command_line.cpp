// Command-line syntax of bessel-eval: FUNC [--order NU] [--count N] [--scaled] [--derivative]
// [RE IM], options in any position; or --limits alone. A token that starts with '-' is an option unless it is a
// number, so negative RE and IM need no special marker.
#include "command_line.hpp"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace bessel_eval {
namespace {

// Checks run in the order syntax, sign, size, so each bad token gets the message that fits it;
// count is written only on success.
bool parse_count(const std::string& token, int& count, std::string& message) {
  const char* begin = token.c_str();
  char* end = nullptr;
  // strtol sets errno only on failure, so a stale ERANGE from an earlier call would make a valid
  // count look too large.
  errno = 0;
  const long value = std::strtol(begin, &end, 10);
  // strtol stops at the first character it cannot use, so "1e3" ends after the 1 and is rejected.
  // An empty token needs its own test because there end equals begin + 0.
  if (token.empty() || end != begin + token.size()) {
    message = "--count needs a positive integer, got '" + token + "'";
    return false;
  }
  // A negative number too large for long also ends here, since strtol then returns LONG_MIN.
  if (value <= 0) {
    message = "--count must be positive, got '" + token + "'";
    return false;
  }
  if (errno == ERANGE || value > max_count) {
    message = "--count '" + token + "' exceeds the limit " + std::to_string(max_count);
    return false;
  }
  count = static_cast<int>(value);
  return true;
}

bool is_help(const std::string& token) { return token == "--help" || token == "-h"; }

}  // namespace

// A rejected token can still change value: "1.5x" stores 1.5 and returns false. As strtod decides,
// "inf", "nan" and hexadecimal forms count as numbers.
bool parse_number(const std::string& token, double& value) {
  if (token.empty()) return false;
  const char* begin = token.c_str();
  char* end = nullptr;
  value = std::strtod(begin, &end);
  return end == begin + token.size();
}

parse_outcome parse_command_line(int argc, const char* const* argv, command_line& parsed,
                                 std::string& message) {
  // This pass runs before any other check, so help wins over errors elsewhere on the line, even
  // where --help stands as the value of --order.
  for (int i = 1; i < argc; ++i) {
    if (is_help(argv[i])) return parse_outcome::help;
  }
  // With further arguments, --limits falls through to the loop below and is reported as an unknown
  // option.
  if (argc == 2 && std::string(argv[1]) == "--limits") return parse_outcome::limits;

  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string token = argv[i];
    double number = 0.0;
    // "-0.5" and "-inf" parse as numbers and become positional. A lone "-" is positional too, and
    // fails later as a function name or number.
    const bool looks_like_option = token.size() > 1 && token[0] == '-' && !parse_number(token, number);
    if (!looks_like_option) {
      positional.push_back(token);
    } else if (token == "--order" || token == "--count") {
      if (i + 1 == argc) {
        message = "missing value after " + token;
        return parse_outcome::error;
      }
      // The next token is taken whatever it looks like, so "--order -2" works and "--count
      // --scaled" complains about "--scaled". Advancing i keeps the loop from classifying the
      // value again; a repeated option overwrites the earlier value.
      const std::string value = argv[++i];
      if (token == "--count") {
        if (!parse_count(value, parsed.request.count, message)) return parse_outcome::error;
      } else if (!parse_number(value, parsed.request.order)) {
        message = "--order needs a number, got '" + value + "'";
        return parse_outcome::error;
      }
    } else if (token == "--scaled") {
      parsed.request.scaling = 2;
    } else if (token == "--derivative") {
      parsed.request.derivative = true;
    } else {
      message = "unknown option '" + token + "'";
      return parse_outcome::error;
    }
  }

  // Checks that depend on FUNC wait until all tokens are read, which lets options stand before or
  // after it.
  if (positional.empty()) {
    message = "missing FUNC (one of: " + function_names() + ")";
    return parse_outcome::error;
  }
  parsed.function = find_function(positional[0]);
  if (parsed.function == nullptr) {
    message = "unknown function '" + positional[0] + "' (known: " + function_names() + ")";
    return parse_outcome::error;
  }
  // evaluate_sequence does not read request.derivative, so without this check the flag would be
  // silently ignored.
  if (parsed.request.derivative && !parsed.function->takes_derivative) {
    message = std::string("--derivative does not apply to ") + parsed.function->name;
    return parse_outcome::error;
  }
  // Compares with the defaults instead of recording whether the options appeared, so an explicit
  // "--count 1" or "--order 0" passes. If both differ, the message names --count.
  if (parsed.function->single_member && (parsed.request.count != 1 || parsed.request.order != 0.0)) {
    message = std::string(parsed.request.count != 1 ? "--count" : "--order") +
              " does not apply to " + parsed.function->name + " (one value, no order)";
    return parse_outcome::error;
  }
  if (positional.size() == 2) {
    message = "missing IM after RE '" + positional[1] + "' (give RE IM, or neither to read stdin)";
    return parse_outcome::error;
  }
  // positional holds FUNC, RE and IM at indexes 0 to 2, so index 3 is the first surplus token.
  // Past this test the size is 1 (read stdin) or 3.
  if (positional.size() > 3) {
    message = "unexpected argument '" + positional[3] + "'";
    return parse_outcome::error;
  }
  if (positional.size() == 3) {
    for (int part = 0; part < 2; ++part) {
      const std::string& token = positional[1 + part];
      double& target = part == 0 ? parsed.request.z.re : parsed.request.z.im;
      if (!parse_number(token, target)) {
        message = std::string(part == 0 ? "RE" : "IM") + " '" + token + "' is not a number";
        return parse_outcome::error;
      }
    }
    parsed.has_argument = true;
  }
  return parse_outcome::run;
}

// Function names and the count limit come from the table and max_count, so the text follows
// changes to either.
std::string usage_text() {
  const std::string derivative_names = function_names(true);
  return "usage: bessel-eval FUNC [--order NU] [--count N] [--scaled] [--derivative] [RE IM]\n"
         "       bessel-eval --limits\n"
         "\n"
         "Evaluates FUNC of orders NU, NU+1, ..., NU+N-1 at z = RE + i IM, or, without RE IM,\n"
         "at each line 'RE IM' of standard input (blank lines and lines starting with # are\n"
         "skipped). Each evaluation prints one line:\n"
         "  STATUS UNDERFLOW RE1 IM1 ... REn IMn\n"
         "with the library's status and underflow count and the N members (%.17g; a failed\n"
         "evaluation, status 1, 2, 4 or 5, has no values: its members print as nan).\n"
         "\n"
         "  FUNC          one of: " + function_names() + "\n"
         "  --order NU    first order (default 0)\n"
         "  --count N     number of members, 1 to " + std::to_string(max_count) + " (default 1)\n"
         "  --scaled      the scaled function (scaling 2)\n"
         "  --derivative  the derivative" +
         (derivative_names.empty() ? std::string(" (none of the functions above has one)")
                                   : " (only for: " + derivative_names + ")") +
         "\n"
         "  --limits      print the library's numerical limits (precision parameters and the\n"
         "                magnitudes where the statuses change), one 'NAME VALUE' per line\n"
         "  --help        print this text\n"
         "\n"
         "Exit status: 0 on success; 2 for a bad command line or input line, reported on\n"
         "standard error (with the line number) after the lines before it were printed.\n";
}

}  // namespace bessel_eval
