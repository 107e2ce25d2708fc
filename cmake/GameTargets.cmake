include(GamePrecompiledHeaders)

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
