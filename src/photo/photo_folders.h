#pragma once
// The photo module's folders in the player's data folder, tidied once at launch.
#include <filesystem>

namespace photo {

/// Removes the temporary files that photo writes of an earlier run left when it was killed
/// mid-write, in the share-picture and album folders of `dataDir` (one log line per file). The
/// pictures themselves are whole: every photo is written beside them and renamed into place.
void RemoveInterruptedWrites(const std::filesystem::path& dataDir);

}  // namespace photo
