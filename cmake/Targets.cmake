# tavelin_unity(target [BATCH n]): with TAVELIN_UNITY_BUILD, the target's sources compile together in
# batches of n (8 by default): the compiler's fixed cost per source (the standard and platform headers,
# the templates they instantiate) is paid once a batch. Names at file scope (static functions, anonymous
# namespaces, using-directives) must then differ across the target's sources, whatever the batches:
# scripts/unity-clashes shows every clash at once.
function(tavelin_unity target)
  cmake_parse_arguments(ARG "" "BATCH" "" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH 8)
  endif()
  if(TAVELIN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
  endif()
endfunction()

# tavelin_library(name SOURCES ... DEPENDS ...): one library per folder (shared in Debug).
function(tavelin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} ${TAVELIN_LIBRARY_TYPE} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/app)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  tavelin_unity(${name})
endfunction()

# tavelin_test(name SOURCES ... DEPENDS ...): one GoogleTest executable, registered with CTest a suite an entry.
function(tavelin_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} tavelin_test_support GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM tavelin_test_pch)
  target_compile_options(${name} PRIVATE ${TAVELIN_TEST_PCH_OPTIONS})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(folder IN_LIST TAVELIN_UNITY_TEST_FOLDERS)
    tavelin_unity(${name})
  endif()
  tavelin_add_suite_tests(${name})
endfunction()
