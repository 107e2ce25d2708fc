#pragma once
// The phone's photo gallery and the storage permission it needs. On the desktop the gallery is
// the user's pictures folder; tests script the permission and record what was saved.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace device {

/// What a permission request or a gallery save reports, with the phone's numbers.
enum class PermissionState { Denied = 0, Granted = 1, ShouldAsk = 2 };
[[nodiscard]] std::string_view PermissionStateName(PermissionState state);

struct GallerySave {
  PermissionState permission = PermissionState::Denied;
  /// Where the picture went; empty when nothing was written (refused, or the write failed).
  std::filesystem::path file;
};

class Gallery {
 public:
  virtual ~Gallery() = default;
  Gallery(const Gallery&) = delete;
  Gallery& operator=(const Gallery&) = delete;

  /// Asks for `permission` ("android.permission.WRITE_EXTERNAL_STORAGE"); on a phone this
  /// blocks until the player answers the system dialog.
  virtual PermissionState RequestPermission(std::string_view permission) = 0;
  /// Saves the PNG bytes as `fileName` in the album `album`. A "{0}" left in the name becomes
  /// a number that no picture of the album has yet, so two saves never replace each other.
  /// Album and file names are cut to safe characters (they come from the app's settings).
  virtual GallerySave SaveImageToGallery(std::span<const uint8_t> png, std::string_view album,
                                         std::string_view fileName) = 0;

 protected:
  Gallery() = default;
};

/// A name made safe to be one path component: letters, digits, space, '-', '_', '.', '{', '}'
/// are kept, anything else becomes '_'; a leading '.' becomes '_'; empty becomes "_".
[[nodiscard]] std::string SafeFileName(std::string_view name);

}  // namespace device
