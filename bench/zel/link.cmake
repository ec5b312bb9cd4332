# The benchmark of the data-file library runs the test suite's check of derived data, which
# reports through GoogleTest's assertion results.
find_package(GTest REQUIRED)
target_link_libraries(bench_zel PRIVATE GTest::gtest)
