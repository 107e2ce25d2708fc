#pragma once
// The files of one promotion handler in the app's persistent data folder: the cached
// descriptor and one picture per list position. Names are built from the row's fixed prefix
// and a decimal position only, so nothing a download says can name a file, and every write
// goes through a temporary file and a rename, so a crash or a full disk never leaves half a file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/resources.h"
#include "platform/render/rgba_image.h"
#include "platform/render/shared_picture.h"
#include "promo/promo_variant.h"

namespace promo {

class PromoFileUtils {
 public:
  /// The persistent data folder of the current world's app; empty (logged by the caller) when
  /// no device services are attached.
  [[nodiscard]] static std::filesystem::path PersistentDataPath();

  PromoFileUtils(const PromoVariant& row, std::filesystem::path baseFolder);

  [[nodiscard]] const PromoVariant& row() const { return *row_; }
  [[nodiscard]] const std::filesystem::path& baseFolder() const { return base_; }

  /// Base folder joined with the cache file name.
  [[nodiscard]] std::filesystem::path GetSettingsFilePath() const;
  [[nodiscard]] bool ConfigFileExists() const;
  /// Base folder joined with the picture file name of `index`.
  [[nodiscard]] std::filesystem::path GetImagePath(size_t index) const;
  /// The animated handler's video file of `index` ("NativeGifAds_" index ".mp4").
  [[nodiscard]] std::filesystem::path GetGifImagePath(size_t index) const;
  [[nodiscard]] bool ImageExists(size_t index) const;

  /// The cached descriptor text; none when it is missing, unreadable or over the size cap.
  [[nodiscard]] std::optional<std::string> ReadConfig() const;
  /// Replaces the cached descriptor atomically; false (logged) when it could not be written,
  /// and the old file is then intact.
  bool WriteConfig(std::string_view text) const;
  /// Replaces picture `index` with `bytes` atomically; false (logged) on failure.
  bool WriteImage(size_t index, std::string_view bytes) const;
  /// Removes picture `index` when it exists.
  void DeleteImage(size_t index) const;

  /// Decodes a PNG or JPEG file into a picture; none when it is missing or not a picture.
  [[nodiscard]] static std::optional<render::RgbaImage> LoadPNG(const std::filesystem::path& path);
  /// A sprite of the whole picture, pivot at the centre, 40 pixels a unit.
  [[nodiscard]] static engine::SpriteRef SpriteFromTex2d(render::RgbaImage picture, std::string name);
  /// The same from pixels shared with other pictures (a GIF's frames), kept without a copy.
  [[nodiscard]] static engine::SpriteRef SpriteFromTex2d(render::SharedPicture picture, std::string name);
  /// The sprite of picture `index`, decoded from the file now; none when the file is missing or
  /// unreadable. (The handlers show what they keep instead: see PromoHandlerBase::LoadPicture.)
  [[nodiscard]] engine::SpriteRef GetSprite(size_t index) const;

  /// Temporary files of an interrupted write are removed (called when a handler starts).
  void RemoveLeftoverTemporaries() const;

 private:
  const PromoVariant* row_;
  std::filesystem::path base_;
};

}  // namespace promo
