# Accuracy of bessel_k at large orders and of airy_ai against the committed mpmath data in
# tests/data (tools/generate_large_order_reference.py). Included from this directory's
# CMakeLists.txt.
foreach(name k_large_order_accuracy airy_ai_accuracy)
  add_executable(${name}_tests ${name}_test.cpp)
  target_link_libraries(${name}_tests PRIVATE bessel_numerics GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    REFERENCE_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name}_tests)
endforeach()
