# Accuracy of the continuation of K and of the I methods against the committed high-precision
# reference data in tests/data (included from this directory's CMakeLists.txt).
foreach(accuracy_test k_continuation_accuracy i_accuracy)
  add_executable(${accuracy_test}_tests ${accuracy_test}_test.cpp)
  target_link_libraries(${accuracy_test}_tests PRIVATE bessel_numerics GTest::gtest_main)
  target_compile_definitions(${accuracy_test}_tests PRIVATE
    REFERENCE_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${accuracy_test}_tests)
endforeach()
