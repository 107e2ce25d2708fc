/*
 * Clears interrupted photo writes from both picture folders; an empty data path is skipped, as it
 * would give relative folders.
 */
#include "photo/photo_folders.h"

#include "photo/general_script.h"
#include "photo/look_album.h"
#include "platform/device/safe_file.h"

namespace photo {

void RemoveInterruptedWrites(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return;
  device::RemoveInterruptedWrites(dataDir / GeneralScript::kDirectory);
  device::RemoveInterruptedWrites(dataDir / LookAlbum::kFolder);
}

}  // namespace photo
