// Buttons, tabs and boards drawn as whole rounded shapes: no shape reaches the picture's edge,
// where it would show cut flat (a button without its rounded bottom, a star without its point).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/png_reader.h"
#include "shipped_scenes.h"

namespace {

class RoundPictureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundPictureTest, NothingOfTheShapeTouchesTheEdge) {
  const std::filesystem::path file = app_test::kDataDir / "sprites" / (std::string(GetParam()) + ".png");
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  render::RgbaImage picture;
  std::string error;
  ASSERT_TRUE(render::ReadPng(bytes, picture, error)) << error;
  // Smoothing may leave a faint trace on the edge; anything a child sees is the shape itself.
  constexpr uint8_t kSeen = 16;
  const auto seen = [&](int x, int y) { return picture.At(x, y).a >= kSeen; };
  for (int x = 0; x < picture.width; ++x) {
    EXPECT_FALSE(seen(x, 0)) << "top, column " << x;
    EXPECT_FALSE(seen(x, picture.height - 1)) << "bottom, column " << x;
    if (seen(x, 0) || seen(x, picture.height - 1)) return;
  }
  for (int y = 0; y < picture.height; ++y) {
    EXPECT_FALSE(seen(0, y)) << "left, row " << y;
    EXPECT_FALSE(seen(picture.width - 1, y)) << "right, row " << y;
    if (seen(0, y) || seen(picture.width - 1, y)) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, RoundPictureTest,
                         ::testing::Values("ui/next", "ui/home", "ui/yes", "ui/no", "ui/tick", "spa/turn",
                                           "braid/hair_tab", "braid/braid_tab", "dressup/reward_board"),
                         [](const auto& p) {
                           std::string name = p.param;
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

}  // namespace
