# tavelin_library(name SOURCES ... DEPENDS ...): one static library per folder.
function(tavelin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/app)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# tavelin_test(name SOURCES ... DEPENDS ...): one GoogleTest executable, registered with CTest.
function(tavelin_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} tavelin_test_support GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM tavelin_test_pch)
  target_compile_options(${name} PRIVATE ${TAVELIN_TEST_PCH_OPTIONS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
endfunction()
