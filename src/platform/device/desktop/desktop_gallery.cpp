/*
 * Saves PNG pictures as files in album folders below one pictures folder. That folder is chosen
 * once, at construction, and stays empty when no candidate fits, in which case each save is
 * refused. A save prepares the album folder, clears interrupted writes, picks a file name and only
 * then writes. Failures are logged and show up as a result without a file, since the permission is
 * reported as granted either way.
 */
#include "platform/device/desktop/desktop_gallery.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/device/safe_file.h"
#include "platform/log/log.h"

namespace device {
namespace {

// Tries the explicit option, then XDG_PICTURES_DIR, then HOME, and stops at the first usable one.
// The explicit option is taken as it is, without the absolute-path test the two variables must
// pass.
std::filesystem::path FindPicturesDir(const DesktopGalleryOptions& options) {
  if (!options.picturesDir.empty()) return options.picturesDir;
  auto env = options.environment ? options.environment : [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  // Only an absolute folder is taken: a relative one would land wherever the game was started.
  if (auto xdg = env("XDG_PICTURES_DIR"); xdg && !xdg->empty() && xdg->front() == '/') return *xdg;
  if (auto home = env("HOME"); home && !home->empty() && home->front() == '/')
    return std::filesystem::path(*home) / "Pictures";
  return {};
}

}  // namespace

DesktopGallery::DesktopGallery(DesktopGalleryOptions options) : picturesDir_(FindPicturesDir(options)) {}

PermissionState DesktopGallery::RequestPermission(std::string_view /*permission*/) {
  return PermissionState::Granted;
}

GallerySave DesktopGallery::SaveImageToGallery(std::span<const uint8_t> png, std::string_view album,
                                               std::string_view fileName) {
  GallerySave result{PermissionState::Granted, {}};
  if (picturesDir_.empty()) {
    game_log::Error("gallery: no pictures folder (neither XDG_PICTURES_DIR nor HOME is set); the photo is not saved");
    return result;
  }
  if (png.empty()) {
    game_log::Error("gallery: no picture to save");
    return result;
  }
  const std::filesystem::path folder = picturesDir_ / SafeFileName(album);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    game_log::Errorf("gallery: cannot make the album folder {} ({}); the photo is not saved", folder.string(),
                     error ? error.message() : "not a folder");
    return result;
  }
  // A photo being written when the game was killed left its temporary here.
  RemoveInterruptedWrites(folder);
  std::string name = SafeFileName(fileName);
  std::filesystem::path target;
  if (const auto slot = name.find("{0}"); slot != std::string::npos) {
    // The number makes the name unique: two photos in the same second keep both pictures.
    for (int n = 1; n < 100000; ++n) {
      // Each try starts from the untouched template, because the replacement removes the slot.
      // With "photo_{0}.png" and photo_1.png already there, the second try gives photo_2.png.
      std::string candidate = name;
      candidate.replace(slot, 3, std::to_string(n));
      target = folder / candidate;
      if (!std::filesystem::exists(target, error)) break;
    }
  } else {
    // Split so that a free name can be sought without losing the file type: "photo.png" gives
    // "photo" and ".png".
    const std::filesystem::path plain(name);
    target = FirstFreeName(folder, plain.stem().string(), plain.extension().string());
  }
  if (!WriteFileReplacing(target, png)) return result;
  game_log::Infof("gallery: saved {}", target.string());
  // Set only after the write has succeeded, so a filled path means there is a picture to show.
  result.file = target;
  return result;
}

}  // namespace device
