// Reader of the committed high-precision reference files in tests/data (written by
// tools/generate_k_reference.py). One case per line:
//   order count scaling re(z) im(z) re(v_0) im(v_0) ... re(v_{count-1}) im(v_{count-1})
// Lines starting with '#' and blank lines are skipped. Numbers are parsed with strtod.
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bessel::reference {

struct reference_case {
  int line;  // line number in the file, for messages
  double order;
  int count;
  int scaling;
  complex_pair z;
  std::vector<complex_pair> values;
};

// Reads every case of the file at path. On a missing file or a malformed line, error describes
// the problem and the cases read so far are returned.
inline std::vector<reference_case> read_reference_cases(const std::string& path,
                                                        std::string& error) {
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
    reference_case c;
    c.line = line;
    c.order = number();
    const double count = number();
    const double scaling = number();
    c.z.re = number();
    c.z.im = number();
    c.count = static_cast<int>(count);
    c.scaling = static_cast<int>(scaling);
    if (ok && (c.count < 1 || c.count != count || c.scaling != scaling)) ok = false;
    for (int k = 0; ok && k < c.count; ++k) {
      complex_pair v;
      v.re = number();
      v.im = number();
      c.values.push_back(v);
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
