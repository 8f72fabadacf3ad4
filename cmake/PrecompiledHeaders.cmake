# Compile time. The tests share one precompiled header: GoogleTest, the standard headers and the
# platform headers that most sources include. Libraries get none, so each of their sources, which
# includes its own header first, proves that header complete where it comes first in its batch
# (tavelin_unity), and everywhere in a build with TAVELIN_UNITY_BUILD=OFF. tavelin_header_check
# compiles every other header (those without a source of their own, and the tests' fixtures, whose
# sources do use the precompiled header) on its own, without one.

# Used when the tests are built; tavelin_test() reuses it.
function(tavelin_test_precompiled_header)
  set(options)
  if(CCACHE_PROGRAM)
    # ccache caches sources that use a precompiled header only when told to: with gcc when it sees
    # the header in their preprocessed text, with clang when the header carries no time stamp.
    set(sloppiness pch_defines,time_macros)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      string(APPEND sloppiness ",include_file_mtime,include_file_ctime")
      set(options -Xclang -fno-pch-timestamp)
    else()
      set(options -fpch-preprocess)
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness} ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER} PARENT_SCOPE)
  endif()
  set(TAVELIN_TEST_PCH_OPTIONS ${options} PARENT_SCOPE)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/tavelin_test_pch.cpp CONTENT "")
  add_library(tavelin_test_pch OBJECT ${CMAKE_BINARY_DIR}/tavelin_test_pch.cpp)
  target_compile_options(tavelin_test_pch PRIVATE ${options})
  target_link_libraries(tavelin_test_pch PRIVATE kit_ui tavelin_test_support GTest::gmock GTest::gtest)
  target_precompile_headers(tavelin_test_pch PRIVATE
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <chrono> <filesystem> <functional> <map> <memory> <optional> <set> <string> <vector>
    "${PROJECT_SOURCE_DIR}/platform/foundation/Value.h"
    "${PROJECT_SOURCE_DIR}/platform/foundation/Date.h"
    "${PROJECT_SOURCE_DIR}/platform/foundation/Object.h"
    "${PROJECT_SOURCE_DIR}/platform/foundation/Geometry.h"
    "${PROJECT_SOURCE_DIR}/platform/foundation/URL.h"
    "${PROJECT_SOURCE_DIR}/platform/foundation/NotificationCenter.h"
    "${PROJECT_SOURCE_DIR}/platform/ui/View.h"
    "${PROJECT_SOURCE_DIR}/platform/ui/Image.h")
endfunction()

# Every header that no source of its own includes first, compiled alone.
function(tavelin_header_check)
  set(sources)
  set(fixture_folders)
  foreach(folder platform app tools tests)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header ${headers})
      string(REGEX REPLACE "\\.h$" ".cpp" own_source ${header})
      if(EXISTS ${own_source} AND NOT folder STREQUAL "tests")
        continue()
      endif()
      if(folder STREQUAL "tests")
        get_filename_component(fixture_folder ${header} DIRECTORY)
        list(APPEND fixture_folders ${fixture_folder})
      endif()
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
      set(check ${CMAKE_BINARY_DIR}/header_check/${relative}.cpp)
      file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n")
      list(APPEND sources ${check})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES fixture_folders)
  add_library(tavelin_header_check OBJECT ${sources})
  target_link_libraries(tavelin_header_check PRIVATE tavelin_device tavelin_test_support tavelin_loopback
                        GTest::gmock GTest::gtest)
  # The fixtures' folders, as the test programs that use them see them.
  target_include_directories(tavelin_header_check PRIVATE ${PROJECT_SOURCE_DIR}/tests ${fixture_folders})
  # Only the parse matters here.
  target_compile_options(tavelin_header_check PRIVATE -fno-sanitize=all -g0)
endfunction()
