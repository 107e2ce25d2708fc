#pragma once
// The run's contact sheet: every play's finished look side by side, one cell per play in the
// order played, each the photo the dress-up kept in the album of saved looks, labelled with
// the design's card from the menu and its number. `--screenshots` writes it at the end of a
// bot's run, beside the scene pictures.
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/render/rgba_image.h"

namespace app {

struct SheetCell {
  int design = 0;
  /// The finished look; empty: the play kept no photo (the cell says so in grey).
  render::RgbaImage look;
  /// The design's card; empty: none found.
  render::RgbaImage card;
};

class ContactSheet {
 public:
  static constexpr const char* kFileName = "contact_sheet.png";
  static constexpr int kColumns = 5;
  /// A look's place in its cell.
  static constexpr int kLookWidth = 384;
  static constexpr int kLookHeight = 216;

  /// The highest id of a look kept in the album of `dataDir` before the run (0: none), so the
  /// sheet shows only this run's looks.
  [[nodiscard]] static int LastLookId(const std::filesystem::path& dataDir);

  /// The cells of `designs` (the plays in order): each takes the first look of its design kept
  /// after `afterLookId` that no earlier cell took, and the card "designs/<n>" of `assetsDir`.
  [[nodiscard]] static std::vector<SheetCell> Cells(const std::vector<int>& designs,
                                                    const std::filesystem::path& dataDir,
                                                    const std::filesystem::path& assetsDir,
                                                    int afterLookId);

  /// The sheet: kColumns cells a row, each the look with the card over its lower left corner
  /// and the design's number beside the card.
  [[nodiscard]] static render::RgbaImage Compose(const std::vector<SheetCell>& cells);

  /// Composes and writes `file` (replacing it whole); the path, or none (logged) when there was
  /// nothing to show or it could not be written.
  static std::optional<std::filesystem::path> Write(const std::filesystem::path& file,
                                                    const std::vector<SheetCell>& cells);
};

}  // namespace app
