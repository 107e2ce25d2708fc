/*
 * Maps a handler's descriptor and pictures to files under one base folder, and turns picture files
 * into sprites. Paths come from the variant row and a position, and the read, write and delete
 * methods build on them. An empty base folder means there is no storage: existence checks answer
 * false, writes are refused with a log line and deletes do nothing.
 */
#include "promo/promo_file_utils.h"

#include <fstream>
#include <span>
#include <system_error>

#include "platform/device/device_locator.h"
#include "platform/device/safe_file.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/texture_data.h"
#include "promo/cross_promo_descriptor.h"

namespace promo {
namespace {

constexpr float kPixelsPerUnit = 40.0f;

// A view, not a copy: the text must stay alive until the write that uses it has returned.
std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::filesystem::path PromoFileUtils::PersistentDataPath() {
  device::DeviceServices* services = device::CurrentDeviceServices();
  return services != nullptr ? services->app.persistentDataPath : std::filesystem::path();
}

// The row is kept by pointer, so it must outlive this object and any copy of it.
PromoFileUtils::PromoFileUtils(const PromoVariant& row, std::filesystem::path baseFolder)
    : row_(&row), base_(std::move(baseFolder)) {}

std::filesystem::path PromoFileUtils::GetSettingsFilePath() const { return base_ / std::string(row_->cacheFile); }

bool PromoFileUtils::ConfigFileExists() const {
  std::error_code ec;
  // With an empty base the path would be relative and be looked up in the working directory, hence
  // the test before it. The error_code overload turns a file system error into false instead of an
  // exception.
  return !base_.empty() && std::filesystem::is_regular_file(GetSettingsFilePath(), ec);
}

std::filesystem::path PromoFileUtils::GetImagePath(size_t index) const {
  return base_ / (std::string(row_->imagePrefix) + std::to_string(index) + std::string(row_->imageSuffix));
}

std::filesystem::path PromoFileUtils::GetGifImagePath(size_t index) const {
  return base_ / ("NativeGifAds_" + std::to_string(index) + ".mp4");
}

bool PromoFileUtils::ImageExists(size_t index) const {
  std::error_code ec;
  return !base_.empty() && std::filesystem::is_regular_file(GetImagePath(index), ec);
}

std::optional<std::string> PromoFileUtils::ReadConfig() const {
  if (!ConfigFileExists()) return std::nullopt;
  const std::filesystem::path file = GetSettingsFilePath();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // The size is checked before reading, so an oversized file is never pulled into memory. A file
  // of exactly kMaxDescriptorBytes is still accepted.
  if (ec || size > kMaxDescriptorBytes) {
    game_log::Errorf("{}the cached descriptor {} is {}; ignored", row_->logPrefix, file.string(),
                     ec ? "unreadable" : "larger than a descriptor can be");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened has its fail bit set without end of file, and ends up here
  // rather than being returned as empty text.
  if (!in.good() && !in.eof()) {
    game_log::Errorf("{}cannot read the cached descriptor {}", row_->logPrefix, file.string());
    return std::nullopt;
  }
  return text;
}

bool PromoFileUtils::WriteConfig(std::string_view text) const {
  if (base_.empty()) {
    game_log::Error(std::string(row_->logPrefix) + "no data folder; the descriptor is not cached");
    return false;
  }
  return device::WriteFileReplacing(GetSettingsFilePath(), Bytes(text));
}

bool PromoFileUtils::WriteImage(size_t index, std::string_view bytes) const {
  if (base_.empty()) {
    game_log::Error(std::string(row_->logPrefix) + "no data folder; the picture is not cached");
    return false;
  }
  return device::WriteFileReplacing(GetImagePath(index), Bytes(bytes));
}

void PromoFileUtils::DeleteImage(size_t index) const {
  if (base_.empty()) return;
  std::error_code ec;
  // For a file that does not exist, remove returns false and leaves ec clear, so neither line is
  // logged.
  if (std::filesystem::remove(GetImagePath(index), ec))
    game_log::Infof("{}removed {}", row_->logPrefix, GetImagePath(index).filename().string());
  if (ec) game_log::Warnf("{}cannot remove {} ({})", row_->logPrefix, GetImagePath(index).string(), ec.message());
}

std::optional<render::RgbaImage> PromoFileUtils::LoadPNG(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return render::DecodeFile(path);
}

engine::SpriteRef PromoFileUtils::SpriteFromTex2d(render::RgbaImage picture, std::string name) {
  return SpriteFromTex2d(render::SharedPicture::Adopt(std::move(picture)), std::move(name));
}

engine::SpriteRef PromoFileUtils::SpriteFromTex2d(render::SharedPicture picture, std::string name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = std::move(name);
  // The size is copied out before the picture is moved into the texture below. At 40 pixels a
  // unit, a picture 400 pixels wide makes a sprite 10 units wide.
  sprite->width = picture.width;
  sprite->height = picture.height;
  sprite->pixelsPerUnit = kPixelsPerUnit;
  sprite->texture = render::MakeTextureData(std::move(picture));
  return sprite;
}

engine::SpriteRef PromoFileUtils::GetSprite(size_t index) const {
  std::optional<render::RgbaImage> picture = LoadPNG(GetImagePath(index));
  if (!picture) return nullptr;
  return SpriteFromTex2d(std::move(*picture), GetImagePath(index).filename().string());
}

void PromoFileUtils::RemoveLeftoverTemporaries() const {
  if (!base_.empty()) device::RemoveInterruptedWrites(base_);
}

}  // namespace promo
