# Small helpers shared by the folder CMakeLists.

# A program of the program folder: built into <build>/app.
function(lorvik_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LORVIK_APP_DIR})
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt, so that
# subsystems can put their tests, benchmarks and fuzz targets beside each other.
function(lorvik_add_child_folders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A GoogleTest suite: lorvik_gtest(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS slow ...])
function(lorvik_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    LORVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LORVIK_APP_DIR="${LORVIK_APP_DIR}"
    LORVIK_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/../shared/fixtures")
  set(properties ENVIRONMENT "LORVIK_APP_DIR=${LORVIK_APP_DIR}")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# A libFuzzer target with a short run in the test suite: lorvik_fuzzer(name SOURCES ... LIBS ...)
function(lorvik_fuzzer name)
  cmake_parse_arguments(F "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 10)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
  if(EXISTS ${seeds})
    add_test(NAME fuzz.${name} COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 ${corpus} ${seeds})
  else()
    add_test(NAME fuzz.${name} COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 ${corpus})
  endif()
endfunction()
