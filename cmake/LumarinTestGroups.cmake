# Run by ctest before testing (one include file per test program): lists the program's test cases
# and adds one ctest test per group of at most LUMARIN_TEST_GROUP cases of one test suite, run in
# one process with a --gtest_filter naming them. A process of its own for every case costs the
# start of a sanitized program linking Qt and every library, about a second of processor time,
# which on a small machine outweighed many of the cases themselves; groups keep that to a fraction
# while ctest still spreads the groups over the cores.
#
# The cases named in LUMARIN_TEST_XCB (GoogleTest filters) run once more on a real X server when
# the environment names one in LUMARIN_XCB_DISPLAY (./test.sh starts an Xvfb of its own): one
# process each, named "xcb:<filter>", labelled "xcb" besides the program's label. They take turns
# (one X server, one keyboard focus: windows of two processes would take each other's focus), so
# they are given a cost above any group's (ctest starts the costliest first, and keeps a cost the
# project gives): the chain of them starts with the run and runs beside the other groups, instead
# of being left to the end, where on a small machine it ran alone while the other processors
# waited. Other tests go on while the X server is taken; only the order changes.
#
# The cases named in LUMARIN_TEST_SCREENS run once more on the offscreen platform configured as a
# desktop of two screens of different sizes with framed windows (LUMARIN_TEST_SCREENS_CONFIG):
# one process each, named "screens:<filter>".
#
# Input variables: LUMARIN_TEST_EXE, LUMARIN_TEST_PROGRAM (short name), LUMARIN_TEST_ENV,
# LUMARIN_TEST_XCB, LUMARIN_TEST_SCREENS, LUMARIN_TEST_SCREENS_CONFIG.
if(NOT EXISTS "${LUMARIN_TEST_EXE}")
  add_test("${LUMARIN_TEST_PROGRAM}_NOT_BUILT" "${LUMARIN_TEST_EXE}")
  return()
endif()
if(NOT DEFINED LUMARIN_TEST_GROUP)
  set(LUMARIN_TEST_GROUP 6)
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND "${LUMARIN_TEST_EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  add_test("${LUMARIN_TEST_PROGRAM}_LISTING_FAILED" "${LUMARIN_TEST_EXE}" --gtest_list_tests)
  return()
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(group "")
set(count 0)
set(index 0)

macro(lumarin_flush_group)
  if(count GREATER 0)
    string(REGEX REPLACE "\\.$" "" suite_name "${suite}")
    set(test_name "${suite_name}")
    if(index GREATER 0 OR count EQUAL LUMARIN_TEST_GROUP)
      math(EXPR shown "${index} + 1")
      set(test_name "${suite_name}#${shown}")
    endif()
    add_test("${test_name}" "${LUMARIN_TEST_EXE}" "--gtest_filter=${group}")
    set_tests_properties("${test_name}" PROPERTIES ENVIRONMENT "${LUMARIN_TEST_ENV}"
                         LABELS "${LUMARIN_TEST_PROGRAM}")
    math(EXPR index "${index} + 1")
  endif()
  set(group "")
  set(count 0)
endmacro()

foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^[^ ]")
    # A new suite: "Suite." with an optional "  # TypeParam = ..." comment.
    lumarin_flush_group()
    set(index 0)
    string(REGEX REPLACE " .*" "" suite "${line}")
  else()
    string(STRIP "${line}" name)
    string(REGEX REPLACE " .*" "" name "${name}")
    if(name MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
      continue()
    endif()
    if(count EQUAL LUMARIN_TEST_GROUP)
      lumarin_flush_group()
    endif()
    if(count GREATER 0)
      string(APPEND group ":")
    endif()
    string(APPEND group "${suite}${name}")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
lumarin_flush_group()

if(LUMARIN_TEST_XCB AND NOT "$ENV{LUMARIN_XCB_DISPLAY}" STREQUAL "")
  set(xcb_env "${LUMARIN_TEST_ENV}")
  list(FILTER xcb_env EXCLUDE REGEX "^QT_QPA_PLATFORM=")
  list(APPEND xcb_env "QT_QPA_PLATFORM=xcb" "DISPLAY=$ENV{LUMARIN_XCB_DISPLAY}")
  foreach(filter IN LISTS LUMARIN_TEST_XCB)
    add_test("xcb:${filter}" "${LUMARIN_TEST_EXE}" "--gtest_filter=${filter}")
    set_tests_properties("xcb:${filter}" PROPERTIES ENVIRONMENT "${xcb_env}"
                         LABELS "${LUMARIN_TEST_PROGRAM};xcb" RESOURCE_LOCK lumarin_x_server
                         COST 1000)
  endforeach()
endif()

if(LUMARIN_TEST_SCREENS)
  set(screens_env "${LUMARIN_TEST_ENV}")
  list(FILTER screens_env EXCLUDE REGEX "^QT_QPA_PLATFORM=")
  list(APPEND screens_env "QT_QPA_PLATFORM=offscreen:configfile=${LUMARIN_TEST_SCREENS_CONFIG}")
  foreach(filter IN LISTS LUMARIN_TEST_SCREENS)
    add_test("screens:${filter}" "${LUMARIN_TEST_EXE}" "--gtest_filter=${filter}")
    set_tests_properties("screens:${filter}" PROPERTIES ENVIRONMENT "${screens_env}"
                         LABELS "${LUMARIN_TEST_PROGRAM};screens")
  endforeach()
endif()
