// The animated-picture decoder: whole frames with their delays, and the refusals that keep a
// hostile download from taking the phone's memory.
#include "platform/render/gif_decoder.h"

#include <gtest/gtest.h>

#include "support/gif_writer.h"

namespace {

using test_support::GifSpec;
using test_support::MakeGif;

// A view, not a copy: the string must outlive the span. A temporary passed straight into a
// DecodeGif call lasts until that call's full expression ends, which is long enough.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Copies the pixels out, so the result stays usable after the frame is gone and two frames compare
// by content, not by address.
std::vector<uint8_t> PixelsOf(const render::GifFrame& f) {
  const auto bytes = f.picture.Bytes();
  return {bytes.begin(), bytes.end()};
}

TEST(GifDecoderTest, GivesEveryFrameWholeWithItsDelayAndTheLoopCount) {
  const std::string file = MakeGif({.width = 40, .height = 30, .frames = 4, .delayCentiseconds = 25, .loopCount = 3});
  ASSERT_FALSE(file.empty());
  std::string error;
  const auto anim = render::DecodeGif(Bytes(file), {}, &error);
  ASSERT_TRUE(anim.has_value()) << error;
  EXPECT_EQ(anim->width, 40);
  EXPECT_EQ(anim->height, 30);
  EXPECT_EQ(anim->loopCount, 3);
  ASSERT_EQ(anim->frames.size(), 4u);
  for (const auto& f : anim->frames) {
    EXPECT_FLOAT_EQ(f.delaySeconds, 0.25f);
    EXPECT_EQ(f.picture.width, 40);
    // The size is in bytes, four to a pixel: 40 * 30 * 4 = 4800.
    EXPECT_EQ(f.picture.size, 40u * 30u * 4u);
    // The last pixel of the last row, so a frame that stopped short of the corner would show here.
    EXPECT_EQ(f.picture.At(39, 29).a, 255);
  }
  EXPECT_NE(PixelsOf(anim->frames[0]), PixelsOf(anim->frames[1]));  // the square moved
}

TEST(GifDecoderTest, InterlacedFramesComeOutInRowOrder) {
  // 21 rows do not divide evenly among the four interlace passes, which carry 3, 3, 5 and 10 rows,
  // so a slip in any pass's start or step misplaces rows.
  const GifSpec plain{.width = 33, .height = 21, .frames = 2};
  GifSpec interlaced = plain;
  interlaced.interlace = true;
  const auto a = render::DecodeGif(Bytes(MakeGif(plain)));
  const auto b = render::DecodeGif(Bytes(MakeGif(interlaced)));
  ASSERT_TRUE(a && b);
  for (size_t i = 0; i < a->frames.size(); ++i) EXPECT_EQ(PixelsOf(a->frames[i]), PixelsOf(b->frames[i]));
}

TEST(GifDecoderTest, AFrameSmallerThanTheCanvasLeavesTheRestClear) {
  const auto anim = render::DecodeGif(Bytes(MakeGif({.width = 20, .height = 20, .frameWidth = 5, .frameHeight = 5, .frames = 1})));
  ASSERT_TRUE(anim.has_value());
  // (2, 2) lies inside the 5x5 frame and (10, 10) outside it, where the canvas must stay
  // transparent.
  EXPECT_EQ(anim->frames[0].picture.At(2, 2).a, 255);
  EXPECT_EQ(anim->frames[0].picture.At(10, 10).a, 0);
}

// The frames share one block of memory: each must still be a picture of its own, whole, apart
// from its neighbours and alive after the animation and the other frames are gone (the panel
// keeps the frames as sprites, the animation is let go at once).
TEST(GifDecoderTest, EachFrameStaysWholeAndItsOwnAfterTheAnimationIsGone) {
  // Whole frames, and small ones drawn over the frames before them.
  for (const GifSpec& spec : {GifSpec{.width = 64, .height = 48, .frames = 6},
                              GifSpec{.width = 64, .height = 48, .frameWidth = 9, .frameHeight = 7, .frames = 6}}) {
    SCOPED_TRACE(spec.frameWidth);
    const std::string file = MakeGif(spec);
    // Reference pixels come from a separate decode and are deep copies, so they do not depend on
    // the memory whose lifetime is tested below.
    std::vector<std::vector<uint8_t>> expected;
    {
      const auto fresh = render::DecodeGif(Bytes(file));
      ASSERT_TRUE(fresh && fresh->frames.size() == 6u);
      for (const auto& f : fresh->frames) expected.push_back(PixelsOf(f));
    }
    std::vector<render::GifFrame> kept;
    {
      auto anim = render::DecodeGif(Bytes(file));
      ASSERT_TRUE(anim.has_value());
      for (size_t i = 0; i < anim->frames.size(); ++i) {
        const auto& p = anim->frames[i].picture;
        for (size_t j = 0; j < i; ++j) {  // no frame's pixels reach into another's
          const auto& q = anim->frames[j].picture;
          // Two blocks are apart when one starts at or after the other's end; touching is allowed,
          // as neighbours in one shared block may do.
          EXPECT_TRUE(p.pixels.get() >= q.pixels.get() + q.size || q.pixels.get() >= p.pixels.get() + p.size)
              << "frames " << j << " and " << i << " overlap";
        }
      }
      // Copies two frames out of order, the later one first, so that erasing the front below drops
      // frame 4 while frame 1 must live on alone.
      kept = {anim->frames[4], anim->frames[1]};
    }  // the animation and frames 0, 2, 3 and 5 are gone
    EXPECT_EQ(PixelsOf(kept[0]), expected[4]);
    kept.erase(kept.begin());
    EXPECT_EQ(PixelsOf(kept[0]), expected[1]);
    // Without this, the checks above would also pass if every frame held the same picture.
    EXPECT_NE(expected[1], expected[4]);
  }
}

// `errorHas` needs to be only a part of the message, and empty `limits` mean the decoder's
// defaults.
struct RefusedCase {
  std::string name;
  std::string bytes;
  render::GifLimits limits;
  std::string errorHas;
};

// Half the file still has its header intact, so the refusal has to come from the missing frame
// data ("broken") and not from the signature check ("not a GIF").
std::string Truncated() {
  std::string f = MakeGif({.width = 64, .height = 64, .frames = 3});
  return f.substr(0, f.size() / 2);
}

class GifRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(GifRefusedTest, GivesNoneAndSaysWhy) {
  const RefusedCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(render::DecodeGif(Bytes(c.bytes), c.limits, &error).has_value());
  EXPECT_NE(error.find(c.errorHas), std::string::npos) << "error was: " << error;
}

// The frame and canvas cases use 1x1 frames, so the files stay small while what they claim is
// huge: a 60000x60000 canvas would take 14.4 GB at four bytes a pixel. In the memory case one
// 256x256 frame takes 262144 bytes, so the 1048576 byte cap holds four of the ten, although side
// and frame count are within their limits. The case names become test names, which is why they
// hold only letters.
INSTANTIATE_TEST_SUITE_P(
    Files, GifRefusedTest,
    ::testing::Values(
        RefusedCase{"Empty", "", {}, "not a GIF"},
        RefusedCase{"HtmlPage", "<html><body>404</body></html>", {}, "not a GIF"},
        RefusedCase{"PngBytes", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0'), {}, "not a GIF"},
        RefusedCase{"TruncatedHalfway", Truncated(), {}, "broken"},
        RefusedCase{"BombOfFrames", MakeGif({.width = 8, .height = 8, .frameWidth = 1, .frameHeight = 1, .frames = 2000}),
                    {}, "more than 300 frames"},
        RefusedCase{"HugeCanvas", MakeGif({.width = 60000, .height = 60000, .frameWidth = 1, .frameHeight = 1, .frames = 1}),
                    {}, "60000x60000 canvas"},
        RefusedCase{"FramesOverTheMemoryCap", MakeGif({.width = 256, .height = 256, .frames = 10}),
                    {.maxSide = 2048, .maxFrames = 300, .maxDecodedBytes = 1024 * 1024}, "more than 1048576 bytes"}),
    [](const auto& p) { return p.param.name; });

}  // namespace
