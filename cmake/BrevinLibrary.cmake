# brevin_library(<folder> DEPENDS <targets>...)
# Builds every .cpp below <folder> into the static library <folder>. Files are picked up
# by glob, so adding a source file needs no edit here (re-run cmake after adding one).
function(brevin_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${name}/*.cpp ${CMAKE_SOURCE_DIR}/${name}/*.h)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# brevin_test(<folder> DEPENDS <targets>...)
# One GoogleTest binary per folder from tests/<folder>/**/*.cpp, run by CTest.
function(brevin_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${name}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE testsupport ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
      BREVIN_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
      BREVIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      BREVIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 1200)
endfunction()
