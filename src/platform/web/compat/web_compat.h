#pragma once
// The C++20 pieces the browser toolchain's C++ library lacks, given to every source of the
// browser build (-include), so the game's code reads as on the desktop.
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

namespace web_compat {

// The shortest text that reads back as the same value, as std::to_chars writes it.
template <class T>
to_chars_result FloatingToChars(char* first, char* last, T value) {
  const auto size = static_cast<size_t>(last - first);
  const auto out = fmt::format_to_n(first, size, "{}", value);
  if (out.size > size) return {last, errc::value_too_large};
  return {out.out, errc()};
}

// Reads the longest number at `first` in the C locale, as std::from_chars does (no leading '+'
// or spaces, no hexadecimal prefix).
template <class T>
from_chars_result FloatingFromChars(const char* first, const char* last, T& value) {
  if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
    return {first, errc::invalid_argument};
  char buffer[128];
  const auto size = static_cast<size_t>(last - first) < sizeof buffer - 1
                        ? static_cast<size_t>(last - first)
                        : sizeof buffer - 1;
  memcpy(buffer, first, size);
  buffer[size] = '\0';
  const char* digits = buffer[0] == '-' ? buffer + 1 : buffer;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    return {first, errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  T parsed;
  if constexpr (is_same_v<T, float>)
    parsed = strtof(buffer, &end);
  else
    parsed = strtod(buffer, &end);
  if (end == buffer) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {first + (end - buffer), errc::result_out_of_range};
  value = parsed;
  return {first + (end - buffer), errc()};
}

}  // namespace web_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
  return web_compat::FloatingToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return web_compat::FloatingToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return web_compat::FloatingFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return web_compat::FloatingFromChars(first, last, value);
}

}  // namespace std
