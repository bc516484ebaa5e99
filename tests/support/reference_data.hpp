// Reader of the committed high-precision reference files in tests/data (written by
// tools/generate_k_reference.py). One case per line, in one of three layouts:
//   plain:    order count scaling re(z) im(z), then re(v_k) im(v_k) for k = 0..count-1
//   normwise: order count scaling re(z) im(z), then re(v_k) im(v_k) s_k for each member, s_k the
//             size the member's error is measured against when it exceeds |v_k| (0: |v_k|)
//   status:   order count scaling re(z) im(z) status underflow_count, then re(v_k) im(v_k)
// Lines starting with '#' and blank lines are skipped. Numbers are parsed with strtod.
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bessel::reference {

enum class layout { plain, normwise, status };

struct reference_case {
  int line;  // line number in the file, for messages
  double order;
  int count;
  int scaling;
  complex_pair z;
  std::vector<complex_pair> values;
  std::vector<double> scales;  // normwise layout only: s_k per member
  int status = 0;              // status layout only: the expected status and underflow count
  int underflow_count = 0;
};

// Reads every case of the file at path. On a missing file or a malformed line, error describes
// the problem and the cases read so far are returned.
inline std::vector<reference_case> read_reference_cases(const std::string& path,
                                                        std::string& error,
                                                        layout columns = layout::plain) {
  std::vector<reference_case> cases;
  error.clear();
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return cases;
  }
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty() || text[0] == '#') continue;
    const char* p = text.c_str();
    bool ok = true;
    auto number = [&]() {
      char* end = nullptr;
      errno = 0;
      const double v = std::strtod(p, &end);
      if (end == p || errno == ERANGE) ok = false;
      p = end;
      return v;
    };
    auto integer = [&]() {
      const double v = number();
      if (v != static_cast<int>(v)) ok = false;
      return static_cast<int>(v);
    };
    reference_case c;
    c.line = line;
    c.order = number();
    c.count = integer();
    c.scaling = integer();
    c.z.re = number();
    c.z.im = number();
    if (columns == layout::status) {
      c.status = integer();
      c.underflow_count = integer();
    }
    if (c.count < 1) ok = false;
    for (int k = 0; ok && k < c.count; ++k) {
      complex_pair v;
      v.re = number();
      v.im = number();
      c.values.push_back(v);
      if (columns == layout::normwise) c.scales.push_back(number());
    }
    while (ok && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
    if (!ok || *p != '\0') {
      error = path + ":" + std::to_string(line) + ": malformed case";
      return cases;
    }
    cases.push_back(c);
  }
  return cases;
}

}  // namespace bessel::reference
