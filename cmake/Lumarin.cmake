# Helpers that keep each folder's build file short: a library or a test suite is every
# .cpp file below its folder, so adding a source file needs no edit of a build file.

# Precompiled headers. Parsing Qt's and GoogleTest's headers is most of the work of compiling a
# short source file, so the ones most sources read are compiled once: one header for every library
# (built by lumarin_pch_lib) and one for every test program (built by lumarin_test_support). Only
# headers that never change here belong in these lists; our own headers would rebuild everything.
set(LUMARIN_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <stdexcept>
    <string> <vector>
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
    <QObject> <QPointer> <QRegularExpression> <QString> <QStringList> <QTimer> <QVariant>
    <QColor> <QFont> <QFontMetrics> <QImage> <QKeyEvent> <QMouseEvent> <QPainter> <QPixmap>
    <QApplication> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QWidget>)
set(LUMARIN_PCH_TEST_HEADERS ${LUMARIN_PCH_HEADERS}
    <gtest/gtest.h> <QSignalSpy> <QTemporaryDir> <QTest>)

# Sets up the library header's host; called once the Qt packages are found.
function(lumarin_pch_setup)
  if(NOT LUMARIN_PCH)
    return()
  endif()
  # Compiled with the same options as the shared libraries (position-independent code), so that
  # each of them can use its result.
  add_library(lumarin_pch_lib OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch-host.cpp)
  set_target_properties(lumarin_pch_lib PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
  target_link_libraries(lumarin_pch_lib PRIVATE Qt6::Widgets)
  target_precompile_headers(lumarin_pch_lib PRIVATE ${LUMARIN_PCH_HEADERS})
endfunction()

# lumarin_use_pch(TARGET HOST): TARGET compiles with HOST's precompiled header.
function(lumarin_use_pch target host)
  if(LUMARIN_PCH AND TARGET ${host})
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# Unity build: each library and test program compiles its .cpp files in batches, one compiler run
# a batch, so that the Qt, standard and GoogleTest headers are parsed, and their inline functions
# compiled, once a batch instead of once a file. The batch files are written into the build folder
# and include the sources by their path from the checkout (found through the checkout's include
# folder), not by an absolute path, so that ccache hits them from a clone in another folder.
# A file whose names clash with another's of its batch (the same name in an anonymous namespace,
# a file-local macro or using-directive) is listed in cmake/LumarinUnitySkip.cmake and compiled
# alone. -DLUMARIN_UNITY=OFF compiles every file alone.
option(LUMARIN_UNITY "Compile the sources of each library and test program in batches" ON)
set(LUMARIN_UNITY_BATCH 8 CACHE STRING "Source files in one unity batch")
include(${CMAKE_CURRENT_LIST_DIR}/LumarinUnitySkip.cmake)

# lumarin_unity(TARGET): TARGET's .cpp files compile in batches of LUMARIN_UNITY_BATCH, in the order
# of its source list (so mostly files of one folder together), apart from the files listed to skip.
# Called in the folder that makes TARGET.
# One batch file of the batch collected so far (lumarin_unity's variables).
macro(lumarin_unity_write_batch)
  if(count GREATER 0)
    set(batch_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/unity_${index}.cpp)
    file(CONFIGURE OUTPUT ${batch_file} CONTENT "${batch}" @ONLY)
    list(APPEND batch_files ${batch_file})
  endif()
  math(EXPR index "${index} + 1")
  set(batch "")
  set(count 0)
endmacro()

function(lumarin_unity target)
  if(NOT LUMARIN_UNITY OR LUMARIN_UNITY_BATCH LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(batch "")
  set(count 0)
  set(index 0)
  set(position 0)
  set(batch_files)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    if(relative MATCHES "^\\.\\./")
      continue()
    endif()
    if(NOT relative IN_LIST LUMARIN_UNITY_SKIP)
      string(APPEND batch "#include \"${relative}\"\n")
      set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
      math(EXPR count "${count} + 1")
    endif()
    # A file compiled alone keeps its place in its batch, so that listing it moves no other file
    # into another batch.
    math(EXPR position "${position} + 1")
    math(EXPR place "${position} % ${LUMARIN_UNITY_BATCH}")
    if(place EQUAL 0)
      lumarin_unity_write_batch()
    endif()
  endforeach()
  lumarin_unity_write_batch()
  if(batch_files)
    set_source_files_properties(${batch_files} PROPERTIES SKIP_AUTOMOC ON)
    target_sources(${target} PRIVATE ${batch_files})
  endif()
endfunction()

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
    lumarin_use_pch(${name} lumarin_pch_lib)
    lumarin_unity(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# lumarin_test_suite(NAME DIR dir LIBS lib... [XCB pattern...] [SCREENS pattern...])
# One GoogleTest program from every .cpp under tests/DIR. Its main (tests/support) starts a
# QApplication on the offscreen platform, so widget tests and library tests share one shape.
# XCB names GoogleTest filters ("Suite.*", "Suite.Case") of cases that run a second time on a real
# X server (Qt's xcb platform) when the test run has one (cmake/LumarinTestGroups.cmake).
# SCREENS names filters of cases that run a second time on a desktop of two screens of different
# sizes whose windows have frames (tests/support/TwoScreens.json, the offscreen platform's own
# configuration).
function(lumarin_test_suite name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS;XCB;SCREENS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  lumarin_use_pch(${name} lumarin_test_support)
  lumarin_unity(${name})
  target_link_libraries(${name} PRIVATE lumarin_test_support ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE LUMARIN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/data")
  # The cases are registered with ctest in small groups, each group one process
  # (cmake/LumarinTestGroups.cmake), listed afresh from the built program before every test run.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_groups.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(LUMARIN_TEST_EXE [==[$<TARGET_FILE:${name}>]==])
set(LUMARIN_TEST_PROGRAM ${name})
set(LUMARIN_TEST_ENV \"QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0\")
set(LUMARIN_TEST_XCB [==[${ARG_XCB}]==])
set(LUMARIN_TEST_SCREENS [==[${ARG_SCREENS}]==])
set(LUMARIN_TEST_SCREENS_CONFIG [==[${PROJECT_SOURCE_DIR}/tests/support/TwoScreens.json]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/LumarinTestGroups.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
