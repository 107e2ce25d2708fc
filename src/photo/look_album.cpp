/*
 * Keeps finished looks as shrunken PNG pictures beside a JSON index in one folder, and hands them
 * out in pages. The constructor reads the index once; from then on the list in memory is what the
 * other methods work on. It runs from the highest id down, and both the next id and the pages rest
 * on that order. Adding a look writes the picture, then the index, and takes the new list over
 * only when both writes succeeded.
 */
#include "photo/look_album.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/device/safe_file.h"
#include "platform/device/untrusted_json.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"

namespace photo {
namespace {

// The index lists a few hundred small entries; anything far bigger is not ours.
constexpr device::JsonLimits kIndexLimits{.maxBytes = 4 * 1024 * 1024, .maxDepth = 4};

// The name follows from the id alone, so the index stores no path: id 7 means look_7.png both on
// writing and on loading.
std::string PictureName(int id) { return "look_" + std::to_string(id) + ".png"; }

}  // namespace

LookAlbum::LookAlbum(std::filesystem::path dataDir) : folder_(std::move(dataDir) / kFolder) { Load(); }

void LookAlbum::Load() {
  const std::filesystem::path index = folder_ / kIndexFile;
  const device::JsonObjectFile read = device::ReadUntrustedJsonObjectFile(index, kIndexLimits);
  if (read.status == device::JsonObjectFile::Status::Missing) return;
  // The tests must stay in this order: the object is touched only once the status is Read, and
  // "looks" only after contains() has found it.
  if (read.status != device::JsonObjectFile::Status::Read || !read.object->contains("looks") ||
      !(*read.object)["looks"].is_array()) {
    const std::filesystem::path aside = folder_ / (std::string(kIndexFile) + ".broken");
    std::error_code error;
    // Moved away because the next successful Add writes a new index under the same name.
    std::filesystem::rename(index, aside, error);
    game_log::Errorf("look album: {} cannot be read ({}); it is kept as {} and the album starts empty",
                     index.string(), read.error.empty() ? "no list of looks" : read.error, aside.string());
    return;
  }
  for (const nlohmann::json& entry : (*read.object)["looks"]) {
    if (!entry.is_object()) continue;
    // A missing or unusable number becomes 0, which the check below turns away, so ids, designs
    // and characters in the list are at least 1.
    const int id = entry.contains("id") ? device::ReadJsonInt32(entry["id"]).value_or(0) : 0;
    const int design = entry.contains("design") ? device::ReadJsonInt32(entry["design"]).value_or(0) : 0;
    const int character = entry.contains("character") ? device::ReadJsonInt32(entry["character"]).value_or(0) : 0;
    if (id <= 0 || design <= 0 || character <= 0) {
      game_log::Warnf("look album: an entry of {} is malformed and is skipped", index.string());
      continue;
    }
    SavedLook look{id, design, character, 0, folder_ / PictureName(id)};
    if (entry.contains("time") && entry["time"].is_number_integer()) look.time = entry["time"].get<int64_t>();
    std::error_code error;
    // With an error_code a failed query gives false instead of throwing, so the entry is dropped.
    // The index file itself changes only at the next successful Add.
    if (!std::filesystem::is_regular_file(look.picture, error)) {
      game_log::Warnf("look album: {} is gone; its entry is dropped", look.picture.string());
      continue;
    }
    looks_.push_back(std::move(look));
  }
  // Add takes front().id as the highest id, so the order is restored here whatever the file holds:
  // 3, 9, 5 becomes 9, 5, 3.
  std::stable_sort(looks_.begin(), looks_.end(), [](const SavedLook& a, const SavedLook& b) { return a.id > b.id; });
}

// Takes the list as a parameter so that Add can write the coming state before looks_ changes.
bool LookAlbum::SaveIndex(const std::vector<SavedLook>& looks) const {
  nlohmann::json list = nlohmann::json::array();
  for (const SavedLook& look : looks)
    list.push_back({{"id", look.id}, {"design", look.design}, {"character", look.character}, {"time", look.time}});
  const std::string text = nlohmann::json{{"looks", list}}.dump(1);
  return device::WriteFileReplacing(folder_ / kIndexFile,
                                    std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool LookAlbum::Add(const render::RgbaImage& screen, int design, int character, int64_t time) {
  if (screen.empty()) {
    game_log::Error("look album: no picture to keep");
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    game_log::Errorf("look album: cannot make {} ({}); the look is not kept", folder_.string(), error.message());
    return false;
  }
  // One above the newest: after 9, 5, 3 comes 10, and gaps are not filled.
  const int id = looks_.empty() ? 1 : looks_.front().id + 1;
  const std::vector<uint8_t> png = render::EncodePng(Shrink(screen, kPictureWidth, kPictureHeight));
  SavedLook look{id, design, character, time, folder_ / PictureName(id)};
  // The picture goes before the index, since Load drops an entry whose picture is absent.
  if (png.empty() || !device::WriteFileReplacing(look.picture, png)) {
    game_log::Errorf("look album: the picture of look {} was not written; the album is unchanged", id);
    return false;
  }
  // Built as a copy, so looks_ stays as it was if the index cannot be written.
  std::vector<SavedLook> next = looks_;
  next.insert(next.begin(), look);
  if (!SaveIndex(next)) {
    std::filesystem::remove(look.picture, error);
    game_log::Errorf("look album: the index was not written; look {} is not kept", id);
    return false;
  }
  looks_ = std::move(next);
  game_log::Infof("look album: kept look {} (design {}, girl {})", id, design, character);
  return true;
}

int LookAlbum::PageCount() const {
  // Rounds up: 13 looks give (13 + 5) / 6 = 3 pages, and an empty album gives 0.
  return static_cast<int>((looks_.size() + kPageSize - 1) / kPageSize);
}

std::vector<SavedLook> LookAlbum::Page(int page) const {
  // Checked before the cast, which would turn a negative page into a huge index. With 13 looks,
  // page 2 starts at 12 and ends at min(13, 18) = 13, so it holds one look.
  if (page < 0) return {};
  const size_t first = static_cast<size_t>(page) * kPageSize;
  if (first >= looks_.size()) return {};
  const size_t last = std::min(looks_.size(), first + kPageSize);
  return {looks_.begin() + static_cast<std::ptrdiff_t>(first), looks_.begin() + static_cast<std::ptrdiff_t>(last)};
}

render::RgbaImage LookAlbum::Shrink(const render::RgbaImage& screen, int width, int height) {
  if (screen.empty() || width <= 0 || height <= 0) return {};
  // The smaller ratio makes both sides fit, and 1.0 prevents enlarging: 1280x960 into 640x360
  // gives min(1, 0.5, 0.375), so 480x360.
  const double scale = std::min({1.0, static_cast<double>(width) / screen.width, static_cast<double>(height) / screen.height});
  render::RgbaImage out;
  out.width = std::max(1, static_cast<int>(screen.width * scale));
  out.height = std::max(1, static_cast<int>(screen.height * scale));
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    // Neighbouring boxes meet without gap or overlap: 5 source rows shrunk to 2 are split into
    // rows 0-1 and 2-4. The max keeps at least one row in a box, so the count below is not 0.
    const int y0 = y * screen.height / out.height;
    const int y1 = std::max(y0 + 1, (y + 1) * screen.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = x * screen.width / out.width;
      const int x1 = std::max(x0 + 1, (x + 1) * screen.width / out.width);
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const uint8_t* row = screen.pixels.data() + (static_cast<size_t>(sy) * screen.width + x0) * 4;
        for (int sx = x0; sx < x1; ++sx, row += 4)
          for (int c = 0; c < 4; ++c) sum[c] += row[c];
      }
      const uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
      uint8_t* dst = out.pixels.data() + (static_cast<size_t>(y) * out.width + x) * 4;
      for (int c = 0; c < 4; ++c) dst[c] = static_cast<uint8_t>(sum[c] / count);
    }
  }
  return out;
}

}  // namespace photo
