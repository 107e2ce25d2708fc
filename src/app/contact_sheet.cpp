/*
 * Builds one picture that shows a run's plays side by side, each cell with the saved look, the
 * design's card and its number. LastLookId gives a marker that separates older looks from those of
 * the run. Cells matches the newer looks to the designs played and loads the images, Compose draws
 * them into a grid, and Write encodes the result and saves it. A missing image leaves a gap in its
 * cell instead of stopping the sheet.
 */
#include "app/contact_sheet.h"

#include <algorithm>
#include <array>
#include <string>

#include "photo/look_album.h"
#include "platform/device/safe_file.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"

namespace app {
namespace {

constexpr int kMargin = 20;
// Below each look: the band the card reaches into and the number stands in.
constexpr int kBand = 64;
// Taller than kBand on purpose of layout: 112 against 64 pixels, so the card covers the lowest 48
// pixels of the look.
constexpr int kCard = 112;
constexpr int kCellWidth = ContactSheet::kLookWidth;
constexpr int kCellHeight = ContactSheet::kLookHeight + kBand;

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kBackground{255, 228, 240};
constexpr Rgb kFrame{255, 255, 255};
constexpr Rgb kNoLook{200, 196, 204};
constexpr Rgb kInk{122, 62, 140};

// Digits 3 wide and 5 high, a row a string: enough to number the cells without a font file.
// clang-format off
constexpr std::array<std::array<const char*, 5>, 10> kDigits = {{
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
}};
// clang-format on
constexpr int kDot = 8;

// Does no bounds check, so callers clip first, as Fill and Blit do. Pixels are four bytes each,
// row after row.
uint8_t* PixelAt(render::RgbaImage& image, int x, int y) {
  const size_t i =
      static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x);
  return &image.pixels[i * 4];
}

void Fill(render::RgbaImage& to, int x0, int y0, int w, int h, Rgb c) {
  // The rectangle is clipped to the image, so one that hangs over an edge is cut, and one wholly
  // outside draws nothing.
  for (int y = std::max(0, y0); y < std::min(to.height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(to.width, x0 + w); ++x) {
      uint8_t* p = PixelAt(to, x, y);
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
}

// `from` over `to` at (x0, y0), blended by its alpha (the card's rounded corners).
void Blit(render::RgbaImage& to, const render::RgbaImage& from, int x0, int y0) {
  for (int y = 0; y < from.height; ++y)
    for (int x = 0; x < from.width; ++x) {
      const int tx = x0 + x, ty = y0 + y;
      if (tx < 0 || ty < 0 || tx >= to.width || ty >= to.height) continue;
      const render::RgbaImage::Pixel s = from.At(x, y);
      uint8_t* p = PixelAt(to, tx, ty);
      // Widened to int so the products don't overflow a byte. With alpha 128, white over black
      // gives 255 * 128 / 255 = 128. The target ends up opaque whatever the source's alpha.
      const int a = s.a;
      p[0] = static_cast<uint8_t>((s.r * a + p[0] * (255 - a)) / 255);
      p[1] = static_cast<uint8_t>((s.g * a + p[1] * (255 - a)) / 255);
      p[2] = static_cast<uint8_t>((s.b * a + p[2] * (255 - a)) / 255);
      p[3] = 255;
    }
}

// Each character indexes kDigits directly, so the number must not be negative. A digit takes 4 *
// kDot = 32 pixels, three dots and a gap of one: for 13 the 3 starts 32 pixels right of the 1.
void Number(render::RgbaImage& to, int number, int x0, int y0) {
  const std::string text = std::to_string(number);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = kDigits[static_cast<size_t>(text[i] - '0')];
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (glyph[static_cast<size_t>(row)][col] == '#')
          Fill(to, x0 + static_cast<int>(i) * 4 * kDot + col * kDot, y0 + row * kDot, kDot, kDot,
               kInk);
  }
}

}  // namespace

int ContactSheet::LastLookId(const std::filesystem::path& dataDir) {
  const photo::LookAlbum album(dataDir);
  // An empty album gives 0, and as afterLookId in Cells that lets through every look with a
  // positive id.
  return album.looks().empty() ? 0 : album.looks().front().id;  // newest first
}

std::vector<SheetCell> ContactSheet::Cells(const std::vector<int>& designs,
                                           const std::filesystem::path& dataDir,
                                           const std::filesystem::path& assetsDir,
                                           int afterLookId) {
  const photo::LookAlbum album(dataDir);
  // Oldest first, as the plays came.
  std::vector<photo::SavedLook> looks;
  // The album lists the newest first, so inserting each at the front reverses the order.
  for (const photo::SavedLook& look : album.looks())
    if (look.id > afterLookId) looks.insert(looks.begin(), look);
  // Marks looks already given to a cell, so a design played twice gets its first look in the first
  // cell and its second in the next.
  std::vector<bool> taken(looks.size(), false);
  std::vector<SheetCell> cells;
  for (int design : designs) {
    SheetCell cell;
    cell.design = design;
    for (size_t i = 0; i < looks.size(); ++i) {
      if (taken[i] || looks[i].design != design) continue;
      // Marked before decoding: an unreadable picture still belongs to this play, and a later play
      // of the same design must not be given it.
      taken[i] = true;
      if (std::optional<render::RgbaImage> picture = render::DecodeFile(looks[i].picture))
        cell.look = photo::LookAlbum::Shrink(*picture, kLookWidth, kLookHeight);
      else
        game_log::Warnf("contact sheet: the look {} cannot be read; its cell stays empty",
                        looks[i].picture.string());
      // Leaves after the first match even if decoding failed, so each cell uses up at most one
      // look.
      break;
    }
    const std::filesystem::path card =
        assetsDir / "sprites" / "designs" / (std::to_string(design) + ".png");
    // Without a readable card the cell is kept, and Compose leaves the card out.
    if (std::optional<render::RgbaImage> picture = render::DecodeFile(card))
      cell.card = photo::LookAlbum::Shrink(*picture, kCard, kCard);
    cells.push_back(std::move(cell));
  }
  return cells;
}

render::RgbaImage ContactSheet::Compose(const std::vector<SheetCell>& cells) {
  render::RgbaImage sheet;
  if (cells.empty()) return sheet;
  const int columns = std::min<int>(kColumns, static_cast<int>(cells.size()));
  // Rounds up, so one cell more than kColumns starts a second row. The sizes below count a margin
  // before the first cell and one after each cell.
  const int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
  sheet.width = kMargin + columns * (kCellWidth + kMargin);
  sheet.height = kMargin + rows * (kCellHeight + kMargin);
  sheet.pixels.resize(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4);
  Fill(sheet, 0, 0, sheet.width, sheet.height, kBackground);
  for (size_t i = 0; i < cells.size(); ++i) {
    const SheetCell& cell = cells[i];
    const int x = kMargin + static_cast<int>(i % kColumns) * (kCellWidth + kMargin);
    const int y = kMargin + static_cast<int>(i / kColumns) * (kCellHeight + kMargin);
    Fill(sheet, x - 4, y - 4, kLookWidth + 8, kLookHeight + 8, kFrame);
    if (cell.look.empty()) {
      Fill(sheet, x, y, kLookWidth, kLookHeight, kNoLook);
    } else {
      // Centred, should a look not have the screen's shape.
      Blit(sheet, cell.look, x + (kLookWidth - cell.look.width) / 2,
           y + (kLookHeight - cell.look.height) / 2);
    }
    // Puts the card's lower edge at the bottom of the band. It must be drawn after the look, since
    // its top 48 pixels lie over it.
    const int cardY = y + kLookHeight + kBand - kCard;
    if (!cell.card.empty()) Blit(sheet, cell.card, x + 8, cardY);
    // The digits are 5 * 8 = 40 pixels high, so they start (64 - 40) / 2 + 4 = 16 pixels below the
    // look, clear of the card by 16 pixels on the left.
    Number(sheet, cell.design, x + 8 + kCard + 16, y + kLookHeight + (kBand - 5 * kDot) / 2 + 4);
  }
  return sheet;
}

std::optional<std::filesystem::path> ContactSheet::Write(const std::filesystem::path& file,
                                                         const std::vector<SheetCell>& cells) {
  if (cells.empty()) {
    game_log::Info("contact sheet: no play was begun; no sheet");
    return std::nullopt;
  }
  const std::vector<uint8_t> png = render::EncodePng(Compose(cells));
  // An empty encoding counts as a failure and is tested first, so an existing sheet isn't replaced
  // by an empty file.
  if (png.empty() || !device::WriteFileReplacing(file, png)) {
    game_log::Errorf("contact sheet: {} could not be written", file.string());
    return std::nullopt;
  }
  // Cells without a look are still on the sheet; the log tells them apart, so 7 plays with 2
  // missing looks read as 5 of 7.
  const auto missing =
      std::count_if(cells.begin(), cells.end(), [](const SheetCell& c) { return c.look.empty(); });
  game_log::Infof("contact sheet: {} look(s) of {} play(s) in {}",
                  static_cast<long>(cells.size()) - missing, cells.size(), file.string());
  return file;
}

}  // namespace app
