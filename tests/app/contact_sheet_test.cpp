// The contact sheet takes each play's own photo from the album: looks of earlier runs stay out,
// a design played twice takes two looks, a play that kept none gets an empty cell.
#include "app/contact_sheet.h"

#include <gtest/gtest.h>

#include "photo/look_album.h"
#include "support/temp_dir.h"

namespace {

render::RgbaImage Plain(uint8_t red) {
  render::RgbaImage image;
  image.width = 64;
  image.height = 36;
  image.pixels.assign(static_cast<size_t>(image.width * image.height) * 4, 255);
  for (size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = red;
  return image;
}

TEST(ContactSheet, EachPlayTakesItsOwnLookOfThisRun) {
  test_support::TempDir dir;
  photo::LookAlbum album(dir.path());
  ASSERT_TRUE(album.Add(Plain(10), 5, 1, 100));  // an earlier run's
  const int before = app::ContactSheet::LastLookId(dir.path());
  ASSERT_TRUE(album.Add(Plain(20), 5, 2, 200));
  ASSERT_TRUE(album.Add(Plain(30), 7, 2, 300));
  ASSERT_TRUE(album.Add(Plain(40), 5, 3, 400));

  const std::vector<app::SheetCell> cells =
      app::ContactSheet::Cells({5, 7, 5, 9}, dir.path(), GAME_SOURCE_DATA_DIR, before);
  ASSERT_EQ(cells.size(), 4u);
  const uint8_t reds[] = {20, 30, 40};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(cells[i].look.empty());
    EXPECT_EQ(cells[i].look.At(0, 0).r, reds[i]);
    EXPECT_FALSE(cells[i].card.empty()) << "the design's card from the menu";
  }
  EXPECT_TRUE(cells[3].look.empty()) << "design 9 was never photographed";

  // Five cells a row: four cells make one row, and the empty one is drawn grey, not skipped.
  const render::RgbaImage sheet = app::ContactSheet::Compose(cells);
  EXPECT_GT(sheet.width, 4 * app::ContactSheet::kLookWidth);
  EXPECT_LT(sheet.height, 2 * app::ContactSheet::kLookHeight);
  const render::RgbaImage::Pixel grey = sheet.At(sheet.width - app::ContactSheet::kLookWidth / 2 - 20, 60);
  EXPECT_EQ(grey.r, grey.g + 4) << "the empty cell's grey";
}

}  // namespace
