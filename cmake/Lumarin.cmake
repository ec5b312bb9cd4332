# Helpers that keep each folder's build file short: a library or a test suite is every
# .cpp file below its folder, so adding a source file needs no edit of a build file.

# lumarin_library(NAME [SHARED|STATIC] DIRS dir... LIBS lib...)
# Builds NAME from every .cpp/.h under the given folders (relative to the current folder).
# With no sources yet it stays an INTERFACE target, so that dependants already link to it.
function(lumarin_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.(cpp|qrc)$")
  if(sources)
    # Only the headers of this library's own folders, so that moc output lands in one library.
    set(headers)
    foreach(dir IN LISTS ARG_DIRS)
      file(GLOB_RECURSE found_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
      list(APPEND headers ${found_headers})
    endforeach()
    add_library(${name} SHARED ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# lumarin_test_suite(NAME DIR dir LIBS lib...)
# One GoogleTest program from every .cpp under tests/DIR. Its main (tests/support) starts a
# QApplication on the offscreen platform, so widget tests and library tests share one shape.
function(lumarin_test_suite name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE lumarin_test_support ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE LUMARIN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/data")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
    DISCOVERY_MODE PRE_TEST)
endfunction()
