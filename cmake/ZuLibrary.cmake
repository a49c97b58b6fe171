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

# zu_library(NAME name [THREADS] DEPS dep... TEST_DEPS dep...)
#
# Declares the static library of the calling folder from its sources, and one
# GoogleTest binary from the *_test.cpp files beside them. Sources are globbed
# so that adding a class is adding its two files. THREADS marks a library
# whose code runs or meets other threads (run loop, background queue, HTTP
# client, stores, the development server): only its tests run under
# ThreadSanitizer, where the rest is built only as they need it.
function(zu_library)
  cmake_parse_arguments(ZU "THREADS" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/internal/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  add_library(${ZU_NAME} STATIC ${ZU_BUILT_ON_DEMAND} ${sources})
  target_include_directories(${ZU_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ZU_NAME} PUBLIC ${ZU_DEPS})
  zu_layer(NAME ${ZU_NAME} DEPS ${ZU_DEPS} TEST_DEPS ${ZU_TEST_DEPS})
  if(tests AND (ZU_THREADS OR NOT ZU_TSAN))
    add_executable(${ZU_NAME}_tests ${tests})
    target_link_libraries(${ZU_NAME}_tests PRIVATE ${ZU_NAME} ${ZU_TEST_DEPS} GTest::gmock GTest::gtest_main)
    zu_add_gtests(${ZU_NAME}_tests)
  endif()
endfunction()

# zu_add_gtests(target [EACH] [TIMEOUT seconds])
#
# Registers a GoogleTest binary with ctest and builds its sources at the
# tests' optimisation level (ZU_TEST_OPTIMISATION). The binary runs whole:
# starting a process per test costs about what the tests themselves do, and
# gtest's output names a failing test. EACH runs each test on its own, for
# binaries whose tests are few and long, so that they spread over the cores;
# TIMEOUT then applies to each test alone.
function(zu_add_gtests target)
  cmake_parse_arguments(ZU "EACH" "TIMEOUT" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${ZU_TEST_OPTIMISATION})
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
