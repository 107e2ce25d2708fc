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
    # GCC 12 inlines std::string's `"x" + s` at -O3 (the benchmarks' Release build) and then
    # reports an impossible overlapping memcpy inside the standard library; GCC 13 fixed it.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  game_pch_warnings(${target})
endfunction()
