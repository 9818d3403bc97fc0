# cantovo_add_test_suites(<target> LABEL <label> WORKING_DIRECTORY <dir> ENVIRONMENT <VAR=value>...)
#
# Registers one ctest test per GoogleTest suite of <target>, named "<label>.<Suite>", which runs
# the binary with --gtest_filter=<Suite>.*. A process per test case costs a sanitizer start-up
# (a third of a second each on two cores) a thousand times over; a process per suite keeps the
# failing suite's name in ctest's summary and gtest names the failing case in its output.
# The suites are listed when ctest starts, as gtest_discover_tests(DISCOVERY_MODE PRE_TEST) does,
# so a new test needs no CMake run.
function(cantovo_add_test_suites target)
  cmake_parse_arguments(ARG "" "LABEL;WORKING_DIRECTORY" "ENVIRONMENT" ${ARGN})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  # The environment is a list; it travels as one bracket argument and is split again at ctest time.
  string(REPLACE ";" "\\;" env "${ARG_ENVIRONMENT}")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(_exe [==[$<TARGET_FILE:${target}>]==])
set(_label [==[${ARG_LABEL}]==])
set(_dir [==[${ARG_WORKING_DIRECTORY}]==])
set(_env [==[${env}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/GTestSuitesAdd.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
