#pragma once
// A new, empty folder for a benchmark's files, named "<name>-XXXXXX" under the temp folder
// (bench.sh points TMPDIR at the build folder, on the disk the game's data would be on).
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bench_support {

/// The folder made, or an empty path when none could be made.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace bench_support
