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

# zu_library(NAME name DEPS dep...)
#
# Declares the static library of the calling folder from its sources, and one
# GoogleTest binary from the *_test.cpp files beside them. Sources are globbed
# so that adding a class is adding its two files.
function(zu_library)
  cmake_parse_arguments(ZU "" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/internal/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  add_library(${ZU_NAME} STATIC ${sources})
  target_include_directories(${ZU_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ZU_NAME} PUBLIC ${ZU_DEPS})
  zu_layer(NAME ${ZU_NAME} DEPS ${ZU_DEPS} TEST_DEPS ${ZU_TEST_DEPS})
  if(tests)
    add_executable(${ZU_NAME}_tests ${tests})
    target_link_libraries(${ZU_NAME}_tests PRIVATE ${ZU_NAME} ${ZU_TEST_DEPS} GTest::gmock GTest::gtest_main)
    if(ZU_TSAN)
      # Any report fails the test; the suppressions cover third-party code only.
      gtest_discover_tests(${ZU_NAME}_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
        "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp halt_on_error=1 second_deadlock_stack=1")
    else()
      gtest_discover_tests(${ZU_NAME}_tests DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endfunction()
