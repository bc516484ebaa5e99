// The reader of the reference data: columns by name, members repeated per count, and every
// malformed file reported rather than read short (an accuracy test on a truncated or garbled file
// must fail, not pass on fewer cases).
#include "tests/support/reference_data.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bessel {
namespace {

using reference::read_reference_cases;
using reference::read_reference_table;
using reference::reference_case;

// Writes small reference files to the test's temporary directory and reads them back through both
// readers. Well-formed text must give an empty error string and the expected rows, while malformed
// text or a missing path must give a non-empty one. The exact wording of an error is not compared,
// so messages can change without breaking these tests.
std::string write_file(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + "/reference_data_test_" + name;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before a reader opens it.
  std::ofstream(path) << text;
  return path;
}

TEST(ReferenceData, CasesByColumnName) {
  // Eight case columns come before the bar and three member columns after it. The K line has 14
  // words: 8 for the case, then count 2 times 3 for its members, so its second member is 3.25
  // -1e-320 4.
  const std::string path = write_file(
      "cases.txt",
      "# description line\n"
      "#fields function order count scaling re_z im_z status underflow_count | re im scale\n"
      "K 0.5 2 1 1.5 -0.0 0 1 0 0 0 3.25 -1e-320 4\n"
      "\n"
      "H1 1e9 3 2 -2e9 1 4 0\n"
      "Y 0 1 2 1 2 3 0 1e-400 2 3\n");
  std::string error;
  const std::vector<reference_case> cases = read_reference_cases(path, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(cases.size(), 3u);
  const reference_case& k = cases[0];
  EXPECT_EQ(k.line, 3);
  EXPECT_EQ(k.function, "K");
  EXPECT_EQ(k.order, 0.5);
  EXPECT_EQ(k.count, 2);
  EXPECT_EQ(k.scaling, 1);
  EXPECT_EQ(k.z.re, 1.5);
  // -0.0 == 0.0 holds, so only the sign bit shows that the sign of zero survived the parsing.
  EXPECT_TRUE(std::signbit(k.z.im));
  EXPECT_EQ(k.status, 0);
  EXPECT_EQ(k.underflow_count, 1);
  ASSERT_EQ(k.values.size(), 2u);
  ASSERT_EQ(k.scales.size(), 2u);
  EXPECT_EQ(k.values[1].re, 3.25);
  EXPECT_EQ(k.values[1].im, -1e-320);  // a subnormal reads as itself
  EXPECT_EQ(k.scales[1], 4.0);
  // Status 4: nothing computed, the members may be left out.
  EXPECT_EQ(cases[1].status, 4);
  EXPECT_TRUE(cases[1].values.empty());
  // Below the double range: 0.
  EXPECT_EQ(cases[2].values[0].re, 0.0);
  // The file has no derivative column, so this is the reader's default.
  EXPECT_EQ(cases[2].derivative, 0);
}

// Without a bar each line must hold exactly one word per case column, here four, and the rows have
// no members.
TEST(ReferenceData, TableWithoutMembers) {
  const std::string path = write_file("table.txt",
                                      "#fields nu kind re_z im_z\n"
                                      "90 1 0.5 0\n"
                                      "90 2 0.5 -1\n");
  std::string error;
  const reference::reference_table table = read_reference_table(path, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.case_column("kind"), 1);
  EXPECT_EQ(table.case_column("shift"), -1);
  EXPECT_EQ(table.rows[1].fields[table.case_column("im_z")], -1.0);
  EXPECT_EQ(table.rows[1].line, 3);
}

// The last two files have the right number of words on their case line, so the table reader
// accepts them and the column name checks of read_reference_cases must refuse them. The others
// already fail in the table reader; with count 2, for example, two member columns need four
// numbers, but the line has two.
TEST(ReferenceData, MalformedFilesAreReported) {
  const struct {
    const char* why;
    const char* text;
  } files[] = {
      {"no column line", "0 1 1 1 0 1 0\n"},
      {"a case before the column line",
       "0 1 1 1 0 1 0\n#fields order count scaling re_z im_z | re im\n"},
      {"a member missing", "#fields order count scaling re_z im_z | re im\n0 2 1 1 0 1 0\n"},
      {"a number too many", "#fields order count scaling re_z im_z | re im\n0 1 1 1 0 1 0 5\n"},
      {"members left out of a computed case",
       "#fields order count scaling re_z im_z status underflow_count | re im\n0 1 1 1 0 0 0\n"},
      {"not a number", "#fields order count scaling re_z im_z | re im\n0 1 1 1 0 1 x\n"},
      {"a number above the double range",
       "#fields order count scaling re_z im_z | re im\n0 1 1 1 0 1e400 0\n"},
      {"a count of zero", "#fields order count scaling re_z im_z | re im\n0 0 1 1 0\n"},
      {"a fractional count",
       "#fields order count scaling re_z im_z | re im\n0 1.5 1 1 0 1 0\n"},
      {"an unknown case column",
       "#fields order count scaling re_z im_z shift | re im\n0 1 1 1 0 3 1 0\n"},
      {"member columns other than re im scale",
       "#fields order count scaling re_z im_z | re envelope\n0 1 1 1 0 1 0\n"},
  };
  int n = 0;
  for (const auto& f : files) {
    std::string error;
    const std::string path = write_file("bad" + std::to_string(n++) + ".txt", f.text);
    read_reference_cases(path, error);
    EXPECT_FALSE(error.empty()) << f.why;
  }
  std::string error;
  read_reference_cases(::testing::TempDir() + "/reference_data_test_missing.txt", error);
  EXPECT_FALSE(error.empty()) << "a missing file";
}

}  // namespace
}  // namespace bessel
