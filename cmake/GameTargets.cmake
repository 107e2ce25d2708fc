include(GamePrecompiledHeaders)

# Unity builds: each target's sources are compiled a few at a time as one file, so the headers,
# the precompiled header and the inline code they all share (the JSON library, fmt, GoogleTest)
# are read, instantiated and optimised once per batch instead of once per file. Like the
# precompiled headers, off by default with a compiler cache, which caches file by file, and in
# the browser build, whose own sources have not been tried in batches.
if(EMSCRIPTEN)
  set(_game_unity_default OFF)
else()
  set(_game_unity_default ${_game_pch_default})
endif()
option(GAME_UNITY_BUILD "Compile each target's sources in batches (off by default with a compiler cache)"
       ${_game_unity_default})
set(GAME_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build")

function(game_unity target)
  if(GAME_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GAME_UNITY_BATCH_SIZE})
    # In a batch every source but the first reads as an included file, where GCC warns of types
    # in an anonymous namespace that a coroutine's frame holds (a warning meant for headers).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# game_unity_apart(<target> <source>...): sources compiled on their own, outside the batches,
# because their file-local helpers share names with another source's of the target (a unity
# build's one file would see both). The lists hold every clash within a whole target, so any
# batch size builds (-DGAME_UNITY_BATCH_SIZE=0 puts each target in one file); a new clash
# shows in ./test.sh, which builds as CI does.
function(game_unity_apart target)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# game_add_library(<target> <alias> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One library per folder; the folder above src/ is the include root, so code includes
# "platform/engine/world.h" or "core/game_manager.h".
function(game_add_library target alias)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  add_library(${alias} ALIAS ${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  game_target_warnings(${target})
  game_use_pch(${target} LIB ${ARG_PUBLIC_LIBS} ${ARG_PRIVATE_LIBS})
  game_unity(${target})
endfunction()

# game_add_test(<target> SOURCES ... LIBS ...): one test executable per folder, every
# GoogleTest case registered with ctest.
function(game_add_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE game::data_dir)
  game_target_warnings(${target})
  game_use_pch(${target} TEST ${ARG_LIBS})
  game_unity(${target})
  # A game a test starts saves its gallery photos in the build tree, never in the pictures of
  # whoever runs the tests.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "XDG_PICTURES_DIR=${PROJECT_BINARY_DIR}/test-pictures")
endfunction()

# game_add_bench(<target> SOURCES ... LIBS ...)
function(game_add_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  game_target_warnings(${target})
  game_use_pch(${target} LIB ${ARG_LIBS})
  game_unity(${target})
endfunction()

# Adds the listed sub-folders. A listed folder without a CMakeLists.txt is an error: the lists
# name what exists, so a folder that went missing (a bad merge, a typo) stops the build here
# instead of silently dropping its code and tests.
function(game_add_subdirectories)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt does not exist; "
                          "add the folder or take '${dir}' out of this list")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
