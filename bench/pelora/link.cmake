# The start-up benchmark drives the real main window.
target_link_libraries(bench_pelora PRIVATE pelora_app)
target_include_directories(bench_pelora PRIVATE ${PROJECT_SOURCE_DIR})
