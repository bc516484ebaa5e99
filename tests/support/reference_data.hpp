// Reader of the committed high-precision reference files in tests/data (written by the generators
// in tools/ through tools/reference_data.py). Every file names its columns on a line
//   #fields <case columns> | <member columns>
// before its first case: each case line holds the case columns, then the member columns once per
// member (count members, the "count" column; one member without it). A case whose status column
// says nothing was computed (status other than 0 and 3) may leave its members out. Without "|"
// a line holds the case columns only. Other lines starting with '#' and blank lines are skipped.
// The column "function" holds a name; every other column a number, parsed with strtod (a number
// below the double range reads as 0 or a subnormal, as the value it stands for; one above it is
// an error).
//
// read_reference_table gives the lines by column name; read_reference_cases the cases of the
// accuracy tests, from the columns
//   function order count scaling re_z im_z derivative status underflow_count | re im scale
// (any may be missing: the defaults below; any other column is an error there).
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bessel::reference {

// One data line: its numbers by column (the name column, if any, holds 0) and its members.
struct reference_row {
  int line;  // line number in the file, for messages
  std::string function;
  std::vector<double> fields;
  std::vector<std::vector<double>> members;
};

struct reference_table {
  std::vector<std::string> case_columns;
  std::vector<std::string> member_columns;
  std::vector<reference_row> rows;

  // Index of a column, -1 when the file has none of that name.
  static int index_of(const std::vector<std::string>& columns, const std::string& name) {
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (columns[i] == name) return static_cast<int>(i);
    return -1;
  }
  int case_column(const std::string& name) const { return index_of(case_columns, name); }
  int member_column(const std::string& name) const { return index_of(member_columns, name); }
};

// The table of the file at path. On a missing file, a missing or malformed column line or a
// malformed case, error describes the problem and the rows read so far are returned.
inline reference_table read_reference_table(const std::string& path, std::string& error) {
  reference_table table;
  error.clear();
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return table;
  }
  bool have_columns = false;
  int function_column = -1, count_column = -1, status_column = -1;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    const std::string where = path + ":" + std::to_string(line) + ": ";
    if (text.rfind("#fields", 0) == 0) {
      std::istringstream names(text.substr(7));
      std::string name;
      bool members = false;
      while (names >> name) {
        if (name == "|") {
          members = true;
          continue;
        }
        (members ? table.member_columns : table.case_columns).push_back(name);
      }
      function_column = table.case_column("function");
      count_column = table.case_column("count");
      status_column = table.case_column("status");
      have_columns = !table.case_columns.empty();
      if (!have_columns || (members && table.member_columns.empty())) {
        error = where + "malformed column line";
        return table;
      }
      continue;
    }
    if (text.empty() || text[0] == '#') continue;
    if (!have_columns) {
      error = where + "case before the #fields line";
      return table;
    }
    std::istringstream tokens(text);
    std::vector<std::string> words;
    for (std::string word; tokens >> word;) words.push_back(word);
    bool ok = true;
    auto number = [&](const std::string& word) {
      char* end = nullptr;
      errno = 0;
      const double v = std::strtod(word.c_str(), &end);
      if (*end != '\0' || end == word.c_str() || (errno == ERANGE && std::isinf(v))) ok = false;
      return v;
    };
    const std::size_t case_size = table.case_columns.size();
    const std::size_t member_size = table.member_columns.size();
    if (words.size() < case_size) {
      error = where + "fewer numbers than case columns";
      return table;
    }
    reference_row row{line, "", {}, {}};
    for (std::size_t i = 0; i < case_size; ++i) {
      if (static_cast<int>(i) == function_column) {
        row.function = words[i];
        row.fields.push_back(0.0);
      } else {
        row.fields.push_back(number(words[i]));
      }
    }
    const std::size_t rest = words.size() - case_size;
    if (member_size > 0) {
      const double count = count_column < 0 ? 1.0 : row.fields[count_column];
      const bool computed = status_column < 0 || row.fields[status_column] == 0.0 ||
                            row.fields[status_column] == 3.0;
      if (!(count >= 1.0 && count <= 1e6 && count == std::floor(count))) ok = false;
      const std::size_t members = ok ? static_cast<std::size_t>(count) : 0;
      if (ok && rest == members * member_size) {
        for (std::size_t k = 0; k < members; ++k) {
          std::vector<double> member;
          for (std::size_t j = 0; j < member_size; ++j)
            member.push_back(number(words[case_size + k * member_size + j]));
          row.members.push_back(member);
        }
      } else if (!(rest == 0 && !computed)) {
        ok = false;
      }
    } else if (rest != 0) {
      ok = false;
    }
    if (!ok) {
      error = where + "malformed case";
      return table;
    }
    table.rows.push_back(row);
  }
  if (!have_columns) error = path + ": no #fields line";
  return table;
}

// One case of an accuracy file: a request and what the library should give for it.
struct reference_case {
  int line;              // line number in the file, for messages
  std::string function;  // the routine, in files of several (empty otherwise)
  double order = 0.0;
  int count = 1;
  int scaling = 1;
  complex_pair z{0.0, 0.0};
  int derivative = 0;  // Airy files: 1 for the derivative
  int status = 0;      // expected status and underflow count (0 0 without those columns)
  int underflow_count = 0;
  std::vector<complex_pair> values;  // empty when nothing is computed
  std::vector<double> scales;        // the error scale of each member; empty without one
};

// The cases of the file at path (see the column names above); error as for the table.
inline std::vector<reference_case> read_reference_cases(const std::string& path,
                                                        std::string& error) {
  std::vector<reference_case> cases;
  const reference_table table = read_reference_table(path, error);
  if (!error.empty()) return cases;
  for (const std::string& name : table.case_columns) {
    if (name != "function" && name != "order" && name != "count" && name != "scaling" &&
        name != "re_z" && name != "im_z" && name != "derivative" && name != "status" &&
        name != "underflow_count") {
      error = path + ": unknown case column " + name;
      return cases;
    }
  }
  const int re_column = table.member_column("re");
  const int im_column = table.member_column("im");
  const int scale_column = table.member_column("scale");
  if (re_column < 0 || table.member_columns.size() != 1u + (im_column >= 0) + (scale_column >= 0)) {
    error = path + ": the member columns are not re [im] [scale]";
    return cases;
  }
  for (const reference_row& row : table.rows) {
    auto field = [&](const char* name, double fallback) {
      const int i = table.case_column(name);
      return i < 0 ? fallback : row.fields[i];
    };
    bool integral = true;
    auto integer = [&](const char* name, int fallback) {
      const double v = field(name, fallback);
      if (v != static_cast<int>(v)) integral = false;
      return static_cast<int>(v);
    };
    reference_case c;
    c.line = row.line;
    c.function = row.function;
    c.order = field("order", 0.0);
    c.count = integer("count", 1);
    c.scaling = integer("scaling", 1);
    c.z = {field("re_z", 0.0), field("im_z", 0.0)};
    c.derivative = integer("derivative", 0);
    c.status = integer("status", 0);
    c.underflow_count = integer("underflow_count", 0);
    if (!integral) {
      error = path + ":" + std::to_string(row.line) + ": a count or code is not an integer";
      return cases;
    }
    for (const std::vector<double>& member : row.members) {
      c.values.push_back({member[re_column], im_column < 0 ? 0.0 : member[im_column]});
      if (scale_column >= 0) c.scales.push_back(member[scale_column]);
    }
    cases.push_back(c);
  }
  return cases;
}

}  // namespace bessel::reference
