/*
 * Names permission states for display and turns arbitrary text into a single file name.
 */
#include "platform/device/gallery.h"

namespace device {

std::string_view PermissionStateName(PermissionState state) {
  switch (state) {
    case PermissionState::Denied: return "Denied";
    case PermissionState::Granted: return "Granted";
    case PermissionState::ShouldAsk: return "ShouldAsk";
  }
  // Reached only by a value outside the enumerators, which counts as no permission.
  return "Denied";
}

// Works byte by byte, so a two-byte UTF-8 letter becomes "__". "../a" first becomes ".._a" and
// then "_._a".
std::string SafeFileName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                      c == '-' || c == '_' || c == '.' || c == '{' || c == '}';
    out.push_back(keep ? c : '_');
  }
  if (out.empty()) return "_";
  if (out.front() == '.') out.front() = '_';  // no hidden files, no "." or ".."
  return out;
}

}  // namespace device
