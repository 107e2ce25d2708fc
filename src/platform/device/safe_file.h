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

/// Removes from `folder` the temporary files that WriteFileReplacing calls of an earlier
/// process left when it was killed mid-write (those of this process are left alone: they may
/// be in the middle of their write). One log line per file; a missing folder is nothing to do.
/// The file each would have replaced is whole, old or new, either way.
void RemoveInterruptedWrites(const std::filesystem::path& folder);

/// `folder/stem + ext`, or `folder/stem_2 + ext`, `_3`, ... : the first that does not exist.
[[nodiscard]] std::filesystem::path FirstFreeName(const std::filesystem::path& folder, const std::string& stem,
                                                  const std::string& ext);

}  // namespace device
