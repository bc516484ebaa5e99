// bessel-eval: evaluates a Bessel function of the library at z given on the command line or at
// each line of standard input, printing one line "STATUS UNDERFLOW RE1 IM1 ... REn IMn" per
// evaluation. Usage errors and bad input lines: message on stderr, exit status 2.
#include "command_line.hpp"
#include "function_table.hpp"
#include "input_lines.hpp"
#include "library_limits.hpp"
#include "number_format.hpp"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int exit_usage = 2;
constexpr int exit_io = 1;

void append_number(std::string& line, double value) {
  char buffer[bessel_eval::max_number_length];
  line += ' ';
  line.append(buffer, bessel_eval::format_number(value, buffer));
}

// Owns the member storage for all evaluations of one run.
class evaluator {
 public:
  explicit evaluator(const bessel_eval::command_line& parsed)
      : function_(*parsed.function),
        request_(parsed.request),
        re_(static_cast<std::size_t>(request_.count)),
        im_(static_cast<std::size_t>(request_.count)) {}

  // Evaluates at z and writes the result line to stdout.
  void evaluate_and_print(const bessel::complex_pair& z) {
    request_.z = z;
    int underflow_count = 0;
    int status = 0;
    function_.evaluate(request_, bessel::complex_sequence{re_.data(), im_.data()},
                       underflow_count, status);
    line_ = std::to_string(status) + ' ' + std::to_string(underflow_count);
    for (std::size_t k = 0; k < re_.size(); ++k) {
      append_number(line_, re_[k]);
      append_number(line_, im_[k]);
    }
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), stdout);
  }

 private:
  const bessel_eval::function_entry& function_;
  bessel_eval::evaluation_request request_;
  std::vector<double> re_;
  std::vector<double> im_;
  std::string line_;
};

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// Parses an input line into z; false with message set if it is not exactly two numbers.
bool parse_line(const std::vector<std::string>& fields, bessel::complex_pair& z,
                std::string& message) {
  if (fields.size() != 2) {
    message = "expected two numbers 'RE IM', found " + std::to_string(fields.size()) + " fields";
    return false;
  }
  for (int part = 0; part < 2; ++part) {
    double& target = part == 0 ? z.re : z.im;
    if (!bessel_eval::parse_number(fields[part], target)) {
      message = std::string(part == 0 ? "RE" : "IM") + " '" + fields[part] + "' is not a number";
      return false;
    }
  }
  return true;
}

// Flushes stdout; false (after a message) if output could not be written.
bool flush_output() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("bessel-eval: error writing standard output\n", stderr);
    return false;
  }
  return true;
}

// Answers each input line; stdout is flushed only before a read that may wait for input (and
// at the end), so a pipe stays interactive without a write per line.
int read_and_evaluate(evaluator& eval) {
  bessel_eval::input_lines input(STDIN_FILENO, flush_output);
  std::string line;
  long line_number = 0;
  for (;;) {
    switch (input.next(line)) {
      case bessel_eval::input_lines::outcome::line:
        break;
      case bessel_eval::input_lines::outcome::end:
        return flush_output() ? 0 : exit_io;
      case bessel_eval::input_lines::outcome::flush_error:
        return exit_io;
      case bessel_eval::input_lines::outcome::read_error:
        if (!flush_output()) return exit_io;
        std::fprintf(stderr, "bessel-eval: error reading standard input after line %ld\n",
                     line_number);
        return exit_io;
    }
    ++line_number;
    const std::vector<std::string> fields = split_fields(line);
    if (fields.empty() || fields[0][0] == '#') continue;
    bessel::complex_pair z{0.0, 0.0};
    std::string message;
    if (!parse_line(fields, z, message)) {
      if (!flush_output()) return exit_io;
      std::fprintf(stderr, "bessel-eval: line %ld: %s\n", line_number, message.c_str());
      return exit_usage;
    }
    eval.evaluate_and_print(z);
    if (std::ferror(stdout)) {  // a write failed: say so now, not at the next flush
      flush_output();
      return exit_io;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  bessel_eval::command_line parsed;
  std::string message;
  switch (bessel_eval::parse_command_line(argc, argv, parsed, message)) {
    case bessel_eval::parse_outcome::help:
      std::fputs(bessel_eval::usage_text().c_str(), stdout);
      return flush_output() ? 0 : exit_io;
    case bessel_eval::parse_outcome::limits:
      std::fputs(bessel_eval::library_limits_text().c_str(), stdout);
      return flush_output() ? 0 : exit_io;
    case bessel_eval::parse_outcome::error:
      std::fprintf(stderr, "bessel-eval: %s\nTry 'bessel-eval --help'.\n", message.c_str());
      return exit_usage;
    case bessel_eval::parse_outcome::run:
      break;
  }

  evaluator eval(parsed);
  if (parsed.has_argument) {
    eval.evaluate_and_print(parsed.request.z);
    return flush_output() ? 0 : exit_io;
  }
  return read_and_evaluate(eval);
}
