# Accuracy of the Debye and Airy-type uniform expansions against the committed mpmath data in
# tests/data (tools/generate_uniform_reference.py). Included from this directory's CMakeLists.txt.
add_executable(uniform_accuracy_tests uniform_expansion_accuracy_test.cpp)
target_link_libraries(uniform_accuracy_tests PRIVATE bessel_numerics GTest::gtest_main)
target_compile_definitions(uniform_accuracy_tests PRIVATE
  REFERENCE_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
gtest_discover_tests(uniform_accuracy_tests)
