# Small helpers shared by the folder CMakeLists.

# A program of the program folder: built into <build>/app.
function(lorvik_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LORVIK_APP_DIR})
endfunction()

# Adds the named sub-folders of the current folder; a folder or its CMakeLists.txt that is
# missing stops the configure step, so a lost folder never silently drops its tests.
function(lorvik_add_folders)
  foreach(folder ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt is missing")
    endif()
    add_subdirectory(${folder})
  endforeach()
endfunction()

# Warnings, and with LORVIK_SANITIZE / LORVIK_FUZZ the sanitizers and the fuzzing coverage, for
# one target. A target with the property LORVIK_UNINSTRUMENTED gets the warnings only (tools
# that run during the build stay fast and plain).
function(lorvik_target_defaults target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(done ${target} LORVIK_DEFAULTS_APPLIED)
  if(done)
    return()
  endif()
  set_target_properties(${target} PROPERTIES LORVIK_DEFAULTS_APPLIED ON)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  get_target_property(plain ${target} LORVIK_UNINSTRUMENTED)
  if(plain)
    return()
  endif()
  if(LORVIK_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(LORVIK_FUZZ)
    # Coverage everywhere, so the fuzz targets see inside the libraries they drive.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# lorvik_target_defaults for every target of the given folder and its sub-folders (default: the
# whole tree); called once at the end of the top-level CMakeLists.
function(lorvik_apply_target_defaults)
  set(folders ${ARGN})
  if(NOT folders)
    set(folders ${CMAKE_SOURCE_DIR})
  endif()
  foreach(folder ${folders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      lorvik_target_defaults(${target})
    endforeach()
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    if(children)
      lorvik_apply_target_defaults(${children})
    endif()
  endforeach()
endfunction()

# A GoogleTest suite: lorvik_gtest(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(lorvik_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    LORVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LORVIK_APP_DIR="${LORVIK_APP_DIR}"
    LORVIK_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/../shared/fixtures")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LORVIK_APP_DIR=${LORVIK_APP_DIR}")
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
