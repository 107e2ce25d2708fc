#pragma once
// The album of saved looks: every photo of a finished look is kept in the player's data folder
// with the design and the girl it shows, so the design menu can show what she made. It needs
// no permission and no network.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/rgba_image.h"

namespace photo {

struct SavedLook {
  int id = 0;
  int design = 0;
  int character = 0;
  /// Seconds since 1970 (UTC) when it was kept.
  int64_t time = 0;
  std::filesystem::path picture;
};

class LookAlbum {
 public:
  /// The album folder's name inside the data folder, and its index file.
  static constexpr const char* kFolder = "Looks";
  static constexpr const char* kIndexFile = "looks.json";
  /// Size of the kept picture: big enough for the album page, small enough to keep hundreds.
  static constexpr int kPictureWidth = 640;
  static constexpr int kPictureHeight = 360;
  /// Looks shown on one page of the album.
  static constexpr int kPageSize = 6;

  /// Reads the album of `dataDir` (a missing one is empty; a broken index is set aside as
  /// looks.json.broken and logged, and the album starts empty). Entries whose picture is gone
  /// are dropped with a log line.
  explicit LookAlbum(std::filesystem::path dataDir);

  /// Keeps a small copy of `screen` with its design and girl; false (logged, album unchanged)
  /// when the picture or the index could not be written.
  bool Add(const render::RgbaImage& screen, int design, int character, int64_t time);

  /// Newest first.
  [[nodiscard]] const std::vector<SavedLook>& looks() const { return looks_; }
  [[nodiscard]] int PageCount() const;
  /// The looks of page `page` (0 is the newest), empty beyond the last page.
  [[nodiscard]] std::vector<SavedLook> Page(int page) const;
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

  /// `screen` scaled down to fit `width` x `height` (box filter; the aspect is kept).
  [[nodiscard]] static render::RgbaImage Shrink(const render::RgbaImage& screen, int width, int height);

 private:
  std::filesystem::path folder_;
  std::vector<SavedLook> looks_;  // newest first
  void Load();
  [[nodiscard]] bool SaveIndex(const std::vector<SavedLook>& looks) const;
};

}  // namespace photo
