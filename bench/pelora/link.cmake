# The start-up benchmark drives the real main window; the journey benchmark drives it with the
# journey test's hands (QTest's mouse and keys).
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(bench_pelora PRIVATE pelora_app Qt6::Test)
target_include_directories(bench_pelora PRIVATE ${PROJECT_SOURCE_DIR})
