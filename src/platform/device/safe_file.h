#pragma once
// Writing a whole file so that a crash or a full disk never leaves half of it behind.
#include <cstdint>
#include <filesystem>
#include <span>

namespace device {

/// Writes `bytes` to a fresh temporary file beside `file`, syncs it, renames it over `file`
/// and syncs the folder. On any failure the temporary is removed, `file` is as it was, and the
/// reason is logged. False on failure.
bool WriteFileReplacing(const std::filesystem::path& file, std::span<const uint8_t> bytes);

/// `folder/stem + ext`, or `folder/stem_2 + ext`, `_3`, ... : the first that does not exist.
[[nodiscard]] std::filesystem::path FirstFreeName(const std::filesystem::path& folder, const std::string& stem,
                                                  const std::string& ext);

}  // namespace device
