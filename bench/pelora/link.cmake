# The start-up benchmark drives the real main window; the journey benchmark drives it with the
# journey test's hands (QTest's mouse and keys), which check each step's dialog as the test does.
find_package(Qt6 REQUIRED COMPONENTS Test)
find_package(GTest REQUIRED)
target_link_libraries(bench_pelora PRIVATE pelora_app Qt6::Test GTest::gtest)
target_sources(bench_pelora PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/Settle.cpp)
target_include_directories(bench_pelora PRIVATE ${PROJECT_SOURCE_DIR})
