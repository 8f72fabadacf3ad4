# tavelin_add_suite_tests(target): registers a GoogleTest program with CTest as one entry per test
# suite, each running the suite's tests together in one process (--gtest_filter=Suite.*). The fixtures
# put every singleton back before and after each test, so a process can run many. The suites are
# listed just before the tests run, whenever the program is newer than the last listing
# (cmake/ListTestSuites.cmake).
set(TAVELIN_LIST_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)
# The environment of every test: the leak checker's suppressions (tests/LeakSuppressions.txt), whose
# count it does not print, so that the programs a test runs print only their own leaks; and the
# shortest exchange of the shells a test runs, the same floor as the tests' own exchanges
# (tests/support/SandboxFixture.cpp).
set(TAVELIN_TEST_ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/LeakSuppressions.txt:print_suppressions=0"
    "TAVELIN_SHORTEST_TIMEOUT=60")

function(tavelin_add_suite_tests target)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(program $<TARGET_FILE:${target}>)
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"if(EXISTS \"${program}\")
  if(NOT EXISTS \"${base}_suites.cmake\" OR NOT \"${base}_suites.cmake\" IS_NEWER_THAN \"${program}\"
     OR NOT \"${base}_suites.cmake\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -D \"PROGRAM=${program}\" -D \"OUTPUT=${base}_suites.cmake\"
                    -D \"WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}\"
                    -D \"ENVIRONMENT=${TAVELIN_TEST_ENVIRONMENT}\"
                    -P \"${TAVELIN_LIST_TEST_SUITES_SCRIPT}\"
                    RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0)
      message(FATAL_ERROR \"${target}: its tests could not be listed\")
    endif()
  endif()
  include(\"${base}_suites.cmake\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
