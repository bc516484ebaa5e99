// Runs the built bessel-eval binary on a table of command lines and standard inputs and checks
// its exit status, each output line (field count, status, underflow, values) and its messages.
// Reference values were summed from the power series of K_0 and K_1 in 50-digit arithmetic.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <csignal>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double k0_half = 0.92441907122766586178;          // K_0(0.5)
constexpr double k1_half = 1.65644112000330089370;          // K_1(0.5)
constexpr double scaled_k0_half = 1.52410938577390953002;   // exp(0.5) K_0(0.5)
constexpr double k1_two = 0.13986588181652242728;           // K_1(2)
constexpr double k0_tiny = 690.89145941387211765;           // K_0(1e-300)
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_value = std::numeric_limits<double>::infinity();

struct run_result {
  int exit_code = -1;
  std::string out;
  std::string err;
};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs bessel-eval with args, input as standard input, stdout and stderr captured in files.
run_result run_tool(const std::vector<std::string>& args, const std::string& input) {
  const std::string base = ::testing::TempDir() + "bessel_eval_" + std::to_string(getpid());
  const std::string in_path = base + ".in", out_path = base + ".out", err_path = base + ".err";
  std::ofstream(in_path, std::ios::binary) << input;

  std::vector<std::string> argv_storage{BESSEL_EVAL_PATH};
  argv_storage.insert(argv_storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argv_storage) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);

  run_result result;
  int wait_status = 0;
  if (spawned == 0 && waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status)) {
    result.exit_code = WEXITSTATUS(wait_status);
  }
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  std::remove(in_path.c_str());
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return result;
}

// One expected output line: exact status and underflow fields, then re/im pairs. A NaN or an
// infinity must be printed as such; a zero must parse back to zero; anything else to within
// 1e-15 relative.
struct expected_line {
  int status;
  int underflow;
  std::vector<double> values;
};

struct tool_case {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int exit_code;
  std::vector<expected_line> lines;  // the whole of stdout, unless stdout_has is set
  std::string stdout_has;
  std::string stderr_has;  // empty: stderr must be empty
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const tool_case& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

void check_value(const std::string& token, double expected, const std::string& where) {
  if (std::isnan(expected)) {
    EXPECT_EQ(token, "nan") << where;
    return;
  }
  if (std::isinf(expected)) {
    EXPECT_EQ(token, expected > 0 ? "inf" : "-inf") << where;
    return;
  }
  char* end = nullptr;
  const double got = std::strtod(token.c_str(), &end);
  ASSERT_EQ(end, token.c_str() + token.size()) << where << ": '" << token << "' is not a number";
  if (expected == 0.0) {
    EXPECT_EQ(got, 0.0) << where;
  } else {
    EXPECT_LE(std::fabs(got - expected), 1e-15 * std::fabs(expected))
        << where << ": got " << token << ", want " << expected;
  }
}

void check_line(const std::string& line, const expected_line& expected, const std::string& where) {
  const std::vector<std::string> fields = split(line, ' ');
  ASSERT_EQ(fields.size(), 2 + expected.values.size()) << where << ": '" << line << "'";
  EXPECT_EQ(fields[0], std::to_string(expected.status)) << where;
  EXPECT_EQ(fields[1], std::to_string(expected.underflow)) << where;
  for (std::size_t i = 0; i < expected.values.size(); ++i) {
    check_value(fields[2 + i], expected.values[i], where + ", value " + std::to_string(i));
  }
}

class bessel_eval_tool : public ::testing::TestWithParam<tool_case> {};

TEST_P(bessel_eval_tool, behaves_as_documented) {
  const tool_case& c = GetParam();
  const run_result result = run_tool(c.args, c.input);
  EXPECT_EQ(result.exit_code, c.exit_code) << "stderr: " << result.err;

  if (!c.stdout_has.empty()) {
    EXPECT_NE(result.out.find(c.stdout_has), std::string::npos) << result.out;
  } else {
    ASSERT_TRUE(result.out.empty() || result.out.back() == '\n') << result.out;
    const std::vector<std::string> lines = split(result.out, '\n');
    ASSERT_EQ(lines.size(), c.lines.size()) << result.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      check_line(lines[i], c.lines[i], "line " + std::to_string(i + 1));
    }
  }

  if (c.stderr_has.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_NE(result.err.find(c.stderr_has), std::string::npos) << result.err;
  }
}

const tool_case cases[] = {
    {"single", {"k", "0.5", "0"}, "", 0, {{0, 0, {k0_half, 0}}}, "", ""},
    {"count_two", {"k", "--count", "2", "0.5", "0"}, "", 0, {{0, 0, {k0_half, 0, k1_half, 0}}}, "", ""},
    {"scaled", {"k", "--scaled", "0.5", "0"}, "", 0, {{0, 0, {scaled_k0_half, 0}}}, "", ""},
    {"order_before_func", {"--order", "1", "k", "2", "-0.0"}, "", 0, {{0, 0, {k1_two, 0}}}, "", ""},
    {"failed_members_printed_as_nan", {"k", "--count", "2", "0", "0"}, "", 0,
     {{1, 0, {nan_value, nan_value, nan_value, nan_value}}}, "", ""},
    {"negative_order_left_to_library", {"k", "--order", "-1", "1", "0"}, "", 0,
     {{1, 0, {nan_value, nan_value}}}, "", ""},
    {"stdin_lines",
     {"k"},
     "# comment\n\n0.5 -0.0\n   \t\n1e-300 0\ninf 0\nnan 0\n\t0.5   0\r\n",
     0,
     {{0, 0, {k0_half, 0}}, {0, 0, {k0_tiny, 0}}, {4, 0, {nan_value, nan_value}},
      {1, 0, {nan_value, nan_value}},
      {0, 0, {k0_half, 0}}},
     "",
     ""},
    {"stdin_failed_line_after_good_line", {"k", "--count", "2"}, "0.5 0\n0 0\n", 0,
     {{0, 0, {k0_half, 0, k1_half, 0}}, {1, 0, {nan_value, nan_value, nan_value, nan_value}}},
     "", ""},
    {"stdin_bad_number_after_good_lines", {"k"}, "0.5 0\n# note\n1 x\n0.5 0\n", 2,
     {{0, 0, {k0_half, 0}}}, "", "line 3"},
    {"stdin_three_fields", {"k"}, "0.5 0\n0.5 0 1\n", 2, {{0, 0, {k0_half, 0}}}, "", "line 2"},
    {"stdin_one_field", {"k"}, "0.5\n", 2, {}, "", "line 1"},
    {"bad_option", {"k", "--bogus", "1", "0"}, "", 2, {}, "", "'--bogus'"},
    {"missing_option_value", {"k", "1", "0", "--order"}, "", 2, {}, "", "missing value after --order"},
    {"bad_order_value", {"k", "--order", "one", "1", "0"}, "", 2, {}, "", "'one'"},
    {"unknown_function", {"jj", "1", "0"}, "", 2, {}, "", "unknown function 'jj'"},
    {"derivative_with_k", {"k", "--derivative", "1", "0"}, "", 2, {}, "",
     "--derivative does not apply to k"},
    {"zero_count", {"k", "--count", "0", "1", "0"}, "", 2, {}, "", "--count"},
    {"fractional_count", {"k", "--count", "2.5", "1", "0"}, "", 2, {}, "", "'2.5'"},
    {"huge_count", {"k", "--count", "1000001", "1", "0"}, "", 2, {}, "", "limit 1000000"},
    {"argument_not_a_number", {"k", "1x", "0"}, "", 2, {}, "", "'1x' is not a number"},
    {"argument_without_imaginary_part", {"k", "1"}, "", 2, {}, "", "missing IM"},
    {"help", {"--help"}, "", 0, {}, "usage: bessel-eval FUNC", ""},
    // The usage text tells how a failed evaluation prints (its members are nan, not 0).
    {"help_says_failed_members_print_as_nan", {"--help"}, "", 0, {},
     "its members print as nan", ""},
    // Ai(0) and Ai'(0) are the library's stored constants.
    {"airy", {"ai", "0", "0"}, "", 0, {{0, 0, {0.3550280538878172, 0}}}, "", ""},
    {"airy_derivative_scaled", {"ai", "--derivative", "--scaled", "0", "0"}, "", 0,
     {{0, 0, {-0.2588194037928068, 0}}}, "", ""},
    {"airy_with_count", {"ai", "--count", "2", "1", "0"}, "", 2, {}, "", "--count does not apply to ai"},
    {"airy_with_order", {"ai", "--order", "1", "1", "0"}, "", 2, {}, "", "--order does not apply to ai"},
};

INSTANTIATE_TEST_SUITE_P(cases, bessel_eval_tool, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<tool_case>& param_info) {
                           return std::string(param_info.param.name);
                         });

// A coprocess: bessel-eval reads a pipe and writes a pipe, and each answer must arrive before
// the next line is written, as a program driving it line by line needs (it flushes before it
// waits for input). A missing answer would block the reader forever; the poll limit of 60 s
// only turns such a hang into a failure, it does not time anything.
bool read_line_from(int fd, std::string& line) {
  line.clear();
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 60000) != 1) return false;
    char c;
    if (read(fd, &c, 1) != 1) return false;
    if (c == '\n') return true;
    line += c;
  }
}

TEST(bessel_eval_pipe, answers_each_line_before_the_next_is_written) {
  std::signal(SIGPIPE, SIG_IGN);
  int to_tool[2], from_tool[2];
  ASSERT_EQ(pipe(to_tool), 0);
  ASSERT_EQ(pipe(from_tool), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_tool[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_tool[1], 1);
  for (int fd : {to_tool[0], to_tool[1], from_tool[0], from_tool[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  std::string path = BESSEL_EVAL_PATH, function = "k";
  char* argv[] = {path.data(), function.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(to_tool[0]);
  close(from_tool[1]);
  ASSERT_EQ(spawned, 0);

  struct exchange {
    std::string input;
    expected_line answer;
  };
  const exchange exchanges[] = {{"0.5 0\n", {0, 0, {k0_half, 0}}},
                                {"# a comment, then a blank line\n\n1e-300 0\n",
                                 {0, 0, {k0_tiny, 0}}},
                                {"0.5 -0\n", {0, 0, {k0_half, 0}}}};
  for (const exchange& e : exchanges) {
    ASSERT_EQ(write(to_tool[1], e.input.data(), e.input.size()),
              static_cast<ssize_t>(e.input.size()));
    std::string line;
    ASSERT_TRUE(read_line_from(from_tool[0], line)) << "no answer to '" << e.input << "'";
    check_line(line, e.answer, "answer to '" + e.input + "'");
  }
  close(to_tool[1]);
  std::string rest;
  EXPECT_FALSE(read_line_from(from_tool[0], rest)) << "unexpected output '" << rest << "'";
  close(from_tool[0]);
  int wait_status = 0;
  ASSERT_EQ(waitpid(pid, &wait_status, 0), pid);
  EXPECT_TRUE(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0);
}

// --limits prints the library's limits; tools/library_limits.txt (which the reference generators
// read) must be that text, and each status boundary it names must be where the library's statuses
// change: at the limit and one double beyond it.
std::map<std::string, double> parse_limits(const std::string& text) {
  std::map<std::string, double> limits;
  for (const std::string& line : split(text, '\n')) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    limits[line.substr(0, space)] = std::strtod(line.c_str() + space + 1, nullptr);
  }
  return limits;
}

int status_of(const std::vector<std::string>& args) {
  const run_result result = run_tool(args, "");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  return std::atoi(result.out.c_str());
}

std::string text_of(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

TEST(BesselEvalLimits, TheCommittedFileIsWhatTheLibraryPrints) {
  const run_result result = run_tool({"--limits"}, "");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, read_file(LIBRARY_LIMITS_FILE))
      << "regenerate: cmake --build build --target regenerate-library-limits";
}

TEST(BesselEvalLimits, StatusesChangeAtThePrintedLimits) {
  const std::map<std::string, double> limits = parse_limits(run_tool({"--limits"}, "").out);
  ASSERT_EQ(limits.size(), 12u);
  struct boundary {
    const char* limit;
    const char* function;
    int at_limit;      // status with |z| equal to the limit
    int beyond_limit;  // status one double further out (below the limit for the tiny one)
    double direction;
  };
  const boundary boundaries[] = {
      {"smallest_safe_magnitude", "k", 0, 2, 0.0},
      {"root_limit", "k", 0, 3, inf_value},
      {"size_limit", "k", 3, 4, inf_value},
      {"airy_root_limit", "ai", 0, 3, inf_value},
      {"airy_size_limit", "ai", 3, 4, inf_value},
  };
  for (const boundary& b : boundaries) {
    SCOPED_TRACE(b.limit);
    ASSERT_EQ(limits.count(b.limit), 1u);
    const double at = limits.at(b.limit);
    const double beyond = std::nextafter(at, b.direction);
    EXPECT_EQ(status_of({b.function, text_of(at), "0"}), b.at_limit);
    EXPECT_EQ(status_of({b.function, text_of(beyond), "0"}), b.beyond_limit);
  }
  // The order limits of the sequences are the same numbers.
  EXPECT_EQ(status_of({"i", "--order", text_of(limits.at("size_limit")), "1", "0"}), 3);
  EXPECT_EQ(status_of({"i", "--order", text_of(std::nextafter(limits.at("size_limit"), inf_value)),
                       "1", "0"}),
            4);
}

}  // namespace
