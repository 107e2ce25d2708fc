#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/device/gallery.h"

namespace device {

struct DesktopGalleryOptions {
  /// The pictures folder; empty: XDG_PICTURES_DIR, else $HOME/Pictures.
  std::filesystem::path picturesDir;
  /// Environment lookup; empty: the process environment.
  std::function<std::optional<std::string>(const char* name)> environment;
};

/// The desktop's gallery: albums are sub-folders of the user's pictures folder. The permission
/// is always granted (a desktop asks nothing).
class DesktopGallery final : public Gallery {
 public:
  explicit DesktopGallery(DesktopGalleryOptions options = {});
  PermissionState RequestPermission(std::string_view permission) override;
  GallerySave SaveImageToGallery(std::span<const uint8_t> png, std::string_view album,
                                 std::string_view fileName) override;
  /// The pictures folder in use (empty when none could be worked out).
  [[nodiscard]] const std::filesystem::path& picturesDir() const { return picturesDir_; }

 private:
  std::filesystem::path picturesDir_;
};

}  // namespace device
