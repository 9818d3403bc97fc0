# Read by ctest when it starts (see GTestSuites.cmake): lists the suites of ${_exe} and adds a
# test for each. A binary that is not built yet adds a test that says so instead of nothing.
if(NOT EXISTS "${_exe}")
  add_test("${_label}.NOT_BUILT" "${_exe}")
  return()
endif()
execute_process(COMMAND "${_exe}" --gtest_list_tests
  WORKING_DIRECTORY "${_dir}"
  OUTPUT_VARIABLE _out
  ERROR_VARIABLE _err
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  add_test("${_label}.LISTING_FAILED" "${_exe}" --gtest_list_tests)
  return()
endif()
# Suite lines start in the first column and end in "." (a "# TypeParam" comment may follow);
# test lines are indented.
string(REPLACE ";" "," _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
string(REPLACE "\\;" ";" _env "${_env}")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    add_test("${_label}.${_suite}" "${_exe}" "--gtest_filter=${_suite}.*")
    set_tests_properties("${_label}.${_suite}" PROPERTIES
      LABELS "${_label}"
      WORKING_DIRECTORY "${_dir}"
      ENVIRONMENT "${_env}")
  endif()
endforeach()
