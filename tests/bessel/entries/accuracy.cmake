# Accuracy of the I, J, Y, Hankel and Airy Bi entries against the committed mpmath data in
# tests/data (tools/generate_entries_reference.py). Included from this directory's CMakeLists.txt.
add_executable(entries_accuracy_tests entries_accuracy_test.cpp)
target_link_libraries(entries_accuracy_tests PRIVATE bessel_numerics GTest::gtest_main)
target_compile_definitions(entries_accuracy_tests PRIVATE
  REFERENCE_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
gtest_discover_tests(entries_accuracy_tests)
