# One set of warnings for every target of ours; warnings are errors in our code only.
function(game_target_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
  if(GAME_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's sanitizer instrumentation reports std::variant members as maybe-uninitialized
    # where plain builds see nothing; keep it a warning there, not an error.
    target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 (the release build of ./bench.sh) takes libstdc++'s own `"." + string` for
    # an overlapping memcpy (its bug 105329); a warning there, not an error.
    target_compile_options(${target} PRIVATE -Wno-error=restrict)
  endif()
endfunction()
