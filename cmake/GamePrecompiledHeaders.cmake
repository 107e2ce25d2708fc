# Precompiled headers. Most of a file's compile is reading the same headers again (the standard
# library, fmt, the JSON library, GoogleTest, the engine's own): a build without a compiler
# cache (CI, a fresh clone) reads them once per kind of target instead. Each kind has one donor
# target that compiles them; every library, test and benchmark program reuses the donor's
# precompiled header, built with the same flags (warnings, sanitizers, build type). A file whose
# flags differ from the donor's simply reads the headers as usual.
#
# With a compiler cache (CMAKE_CXX_COMPILER_LAUNCHER) they are off unless asked for: the cache
# already skips unchanged files, and it cannot reuse compiles made with a precompiled header.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(_game_pch_default OFF)
else()
  set(_game_pch_default ON)
endif()
option(GAME_PRECOMPILED_HEADERS "Precompile the heaviest headers (off by default with a compiler cache)"
       ${_game_pch_default})

# What every library and program of ours reads (the test programs add GoogleTest).
set(GAME_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <unordered_map>
  <unordered_set> <variant> <vector>
  <fmt/format.h> <nlohmann/json.hpp>
  "${PROJECT_SOURCE_DIR}/src/platform/log/log.h"
  "${PROJECT_SOURCE_DIR}/src/platform/engine/engine.h")
set(GAME_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>
  "${PROJECT_SOURCE_DIR}/src/platform/testing/test_world.h")

# game_pch_donor(<target> <kind: LIB or TEST>): the target that compiles the kind's header.
function(game_pch_donor target kind)
  if(NOT GAME_PRECOMPILED_HEADERS)
    return()
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header only.\n")
  add_library(${target} STATIC ${source})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  set(headers ${GAME_PCH_HEADERS})
  if(kind STREQUAL "TEST")
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE game::log GTest::gtest GTest::gmock game::data_dir)
    list(APPEND headers ${GAME_PCH_TEST_HEADERS})
  else()
    target_link_libraries(${target} PRIVATE fmt::fmt)  # as game::log, which is not made yet
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  game_target_warnings(${target})
endfunction()

# GCC 12 reports out-of-bounds and overlong copies inside std::string that cannot happen (its
# known false alarms, fixed in GCC 13) where the standard headers come precompiled; the
# sanitizer build still catches real ones.
function(game_pch_warnings target)
  if(GAME_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                           -Wno-stringop-overread)
  endif()
endfunction()

# game_use_pch(<target> <kind: LIB or TEST> [libraries it links...]). A target that takes
# flags from pkg-config gets macros of its own there (_DEFAULT_SOURCE...), which the shared
# header was not made with: it reads its headers as usual.
function(game_use_pch target kind)
  if(NOT GAME_PRECOMPILED_HEADERS)
    return()
  endif()
  foreach(lib ${ARGN})
    if(lib MATCHES "^PkgConfig::")
      return()
    endif()
  endforeach()
  # The header was made with fmt's macros (game::log hands them on): so is every user.
  if(NOT target STREQUAL "platform_log")
    target_link_libraries(${target} PRIVATE game::log)
  endif()
  if(kind STREQUAL "TEST")
    target_precompile_headers(${target} REUSE_FROM game_pch_test)
  else()
    target_precompile_headers(${target} REUSE_FROM game_pch_lib)
  endif()
endfunction()
