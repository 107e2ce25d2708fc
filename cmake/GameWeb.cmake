# The browser build: the same game libraries compiled with emscripten, linked into game.js and
# game.wasm over the browser's platform layer. Configured with
#   emcmake cmake -S . -B build-web -G Ninja -DGAME_WEB_DEPS=<prefix of tools/build_web_deps.sh>
# (./run.sh --web does all of it). Every library comes from GAME_WEB_DEPS, linked by the full path
# of its .a: emscripten's own ports (-lSDL2, -sUSE_*) would download, which the build never does.
#
# Included by the top-level CMakeLists.txt before src/ when the compiler is emscripten;
# game_web_finish() runs after src/ and swaps the desktop-only pieces for the browser's.

set(GAME_WEB_DEPS "${CMAKE_BINARY_DIR}/web-deps/prefix" CACHE PATH
    "Where tools/build_web_deps.sh put the browser's libraries")
if(NOT EXISTS "${GAME_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${GAME_WEB_DEPS}: run tools/build_web_deps.sh "
                      "${CMAKE_BINARY_DIR}/web-deps first (./run.sh --web does)")
endif()

# Tests, benchmarks and fuzzers are desktop programs; the browser's tests drive the page.
set(GAME_BUILD_TESTS OFF)
set(GAME_BUILD_BENCH OFF)
set(GAME_BUILD_FUZZ OFF)

set(GAME_WEB_DIR "${PROJECT_SOURCE_DIR}/src/platform/web")
# One thread: the page runs the game on the browser's main thread. Threads in a page need a
# SharedArrayBuffer, which a browser grants only to a page served with cross-origin isolation
# headers (any plain static host would break the game), and a main thread that waits on a worker
# can wait for ever (a worker starts only once the frame has returned to the browser). The few
# jobs the desktop hands to threads run in place when no thread is to be had
# (engine::RunOnWorker, the picture decoder, the PNG writer).
# The game's error paths throw: exceptions are on (the default build aborts at the first throw).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The toolchain's missing C++20 pieces, for the game's C++ only.
include_directories(BEFORE "${GAME_WEB_DIR}/compat")
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${GAME_WEB_DIR}/compat/web_compat.h>")
# The libraries' headers ahead of the old SDL headers the toolchain's sysroot carries.
include_directories(BEFORE SYSTEM "${GAME_WEB_DEPS}/include/SDL2" "${GAME_WEB_DEPS}/include")

# The find_package() calls of the game's CMakeLists land here: each names the browser build of
# the same library (CMake looks in the redirects folder before anywhere else).
function(game_web_package name body)
  file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${name}Config.cmake" "${body}\nset(${name}_FOUND TRUE)\n")
  file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${name}ConfigVersion.cmake"
       "set(PACKAGE_VERSION 99)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
endfunction()

# game_web_imported(<target> <libraries...> [DEFINES ...] [OPTIONS ...]) as text for a config.
function(game_web_imported_text out target)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES;OPTIONS" ${ARGN})
  set(libs "")
  foreach(lib ${ARG_LIBS})
    list(APPEND libs "${GAME_WEB_DEPS}/lib/${lib}")
  endforeach()
  set(${out} "if(NOT TARGET ${target})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES \"${GAME_WEB_DEPS}/include/SDL2;${GAME_WEB_DEPS}/include\"
    INTERFACE_LINK_LIBRARIES \"${libs}\"
    INTERFACE_COMPILE_DEFINITIONS \"${ARG_DEFINES}\"
    INTERFACE_LINK_OPTIONS \"${ARG_OPTIONS}\")
endif()" PARENT_SCOPE)
endfunction()

macro(game_web_simple name target)
  game_web_imported_text(_text ${target} ${ARGN})
  game_web_package(${name} "${_text}")
endmacro()

game_web_simple(SDL2 SDL2::SDL2 LIBS libSDL2.a)
game_web_simple(ZLIB ZLIB::ZLIB LIBS libz.a)
game_web_simple(PNG PNG::PNG LIBS libpng16.a libz.a)
game_web_simple(GIF GIF::GIF LIBS libgif.a)
game_web_simple(SQLite3 SQLite::SQLite3 LIBS libsqlite3.a)
game_web_simple(box2d box2d::box2d LIBS libbox2d.a)
game_web_simple(fmt fmt::fmt LIBS libfmt.a)
game_web_simple(spdlog spdlog::spdlog LIBS libspdlog.a libfmt.a DEFINES SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
game_web_simple(nlohmann_json nlohmann_json::nlohmann_json)
game_web_simple(CLI11 CLI11::CLI11)
game_web_simple(Threads Threads::Threads)
# The browser has no libcurl: the HTTP client there is the Fetch API's (net/web/).
game_web_simple(CURL CURL::libcurl)
# GoogleTest, for the game's own tests run under node against the browser build's code.
game_web_imported_text(_gtest GTest::gtest LIBS libgtest.a)
game_web_imported_text(_gtest_main GTest::gtest_main LIBS libgtest_main.a libgtest.a)
game_web_imported_text(_gmock GTest::gmock LIBS libgmock.a libgtest.a)
game_web_package(GTest "${_gtest}\n${_gtest_main}\n${_gmock}")
# SDL2_image, SDL2_ttf and SDL2_mixer (with freetype) come through pkg_check_modules.
game_web_imported_text(_extras PkgConfig::SDL2_EXTRAS
  LIBS libSDL2_image.a libSDL2_ttf.a libfreetype.a libSDL2_mixer.a libSDL2.a)
game_web_package(PkgConfig "
macro(pkg_check_modules prefix)
  set(\${prefix}_FOUND TRUE)
  ${_extras}
endmacro()")

# Warnings stay errors in the desktop build (its compiler holds the code to them); the browser's
# clang has warnings of its own, shown here but not fatal.
function(game_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-command-line-argument)
endfunction()

# After src/: the browser's forms of the desktop-only pieces, and the page's program.
function(game_web_finish)
  file(WRITE "${CMAKE_BINARY_DIR}/web-link.rsp"
       "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]\n")
  get_target_property(net_sources platform_net SOURCES)
  # HTTP over the Fetch API instead of libcurl; the browser's clock instead of an NTP query.
  list(REMOVE_ITEM net_sources http_client.cpp ntp_client.cpp)
  list(APPEND net_sources "${PROJECT_SOURCE_DIR}/src/platform/net/web/fetch_http_client.cpp"
       "${PROJECT_SOURCE_DIR}/src/platform/net/web/browser_time.cpp")
  set_property(TARGET platform_net PROPERTY SOURCES ${net_sources})

  # The page's services (reachability, links out) instead of the desktop's.
  get_target_property(device_sources platform_device SOURCES)
  list(REMOVE_ITEM device_sources desktop/desktop_device_services.cpp desktop/desktop_url_opener.cpp
       desktop/desktop_share_sheet.cpp)
  list(APPEND device_sources "${PROJECT_SOURCE_DIR}/src/platform/device/web/web_device_services.cpp")
  set_property(TARGET platform_device PROPERTY SOURCES ${device_sources})

  # The browser's animation frames keep the page to the display's pace; the desktop's pacer
  # would spin the page's only thread (render/web/).
  get_target_property(render_sources platform_render SOURCES)
  list(REMOVE_ITEM render_sources frame_pacer.cpp)
  list(APPEND render_sources "${PROJECT_SOURCE_DIR}/src/platform/render/web/frame_pacer.cpp")
  set_property(TARGET platform_render PROPERTY SOURCES ${render_sources})

  # The page's program: the browser drives the frame loop (app/web/).
  get_target_property(game_sources game SOURCES)
  list(REMOVE_ITEM game_sources main.cpp)
  list(APPEND game_sources "${PROJECT_SOURCE_DIR}/src/app/web/web_main.cpp")
  set_property(TARGET game PROPERTY SOURCES ${game_sources})
  set_target_properties(game PROPERTIES SUFFIX ".js")
  set(web_link_options
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMAXIMUM_MEMORY=536870912
    -sFETCH=1
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,ccall]
    # SDL's sound resumes the page's audio on the first touch through these (a response file:
    # their '$' would not survive the build tool's quoting).
    "@${CMAKE_BINARY_DIR}/web-link.rsp"
    --pre-js "${PROJECT_SOURCE_DIR}/src/platform/web/page_pre.js")
  target_link_options(game PRIVATE ${web_link_options})
  set_property(TARGET game APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/src/platform/web/page_pre.js")
  game_web_site()
  game_web_node_tests()
endfunction()

# The golden trace of the design menu, compiled by the browser's toolchain and run under node
# (its file system is the machine's: -sNODERAWFS), against the desktop's stored trace: the two
# builds play the menu alike or this fails.
function(game_web_node_tests)
  find_package(GTest REQUIRED)
  add_executable(golden_trace_node
    "${PROJECT_SOURCE_DIR}/tests/app/golden_trace_test.cpp"
    "${PROJECT_SOURCE_DIR}/tests/app/game_components.cpp")
  target_include_directories(golden_trace_node PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(golden_trace_node PRIVATE game::engine game::testing game::modules game::data_dir
                        nlohmann_json::nlohmann_json GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(golden_trace_node PRIVATE GAME_GOLDEN_DIR="${PROJECT_SOURCE_DIR}/tests/app/golden")
  set_target_properties(golden_trace_node PROPERTIES SUFFIX ".js")
  # The net layer links the Fetch API; the trace makes no download.
  target_link_options(golden_trace_node PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
                      -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=67108864)
endfunction()

# The page's folder: the shell, the game, and the data split into the page's packages.
function(game_web_site)
  set(site "${CMAKE_BINARY_DIR}/site")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_target(web_site ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${site}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${Python3_EXECUTABLE} "${PROJECT_SOURCE_DIR}/tools/web/make_packages.py"
            "${PROJECT_SOURCE_DIR}/data" "${site}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/index.html"
            "${PROJECT_SOURCE_DIR}/web/page.js" "${site}/"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/data/sprites/characters/mascot.png"
            "${site}/icon.png"
    COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE_DIR:game>/game.js"
            "$<TARGET_FILE_DIR:game>/game.wasm" "${site}/"
    DEPENDS game
    COMMENT "The page in ${site}"
    VERBATIM)
endfunction()
