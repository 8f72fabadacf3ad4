# cmake -D PROGRAM=... -D OUTPUT=... -D WORKING_DIRECTORY=... -D ENVIRONMENT=... -P ListTestSuites.cmake
# Lists the suites of a GoogleTest program and writes the CTest entries that run them, one per suite,
# in ENVIRONMENT (one VAR=value). A suite's time limit grows with its count of tests. The smallest
# (300 s) holds a walk of many screens with eight test programs sharing two cores (about 110 s
# seen), and lies far above the hang guards of the main loop (RunLoop::kHangGuardSeconds) and of the
# tests' exchanges (tests/support/SandboxFixture.cpp), so that a hang is told by its guard before the
# suite is killed.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# "Suite.  # TypeParam = ..." opens a suite; "  Test  # GetParam() = ..." is one of its tests.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*" "" line "${line}")
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.$")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suites ${suite})
    set(tests_${suite})
  elseif(line MATCHES "^  (.+)$" AND DEFINED suite)
    list(APPEND tests_${suite} ${CMAKE_MATCH_1})
  endif()
endforeach()

set(script "")
foreach(suite IN LISTS suites)
  list(LENGTH tests_${suite} count)
  math(EXPR timeout "300 + 30 * ${count}")
  string(APPEND script "add_test([==[${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
         "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
         " TIMEOUT ${timeout} ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
endforeach()
file(WRITE "${OUTPUT}" "${script}")
