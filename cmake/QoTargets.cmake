# Libraries form layers: the root CMakeLists adds them bottom up, and a
# library or test may link only libraries that are already defined, so a
# link to a higher layer stops configure.
#
# QO_UNITY compiles each target in batches of sources (fewer compiler runs
# over the same system headers); QO_PCH precompiles the system, standard and
# test-framework headers nearly every file includes. With both off every
# source compiles on its own, as it must.
option(QO_UNITY "Compile sources in unity batches" ON)
set(QO_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")
option(QO_PCH "Precompile the common system and test headers" ON)

# Warnings stop the build: a new one is mended the day it appears.
set(QO_WARNINGS -Wall -Wextra -Werror)
# Test sources are mostly test macros, whose optimisation costs far more
# compile time than it saves at run time: they build at -O0. In a
# unity batch GCC warns about every test class whose fixture lives in an
# anonymous namespace, which is how the tests keep their helpers local.
set(QO_TEST_OPTIONS -Wall -Wextra -Werror -O0 -Wno-subobject-linkage)

function(qo_check_links what)
  foreach(lib IN LISTS ARGN)
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "${what} links ${lib}, which is not defined below it: "
                          "a library links only the layers added before it (README, Layout)")
    endif()
  endforeach()
endfunction()

# One precompiled header per kind of target, reused by all of that kind (the
# flags must agree, so there is one for libraries and one for tests).
if(QO_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/qo_pch_dummy.cpp "")
  add_library(qo_pch_lib OBJECT ${CMAKE_BINARY_DIR}/qo_pch_dummy.cpp)
  target_compile_options(qo_pch_lib PRIVATE ${QO_WARNINGS})
  target_precompile_headers(qo_pch_lib PRIVATE
    <windows.h> <new> <string> <vector> <cstdint> <cstring> <cstdio> <climits>)
endif()

function(qo_apply_build_speedups target kind)
  if(QO_PCH)
    target_precompile_headers(${target} REUSE_FROM qo_pch_${kind})
  endif()
  if(QO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QO_UNITY_BATCH})
  endif()
endfunction()

# qo_library(name [FOLDERS dir...] [DEPS lib...] [SYSLIBS lib...]): one
# library from every .cpp of its folders (paths below src/; the calling
# folder when none is given); each folder is a public include directory.
function(qo_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS;SYSLIBS" ${ARGN})
  qo_check_links(${name} ${ARG_DEPS})
  set(dirs)
  if(ARG_FOLDERS)
    foreach(f IN LISTS ARG_FOLDERS)
      list(APPEND dirs ${CMAKE_SOURCE_DIR}/src/${f})
    endforeach()
  else()
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(srcs)
  foreach(d IN LISTS dirs)
    file(GLOB s CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${dirs})
  target_compile_options(${name} PRIVATE ${QO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSLIBS})
  qo_apply_build_speedups(${name} lib)
endfunction()

# The test-framework header precompiled once for every test executable.
function(qo_test_pch)
  if(QO_PCH AND NOT TARGET qo_pch_test)
    add_library(qo_pch_test OBJECT ${CMAKE_BINARY_DIR}/qo_pch_dummy.cpp)
    target_compile_options(qo_pch_test PRIVATE ${QO_TEST_OPTIONS})
    target_link_libraries(qo_pch_test PRIVATE GTest::gtest)
    target_precompile_headers(qo_pch_test PRIVATE
      <windows.h> <gtest/gtest.h> <new> <string> <vector> <cstdint> <cstring> <cstdio> <climits>)
  endif()
endfunction()

# qo_test_folder(name [SHARDS n] LIBS lib...): one test executable from
# every *_test.cpp of a test folder. It links only its own library and
# those below it. It runs as the ctest test `name` in a throwaway copy of
# the build's prefix on a virtual display of its own
# (tools/own-display.sh), every folder alike: no test beside it can move
# its pointer, take its activation or focus, lie over the screen it reads,
# or share its clipboard, registry or files.
# SHARDS n: a long folder's tests are dealt among n ctest tests (name_1 ..
# name_n, GoogleTest's sharding), each in a prefix of its own, so ctest
# can spread them over the cores. The ctest names are left in name_TESTS.
function(qo_test_folder name)
  cmake_parse_arguments(ARG "" "SHARDS" "LIBS" ${ARGN})
  qo_check_links(${name} ${ARG_LIBS})
  qo_test_pch()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${QO_TEST_OPTIONS})
  # The helpers every test may use (tests/base/core/qoTest*.h) after the
  # folder's own.
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/base/core)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  qo_apply_build_speedups(${name} test)
  set(run sh ${CMAKE_SOURCE_DIR}/tools/own-display.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:${name}>)
  set(tests)
  if(ARG_SHARDS AND ARG_SHARDS GREATER 1)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      add_test(NAME ${name}_${number} COMMAND ${run})
      set_tests_properties(${name}_${number} PROPERTIES
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
      list(APPEND tests ${name}_${number})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${run})
    list(APPEND tests ${name})
  endif()
  set_tests_properties(${tests} PROPERTIES TIMEOUT 600)
  set(${name}_TESTS ${tests} PARENT_SCOPE)
  # Costs for every test of the folder, the ones it adds itself included.
  cmake_language(DEFER CALL qo_apply_test_costs)
endfunction()

# Gives each ctest test of the calling folder its COST from
# cmake/QoTestCosts.cmake, so that a run from a clean build starts the
# longest tests first rather than finding them last.
function(qo_apply_test_costs)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(t IN LISTS tests)
    if(DEFINED QO_TEST_COST_${t})
      set_tests_properties(${t} PROPERTIES COST ${QO_TEST_COST_${t}})
    endif()
  endforeach()
endfunction()
