# Build speed. Nearly every file of ours parses the standard library, nlohmann-json and the
# engine's headers, and every test file GoogleTest and GoogleMock besides; parsing is half the
# cost of compiling one. Two remedies, both on by default:
#  - precompiled headers, one per library and per test program: the standard library's and
#    nlohmann-json's everywhere (their names live in their own namespaces), and in the tests
#    GoogleTest's and the engine's besides (the engine's names then reach every test file, like
#    those of its unity neighbours). A compiler cache cannot store files built with them, so
#    they are off when a launcher such as ccache is set: a cached build is faster still, and
#    it keeps every file including what it uses.
#  - unity builds of the test programs: their files compiled in batches, so the templates they
#    share are instantiated and optimised once per batch. Names private to one test file must
#    therefore differ from those of its neighbours (a clash is a compile error, never silent).
# And the test programs' own code is optimised less than the code it tests: it only sets up
# and checks, a test's time is spent in the libraries (which keep the build's level), and it
# compiles a third to two fifths faster: -O1 in optimised builds, -O0 under the sanitizers.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(sr_precompile_default OFF)
else()
  set(sr_precompile_default ON)
endif()
option(SR_PRECOMPILE_HEADERS "Precompile the heavy headers shared by every file" ${sr_precompile_default})
option(SR_UNITY_TESTS "Compile the test programs in unity batches" ON)
set(SR_UNITY_BATCH 8 CACHE STRING "Files per unity batch of a test program")

set(SR_PCH_CODE <algorithm> <array> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <vector> <nlohmann/json.hpp>)
set(SR_PCH_TESTS ${SR_PCH_CODE} <gtest/gtest.h> <gmock/gmock.h> [["engine/engine.h"]])

# sr_speed_up_library(TARGET): precompiles the common headers of a library of ours.
function(sr_speed_up_library target)
  if(SR_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${SR_PCH_CODE})
  endif()
endfunction()

# sr_lighten_test_code(TARGET): the test code's optimisation level (comes after the build's
# flags, so it wins).
function(sr_lighten_test_code target)
  if(SR_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  else()
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)
  endif()
endfunction()

# sr_speed_up_test_program(TARGET): a lighter optimisation, precompiled headers and unity
# batches for a test program. Every test program compiles with the same flags, so one
# precompiled header, built once by a target of its own, serves them all.
function(sr_speed_up_test_program target)
  sr_lighten_test_code(${target})
  if(SR_PRECOMPILE_HEADERS)
    if(NOT TARGET sr_test_pch)
      file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sr_test_pch.cpp CONTENT "// The test programs' precompiled header.\n")
      add_library(sr_test_pch OBJECT ${CMAKE_BINARY_DIR}/sr_test_pch.cpp)
      target_link_libraries(sr_test_pch PRIVATE sr_warnings sr_engine GTest::gtest GTest::gmock)
      sr_add_test_definitions(sr_test_pch)
      sr_lighten_test_code(sr_test_pch)
      target_precompile_headers(sr_test_pch PRIVATE ${SR_PCH_TESTS})
    endif()
    target_precompile_headers(${target} REUSE_FROM sr_test_pch)
  endif()
  if(SR_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SR_UNITY_BATCH})
  endif()
endfunction()

# sr_add_test_definitions(TARGET): where a test finds the sources and the build.
function(sr_add_test_definitions target)
  target_compile_definitions(${target} PRIVATE SR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SR_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()
