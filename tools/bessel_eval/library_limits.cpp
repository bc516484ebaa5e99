// The limits printed by `bessel-eval --limits` (see library_limits.hpp). The constexpr values
// fold from the machine constants exactly as the routines' own do; the three formed at run time
// (the square roots and the power 2/3) use the same libm calls as bessel/core/
// precision_parameters.cpp and bessel/uniform/airy_argument.cpp, and tests/tools/
// bessel_eval_test.cpp checks each status boundary against the library's statuses.
#include "library_limits.hpp"

#include "number_format.hpp"

#include "bessel/core/airy_expansion_sector.hpp"
#include "bessel/core/precision_parameters.hpp"

#include <cmath>

namespace bessel_eval {
namespace {

constexpr bessel::precision_parameters machine = bessel::machine_precision;
constexpr double smallest_safe = bessel::smallest_safe_magnitude();
constexpr double size_limit = bessel::size_limit(machine.tolerance);
constexpr double two_thirds = 0.6666666666666666;  // as bessel/uniform/airy_argument.cpp

struct limit {
  const char* name;
  double value;
  const char* meaning;
};

void append(std::string& text, const limit& entry) {
  char buffer[max_number_length];
  text += "# ";
  text += entry.meaning;
  text += '\n';
  text += entry.name;
  text += ' ';
  text.append(buffer, format_number(entry.value, buffer));
  text += '\n';
}

}  // namespace

std::string library_limits_text() {
  const double root_limit = std::sqrt(size_limit);
  const double airy_size_limit = std::pow(size_limit, two_thirds);
  const double airy_root_limit = std::sqrt(airy_size_limit);
  const limit limits[] = {
      {"tolerance", machine.tolerance, "relative accuracy aimed at: D1MACH(4), at least 1e-18"},
      {"exp_limit", machine.exp_limit,
       "|ln|value|| above it: overflow (status 2) or underflow (a member 0)"},
      {"digits", machine.digits, "decimal digits of the significand, at most 18"},
      {"scale_limit", machine.scale_limit,
       "|ln|value|| between it and exp_limit: computed in scaled form"},
      {"large_z_radius", machine.large_z_radius,
       "|z| from which I is taken from its large-argument expansion"},
      {"large_order_threshold", machine.large_order_threshold,
       "order above which the uniform expansions of large order are used"},
      {"smallest_safe_magnitude", smallest_safe,
       "1000 D1MACH(1): K, Y, H of |z| below it overflow (status 2); parts at or below it can lose "
       "the phase"},
      {"size_limit", size_limit, "|z| or top order above it: status 4 (not computed)"},
      {"root_limit", root_limit, "|z| or top order above it: status 3 (reduced precision)"},
      {"airy_size_limit", airy_size_limit, "Ai, Bi: |z| above it: status 4"},
      {"airy_root_limit", airy_root_limit, "Ai, Bi: |z| above it: status 3"},
      {"airy_sector_slope", bessel::airy_sector_slope,
       "|Im z| above it times |Re z|: the Airy-type expansion of large order"},
  };
  std::string text =
      "# The numerical limits of libtolvane_bessel, written by bessel-eval --limits.\n";
  for (const limit& entry : limits) append(text, entry);
  return text;
}

}  // namespace bessel_eval
