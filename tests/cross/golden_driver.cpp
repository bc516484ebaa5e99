// Runs the inputs of the golden-bits file (tests/data/golden_bits.txt) through a bundled C
// interface library, loaded at run time as the Java loader loads it, so that a cross-built
// library can be compared with the main build's under an emulator (qemu-user, Wine).
//
//   golden_driver LIBRARY GOLDEN_FILE
//     prints one line per case (but those of a Hankel kind other than 1, 2 or an Airy
//     derivative other than 0, 1, which the C interface cannot name): its input, " | ", the status, the underflow count and the bit
//     patterns of every member (the golden file's layout; Bi's underflow count is printed too);
//   golden_driver LIBRARY GOLDEN_FILE exact EXPECTED
//     recomputes the cases and requires every line to equal EXPECTED's (another platform's
//     output of the first form): the same bits, status and count;
//   golden_driver LIBRARY GOLDEN_FILE bounds EXPECTED
//     requires the same status and underflow count, and each member within the accuracy tests'
//     bound of EXPECTED's member (a platform whose C runtime has other sin, cos, exp, pow): at
//     status 0 and 3 twice the bound of tests/bessel/entries/entries_accuracy_test.cpp (each side
//     within it of the true value), 1e-13 + 12 eps (|z| + order + k) for the Bessel functions and
//     1e-13 + 2 eps |zeta|, zeta = (2/3) z^(3/2), for Airy (at status 3, |z| above 32768, the loss
//     is the argument's own rounding, of that size); NaN and infinite members alike on both;
//     the error is normwise, |difference| / the largest modulus of the sequence, and the largest
//     member-wise one is printed too;
//   golden_driver LIBRARY GOLDEN_FILE golden
//     requires the golden file's own outcomes (computed by the numerical package linked in, not
//     through a shared library): the same status and underflow count (Bi has none there) and
//     the same bits of every member, except that the C interface writes NaN in every member of a
//     failed call (status other than 0 and 3), where the package may leave zeros or nothing;
//   golden_driver LIBRARY DATA_DIR reference
//     the mpmath tables entries_{i,j,y,h1,h2,bi,bi_prime}.txt of DATA_DIR through the library,
//     with the tolerances of tests/bessel/entries/entries_accuracy_test.cpp (normwise against the
//     stored envelope of each member, status 0 and underflow count 0 required).
// Exit status 0 when every check passes.
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sequence_function = int (*)(double, double, double, int, int, double*, double*, int*);
using airy_function = int (*)(double, double, int, double*, double*, int*);

void* load_library(const char* path) {
#if defined(_WIN32)
  return reinterpret_cast<void*>(LoadLibraryA(path));
#else
  return dlopen(path, RTLD_NOW | RTLD_LOCAL);
#endif
}

template <typename function>
function symbol(void* library, const char* name) {
#if defined(_WIN32)
  return reinterpret_cast<function>(
      reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)));
#else
  return reinterpret_cast<function>(dlsym(library, name));
#endif
}

struct entries {
  sequence_function k, i, j, y, h1, h2;
  airy_function ai, ai_prime, bi, bi_prime;
};

constexpr std::uint64_t sentinel_bits = 0x7ff80000deadbeefULL;
constexpr int sentinel_int = -7;
constexpr double eps = std::numeric_limits<double>::epsilon();

double from_bits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string hex(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016" PRIx64, bits);
  return buffer;
}

bool parse_hex(const std::string& token, double& value) {
  if (token.size() != 16) return false;
  char* end = nullptr;
  const unsigned long long bits = std::strtoull(token.c_str(), &end, 16);
  if (end != token.c_str() + token.size()) return false;
  value = from_bits(bits);
  return true;
}

struct golden_case {
  std::string entry;
  int selector = 0, scaling = 0, count = 0;
  double order = 0, z_re = 0, z_im = 0;
};

struct outcome {
  int status = sentinel_int;
  int underflow = sentinel_int;
  std::vector<double> re, im;
};

bool parse_case(const std::string& text, golden_case& c) {
  std::istringstream fields(text);
  std::string order, re, im, rest;
  if (!(fields >> c.entry >> c.selector >> c.scaling >> c.count >> order >> re >> im) ||
      (fields >> rest)) {
    return false;
  }
  return parse_hex(order, c.order) && parse_hex(re, c.z_re) && parse_hex(im, c.z_im);
}

bool is_airy(const golden_case& c) { return c.entry == "airy_ai" || c.entry == "airy_bi"; }

// The C interface names the Hankel kind and the Airy derivative in the function's name: the
// package's input-error cases for another kind or derivative have no call through it.
bool expressible(const golden_case& c) {
  if (is_airy(c)) return c.selector == 0 || c.selector == 1;
  if (c.entry == "bessel_h") return c.selector == 1 || c.selector == 2;
  return true;
}

bool evaluate(const entries& f, const golden_case& c, outcome& out) {
  out = outcome{};
  if (is_airy(c)) {
    out.re.assign(1, from_bits(sentinel_bits));
    out.im.assign(1, from_bits(sentinel_bits));
    airy_function call = c.entry == "airy_ai" ? (c.selector == 0 ? f.ai : f.ai_prime)
                                              : (c.selector == 0 ? f.bi : f.bi_prime);
    out.status = call(c.z_re, c.z_im, c.scaling, &out.re[0], &out.im[0], &out.underflow);
    return true;
  }
  sequence_function call = nullptr;
  if (c.entry == "bessel_k") call = f.k;
  if (c.entry == "bessel_i") call = f.i;
  if (c.entry == "bessel_j") call = f.j;
  if (c.entry == "bessel_y") call = f.y;
  if (c.entry == "bessel_h") call = c.selector == 1 ? f.h1 : f.h2;
  if (call == nullptr) return false;
  // At least one member of storage for a count below 1 (an input error); only members
  // 0..count-1 are printed.
  const std::size_t members = c.count > 0 ? static_cast<std::size_t>(c.count) : 0;
  out.re.assign(members > 0 ? members : 1, from_bits(sentinel_bits));
  out.im.assign(members > 0 ? members : 1, from_bits(sentinel_bits));
  out.status = call(c.z_re, c.z_im, c.order, c.count, c.scaling, out.re.data(), out.im.data(),
                    &out.underflow);
  out.re.resize(members);
  out.im.resize(members);
  return true;
}

std::string format(const outcome& out) {
  std::string text = std::to_string(out.status) + ' ' + std::to_string(out.underflow);
  for (std::size_t k = 0; k < out.re.size(); ++k) text += ' ' + hex(out.re[k]) + ' ' + hex(out.im[k]);
  return text;
}

bool parse_outcome(const std::string& text, outcome& out) {
  std::istringstream fields(text);
  if (!(fields >> out.status >> out.underflow)) return false;
  std::string re, im;
  out.re.clear();
  out.im.clear();
  while (fields >> re >> im) {
    double r, i;
    if (!parse_hex(re, r) || !parse_hex(im, i)) return false;
    out.re.push_back(r);
    out.im.push_back(i);
  }
  return fields.eof();
}

double bound_of(const golden_case& c, int k) {
  const double modulus = std::hypot(c.z_re, c.z_im);
  if (is_airy(c)) return 2.0 * (1e-13 + 2.0 * eps * (2.0 / 3.0) * modulus * std::sqrt(modulus));
  return 2.0 * (1e-13 + 12.0 * eps * (modulus + c.order + k));
}

struct bounds_summary {
  double worst_normwise = 0.0;   // at status 0
  double worst_memberwise = 0.0; // at status 0, members that are not 0
  double worst_reduced = 0.0;    // at status 3
  double worst_ratio = 0.0;      // error / bound
  std::string worst_case;
  long differing_bits = 0;
};

// Compares out with the expected outcome within the bounds described at the top.
bool within_bounds(const golden_case& c, const outcome& out, const outcome& expected,
                   bounds_summary& summary, std::string& why) {
  if (out.status != expected.status || out.underflow != expected.underflow ||
      out.re.size() != expected.re.size()) {
    why = "status or underflow count differ";
    return false;
  }
  double norm = 0.0;
  for (std::size_t k = 0; k < expected.re.size(); ++k) {
    const double m = std::hypot(expected.re[k], expected.im[k]);
    if (std::isfinite(m) && m > norm) norm = m;
  }
  bool ok = true;
  for (std::size_t k = 0; k < expected.re.size(); ++k) {
    const double values[2] = {out.re[k], out.im[k]};
    const double wanted[2] = {expected.re[k], expected.im[k]};
    for (int part = 0; part < 2; ++part) {
      if (std::memcmp(&values[part], &wanted[part], sizeof(double)) != 0) ++summary.differing_bits;
      // NaN and infinity are outcomes (a failed member, an overflow), never rounding. A zero
      // may be: the imaginary part on the real axis of one side can be 1e-19 on the other, so
      // zeros are left to the normwise error (underflowed members are in the count).
      if (std::isnan(values[part]) != std::isnan(wanted[part]) ||
          std::isinf(values[part]) != std::isinf(wanted[part])) {
        why = "member " + std::to_string(k) + ": NaN or infinity on one side only";
        ok = false;
      }
    }
    if (!ok) break;
    if (std::isnan(wanted[0]) || std::isnan(wanted[1]) || std::isinf(wanted[0]) ||
        std::isinf(wanted[1]) || !(norm > 0.0)) {
      continue;
    }
    const double difference = std::hypot(out.re[k] - expected.re[k], out.im[k] - expected.im[k]);
    const double normwise = difference / norm;
    const double modulus = std::hypot(expected.re[k], expected.im[k]);
    const double memberwise = modulus > 0.0 ? difference / modulus : 0.0;
    if (expected.status == 0) {
      if (normwise > summary.worst_normwise) {
        summary.worst_normwise = normwise;
        summary.worst_case = c.entry + " member " + std::to_string(k);
      }
      if (memberwise > summary.worst_memberwise) summary.worst_memberwise = memberwise;
    } else if (expected.status == 3 && normwise > summary.worst_reduced) {
      summary.worst_reduced = normwise;
    }
    const double bound = bound_of(c, static_cast<int>(k));
    if (normwise / bound > summary.worst_ratio) summary.worst_ratio = normwise / bound;
    if (!(normwise <= bound)) {
      why = "member " + std::to_string(k) + ": normwise error " + std::to_string(normwise);
      ok = false;
    }
  }
  return ok;
}

// The golden file's outcome text: "status count|- re im ...".
bool matches_golden(const outcome& out, const std::string& text) {
  std::istringstream fields(text);
  int status = 0;
  std::string count;
  if (!(fields >> status >> count) || status != out.status) return false;
  if (count != "-" && count != std::to_string(out.underflow)) return false;
  std::string re, im;
  std::size_t k = 0;
  while (fields >> re >> im) {
    if (k >= out.re.size()) return false;
    const double computed[2] = {out.re[k], out.im[k]};
    const std::string stored[2] = {re, im};
    for (int part = 0; part < 2; ++part) {
      // A failed call (status 1, 2, 4, 5) leaves NaN in every member through the C interface.
      if (stored[part] == hex(from_bits(sentinel_bits)) || (status != 0 && status != 3)) {
        if (!std::isnan(computed[part])) return false;
      } else if (stored[part] != hex(computed[part])) {
        return false;
      }
    }
    ++k;
  }
  return k == out.re.size();
}

int run_golden(const entries& f, const char* golden_file, const char* mode, const char* expected_file) {
  std::ifstream golden(golden_file);
  if (!golden) {
    std::printf("FAIL: cannot read %s\n", golden_file);
    return 1;
  }
  std::ifstream expected_stream;
  const bool exact = mode != nullptr && std::strcmp(mode, "exact") == 0;
  const bool golden_mode = mode != nullptr && std::strcmp(mode, "golden") == 0;
  if (mode != nullptr && !golden_mode) {
    expected_stream.open(expected_file);
    if (!expected_stream) {
      std::printf("FAIL: cannot read %s\n", expected_file);
      return 1;
    }
  }
  long cases = 0, failures = 0;
  bounds_summary summary;
  std::string line;
  while (std::getline(golden, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.find(" | ");
    golden_case c;
    outcome out;
    if (bar == std::string::npos || !parse_case(line.substr(0, bar), c) ||
        (expressible(c) && !evaluate(f, c, out))) {
      std::printf("FAIL: malformed line: %s\n", line.c_str());
      return 1;
    }
    if (!expressible(c)) continue;
    ++cases;
    const std::string actual = line.substr(0, bar) + " | " + format(out);
    if (mode == nullptr) {
      std::printf("%s\n", actual.c_str());
      continue;
    }
    std::string wanted = line;
    if (!golden_mode && !std::getline(expected_stream, wanted)) {
      std::printf("FAIL: %s ends before case %ld\n", expected_file, cases);
      return 1;
    }
    const std::size_t wanted_bar = wanted.find(" | ");
    if (wanted_bar == std::string::npos || wanted.substr(0, wanted_bar) != line.substr(0, bar)) {
      std::printf("FAIL: %s does not hold the inputs of case %ld in order\n", expected_file, cases);
      return 1;
    }
    bool ok;
    std::string why;
    if (golden_mode) {
      ok = matches_golden(out, line.substr(bar + 3));
      why = "not the golden outcome";
    } else if (exact) {
      ok = actual == wanted;
      why = "bits differ";
    } else {
      outcome expected;
      ok = parse_outcome(wanted.substr(wanted_bar + 3), expected) &&
           within_bounds(c, out, expected, summary, why);
    }
    if (!ok && ++failures <= 10) {
      std::printf("FAIL (%s)\n  expected %s\n  computed %s\n", why.c_str(), wanted.c_str(), actual.c_str());
    }
  }
  if (mode == nullptr) return 0;
  std::string extra;
  if (!golden_mode && std::getline(expected_stream, extra)) {
    std::printf("FAIL: %s holds more lines than the %ld cases\n", expected_file, cases);
    ++failures;
  }
  if (exact || golden_mode) {
    std::printf("%s %ld of %ld cases differ in a bit, status or underflow count\n",
                failures == 0 ? "ok  " : "FAIL", failures, cases);
  } else {
    std::printf("%s %ld of %ld cases outside the bounds; statuses and underflow counts %s; "
                "%ld output doubles differ in their bits; largest normwise error at status 0 "
                "%.3g (%s), member-wise %.3g; at status 3 %.3g; at most %.2f of the bound\n",
                failures == 0 ? "ok  " : "FAIL", failures, cases,
                failures == 0 ? "all equal" : "checked", summary.differing_bits,
                summary.worst_normwise, summary.worst_case.c_str(), summary.worst_memberwise,
                summary.worst_reduced, summary.worst_ratio);
  }
  return failures == 0 && cases > 1000 ? 0 : 1;
}

// The mpmath tables: columns order count scaling re_z im_z, then re im scale per member.
int run_reference(const entries& f, const std::string& data_dir) {
  struct table {
    const char* file;
    sequence_function sequence;
    airy_function airy;
  };
  const table tables[] = {{"entries_i.txt", f.i, nullptr},   {"entries_j.txt", f.j, nullptr},
                          {"entries_y.txt", f.y, nullptr},   {"entries_h1.txt", f.h1, nullptr},
                          {"entries_h2.txt", f.h2, nullptr}, {"entries_bi.txt", nullptr, f.bi},
                          {"entries_bi_prime.txt", nullptr, f.bi_prime}};
  int failures = 0;
  for (const table& t : tables) {
    const std::string path = data_dir + "/" + t.file;
    std::ifstream in(path);
    if (!in) {
      std::printf("FAIL: cannot read %s\n", path.c_str());
      ++failures;
      continue;
    }
    long lines = 0, bad = 0;
    double worst = 0.0, worst_ratio = 0.0;
    std::string text;
    while (std::getline(in, text)) {
      if (text.empty() || text[0] == '#') continue;
      std::istringstream fields(text);
      double order = 0, z_re = 0, z_im = 0;
      int count = 0, scaling = 0;
      fields >> order >> count >> scaling >> z_re >> z_im;
      if (!fields || count < 1 || count > 200) {
        std::printf("FAIL: %s: malformed line: %s\n", t.file, text.c_str());
        ++bad;
        continue;
      }
      std::vector<double> re(static_cast<std::size_t>(count)), im(static_cast<std::size_t>(count));
      int underflow = -1;
      const int status = t.sequence != nullptr
                             ? t.sequence(z_re, z_im, order, count, scaling, re.data(), im.data(), &underflow)
                             : t.airy(z_re, z_im, scaling, re.data(), im.data(), &underflow);
      bool ok = status == 0 && underflow == 0;
      const double modulus = std::hypot(z_re, z_im);
      for (int k = 0; k < count; ++k) {
        double expected_re = 0, expected_im = 0, scale = 0;
        fields >> expected_re >> expected_im >> scale;
        const std::size_t m = static_cast<std::size_t>(k);
        const double error = std::hypot(re[m] - expected_re, im[m] - expected_im) / scale;
        const double tolerance = t.sequence != nullptr
                                     ? 1e-13 + 12.0 * eps * (modulus + order + k)
                                     : 1e-13 + 2.0 * eps * (2.0 / 3.0) * modulus * std::sqrt(modulus);
        if (!(error <= tolerance)) ok = false;
        if (error > worst) worst = error;
        if (error / tolerance > worst_ratio) worst_ratio = error / tolerance;
      }
      if (!fields) ok = false;
      if (!ok && ++bad <= 5) {
        std::printf("FAIL %s: %s: status %d, underflow %d\n", t.file, text.substr(0, 80).c_str(),
                    status, underflow);
      }
      ++lines;
    }
    std::printf("%s %s: %ld of %ld lines outside the tolerance; largest normwise error %.3g "
                "(%.2f of its tolerance)\n",
                bad == 0 && lines > 0 ? "ok  " : "FAIL", t.file, bad, lines, worst, worst_ratio);
    if (bad != 0 || lines == 0) ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool reference = argc == 4 && std::strcmp(argv[3], "reference") == 0;
  const bool compare = argc == 5 && (std::strcmp(argv[3], "exact") == 0 || std::strcmp(argv[3], "bounds") == 0);
  const bool golden = argc == 4 && std::strcmp(argv[3], "golden") == 0;
  if (argc != 3 && !reference && !compare && !golden) {
    std::fprintf(stderr,
                 "usage: %s LIBRARY GOLDEN_FILE [golden | exact|bounds EXPECTED]\n"
                 "       %s LIBRARY DATA_DIR reference\n",
                 argv[0], argv[0]);
    return 2;
  }
  void* library = load_library(argv[1]);
  if (library == nullptr) {
    std::printf("FAIL: cannot load %s\n", argv[1]);
    return 1;
  }
  const entries f{symbol<sequence_function>(library, "tolvane_bessel_k"),
                  symbol<sequence_function>(library, "tolvane_bessel_i"),
                  symbol<sequence_function>(library, "tolvane_bessel_j"),
                  symbol<sequence_function>(library, "tolvane_bessel_y"),
                  symbol<sequence_function>(library, "tolvane_bessel_h1"),
                  symbol<sequence_function>(library, "tolvane_bessel_h2"),
                  symbol<airy_function>(library, "tolvane_bessel_airy_ai"),
                  symbol<airy_function>(library, "tolvane_bessel_airy_ai_prime"),
                  symbol<airy_function>(library, "tolvane_bessel_airy_bi"),
                  symbol<airy_function>(library, "tolvane_bessel_airy_bi_prime")};
  if (!f.k || !f.i || !f.j || !f.y || !f.h1 || !f.h2 || !f.ai || !f.ai_prime || !f.bi || !f.bi_prime) {
    std::printf("FAIL: %s lacks a function of the C interface\n", argv[1]);
    return 1;
  }
  if (reference) return run_reference(f, argv[2]);
  if (golden) return run_golden(f, argv[2], "golden", nullptr);
  return run_golden(f, argv[2], compare ? argv[3] : nullptr, compare ? argv[4] : nullptr);
}
