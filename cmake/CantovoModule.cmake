# cantovo_module(<name> [DEPS <targets>...])
# Builds the static library cantovo_<name> from every .cpp below the calling
# folder (subfolders included, except those named in EXCLUDE, which build
# libraries of their own), so adding a source file needs no CMake edit.
function(cantovo_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(cantovo_${name} STATIC ${sources})
  target_include_directories(cantovo_${name} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(cantovo_${name} PUBLIC ${ARG_DEPS})
endfunction()

# The sanitizers read their suppression lists (third-party code only) from the repository; the
# variables reach every test and the programs the tests start.
#
# intercept_tls_get_addr=0: GCC 12's runtime guesses the bounds of a thread's dynamic TLS block
# from a header that glibc before 2.20 wrote in front of it. Today's glibc allocates the block
# with malloc, so a block that happens to start 16 bytes into a page yields a made-up range, and
# the leak check dies scanning it ("Tracer caught signal 11"), now and then, after a test passed.
# Without the interception the blocks stay heap chunks reached through the thread's vector of
# TLS pointers, so nothing they hold is reported as leaked.
set(CANTOVO_SANITIZER_ENV
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0"
    "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/tsan.supp:halt_on_error=1:second_deadlock_stack=1")

# cantovo_test(<subsystem> [PER_CASE] [DEPS <targets>...] [ENV <VAR=value>...])
# One GoogleTest binary per subsystem from every .cpp in tests/<subsystem>. ctest runs it a suite
# per process; PER_CASE gives every test case a process of its own (for suites whose every case
# starts the game, so that two cores share them out).
include(${CMAKE_CURRENT_LIST_DIR}/GTestSuites.cmake)
function(cantovo_test sub)
  cmake_parse_arguments(ARG "PER_CASE" "" "DEPS;ENV" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${sub} ${sources})
  set_target_properties(test_${sub} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(test_${sub} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(test_${sub} PRIVATE
    CANTOVO_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    CANTOVO_DATA="${PROJECT_SOURCE_DIR}/data"
    CANTOVO_BUILD="${CMAKE_BINARY_DIR}")
  set(env "SDL_VIDEODRIVER=offscreen" "SDL_AUDIODRIVER=dummy" "MESA_SHADER_CACHE_DIR=${CMAKE_BINARY_DIR}/mesa-cache"
      ${CANTOVO_SANITIZER_ENV} ${ARG_ENV})
  if(ARG_PER_CASE)
    include(GoogleTest)
    gtest_discover_tests(test_${sub}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      PROPERTIES LABELS ${sub}
      ENVIRONMENT "${env}")
  else()
    cantovo_add_test_suites(test_${sub} LABEL ${sub} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests ENVIRONMENT ${env})
  endif()
endfunction()
