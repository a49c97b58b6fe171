# zu_layer(NAME name DEPS dep... TEST_DEPS dep...)
#
# Records the calling folder's target in the link graph that the layering
# check (scripts/check_layers.py) reads: what it and its tests link.
function(zu_layer)
  cmake_parse_arguments(ZU "" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/src/" at)
  if(at EQUAL 0)
    set(include_root ${PROJECT_SOURCE_DIR}/src)
  else()
    get_filename_component(include_root ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  endif()
  string(REPLACE ";" "," deps "${ZU_DEPS}")
  string(REPLACE ";" "," test_deps "${ZU_TEST_DEPS}")
  set_property(GLOBAL APPEND PROPERTY ZU_LAYERS
    "${ZU_NAME}|${CMAKE_CURRENT_SOURCE_DIR}|${include_root}|${deps}|${test_deps}")
endfunction()

# The headers nearly every source includes, parsed once per build: the
# standard library's for all code, and the test framework's besides for
# tests. Every library shares one header of each kind (REUSE_FROM), built by
# a target of its own, so that it is built with the flags of the code that
# uses it.
option(ZU_PCH "Precompile the standard library and test framework headers" ON)
set(ZU_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <set> <string> <string_view>
  <utility> <variant> <vector>)

# zu_precompiled_headers(target LIBRARY|TESTS)
#
# Has `target` use the shared precompiled header of its kind.
function(zu_precompiled_headers target kind)
  if(NOT ZU_PCH)
    return()
  endif()
  string(TOLOWER "zu_pch_${kind}" anchor)
  if(NOT TARGET ${anchor})
    set(source ${PROJECT_BINARY_DIR}/${anchor}.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// Builds the shared precompiled header.\n")
    endif()
    add_library(${anchor} OBJECT EXCLUDE_FROM_ALL ${source})
    set_target_properties(${anchor} PROPERTIES UNITY_BUILD OFF)
    set(headers ${ZU_PCH_HEADERS})
    if(kind STREQUAL "TESTS")
      list(APPEND headers <gmock/gmock.h> <gtest/gtest.h>)
      target_link_libraries(${anchor} PRIVATE GTest::gmock GTest::gtest)
      target_compile_options(${anchor} PRIVATE ${ZU_TEST_COMPILE_OPTIONS})
    endif()
    target_precompile_headers(${anchor} PRIVATE ${headers})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # The header's timestamps would tie it to this folder's copies of the
      # sources, so the compiler cache could not hand it to another clone.
      target_compile_options(${anchor} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${anchor})
endfunction()

# zu_library(NAME name [THREADS] [EACH] DEPS dep... TEST_DEPS dep...)
#
# Declares the library of the calling folder (static; shared in the
# sanitizer build, see ZU_LIBRARY_KIND) from its sources, and one
# GoogleTest binary from the *_test.cpp files beside them. Sources are globbed
# so that adding a class is adding its two files. THREADS marks a library
# whose code runs or meets other threads (run loop, background queue, HTTP
# client, stores, the development server): only its tests run under
# ThreadSanitizer, where the rest is built only as they need it. EACH runs
# the tests one by one (see zu_add_gtests).
function(zu_library)
  cmake_parse_arguments(ZU "THREADS;EACH" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/internal/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  add_library(${ZU_NAME} ${ZU_LIBRARY_KIND} ${ZU_BUILT_ON_DEMAND} ${sources})
  target_include_directories(${ZU_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ZU_NAME} PUBLIC ${ZU_DEPS})
  zu_precompiled_headers(${ZU_NAME} LIBRARY)
  zu_layer(NAME ${ZU_NAME} DEPS ${ZU_DEPS} TEST_DEPS ${ZU_TEST_DEPS})
  if(tests AND (ZU_THREADS OR NOT ZU_TSAN))
    add_executable(${ZU_NAME}_tests ${tests})
    target_link_libraries(${ZU_NAME}_tests PRIVATE ${ZU_NAME} ${ZU_TEST_DEPS} GTest::gmock GTest::gtest_main)
    set(each)
    if(ZU_EACH)
      set(each EACH)
    endif()
    zu_add_gtests(${ZU_NAME}_tests ${each})
  endif()
endfunction()

# zu_add_gtests(target [EACH] [TIMEOUT seconds])
#
# Registers a GoogleTest binary with ctest and builds its sources with the
# tests' options (ZU_TEST_COMPILE_OPTIONS). The binary runs whole:
# starting a process per test costs about what the tests themselves do, and
# gtest's output names a failing test. EACH runs each test on its own, for
# binaries whose tests are few and long, or whose one long test would
# otherwise end the run alone, so that they spread over the cores;
# TIMEOUT then applies to each test alone.
function(zu_add_gtests target)
  cmake_parse_arguments(ZU "EACH" "TIMEOUT" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${ZU_TEST_COMPILE_OPTIONS})
  zu_precompiled_headers(${target} TESTS)
  if(ZU_EACH)
    set(properties ${ZU_TEST_ENVIRONMENT})
    if(ZU_TIMEOUT)
      list(APPEND properties TIMEOUT ${ZU_TIMEOUT})
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  else()
    add_test(NAME ${target} COMMAND ${target})
    if(ZU_TEST_ENVIRONMENT)
      set_tests_properties(${target} PROPERTIES ${ZU_TEST_ENVIRONMENT})
    endif()
  endif()
endfunction()

# zu_optimised_under_sanitizers(target)
#
# Builds a library the tests spend most of their time in at -O1 in the
# sanitizer build, every check kept: its unoptimised code made the tests
# slower by far more than optimising it costs the build. It leaves the shared
# precompiled header, which is built at -O0.
function(zu_optimised_under_sanitizers target)
  if(ZU_SANITIZE)
    target_compile_options(${target} PRIVATE -O1)
    set_target_properties(${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
