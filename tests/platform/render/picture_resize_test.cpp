// Pictures resized to the size the window shows them: against a plain double-precision
// working of what each target pixel is, and the promises the drawing relies on (a picture at
// its own size is untouched, a flat colour stays exactly itself, see-through pixels lend no
// colour to their neighbours).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/render/sdl/picture_loader.h"

namespace {

using render::sdl::PictureTarget;
using render::sdl::ResizePicture;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> bgra;
  [[nodiscard]] PictureTarget Target() { return {bgra.data(), width * 4, width, height}; }
  [[nodiscard]] const uint8_t* At(int x, int y) const {
    return &bgra[(static_cast<size_t>(y) * width + x) * 4];
  }
};

Picture Blank(int w, int h) { return {w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)}; }

// Random colours; a third of the pixels fully see-through, a third partly, the rest opaque.
Picture Noise(int w, int h, unsigned seed) {
  Picture p = Blank(w, h);
  std::mt19937 random(seed);
  for (size_t i = 0; i < p.bgra.size(); i += 4) {
    for (int k = 0; k < 3; ++k) p.bgra[i + k] = static_cast<uint8_t>(random() & 0xFF);
    const unsigned kind = random() % 3;
    p.bgra[i + 3] = kind == 0 ? 0 : kind == 1 ? static_cast<uint8_t>(1 + random() % 254) : 255;
  }
  return p;
}

// The shares source pixels have in target pixel `i` along one side: those it covers when
// shrinking, the two nearest its centre (clamped to the picture) when growing.
std::vector<std::pair<int, double>> Shares(int from, int to, int i) {
  std::vector<std::pair<int, double>> out;
  const double step = static_cast<double>(from) / to;
  if (to > from) {
    const double centre = std::clamp((i + 0.5) * step - 0.5, 0.0, from - 1.0);
    const int left = static_cast<int>(centre);
    out.emplace_back(left, 1.0 - (centre - left));
    if (left + 1 < from) out.emplace_back(left + 1, centre - left);
    return out;
  }
  for (int s = 0; s < from; ++s) {
    const double covered = std::min(s + 1.0, (i + 1) * step) - std::max<double>(s, i * step);
    if (covered > 0) out.emplace_back(s, covered / step);
  }
  return out;
}

// What target pixel (x, y) is, in doubles: B, G, R straight and A, all 0..255.
std::array<double, 4> Expected(const Picture& from, int toW, int toH, int x, int y) {
  double sum[4] = {0, 0, 0, 0};
  for (const auto& [sy, wy] : Shares(from.height, toH, y))
    for (const auto& [sx, wx] : Shares(from.width, toW, x)) {
      const uint8_t* p = from.At(sx, sy);
      const double a = p[3] * wx * wy;
      for (int k = 0; k < 3; ++k) sum[k] += a * p[k];
      sum[3] += a;
    }
  if (sum[3] == 0) return {0, 0, 0, 0};
  return {sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3]};
}

struct ResizeCase {
  int fromW, fromH, toW, toH;
};

std::string Name(const ResizeCase& c) {
  return std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " + std::to_string(c.toW) +
         "x" + std::to_string(c.toH);
}

// Every target pixel within one level of the exact working: its alpha always, its colour
// wherever it shows enough to be seen (the colour of a nearly see-through pixel is a ratio of
// two tiny sums, and invisible).
TEST(PictureResize, EveryPixelIsWithinALevelOfTheExactBlend) {
  const ResizeCase cases[] = {
      {30, 18, 20, 12},  // the design's size to a 1280x720 window: two of every three
      {7, 5, 3, 2},      // shrunk by factors that are not whole
      {10, 10, 4, 7},    // shrunk more one way than the other
      {4, 4, 7, 8},      // grown (a background of half the design's size, drawn doubled)
      {5, 6, 9, 3},      // grown across, shrunk down
      {1, 1, 2, 2},      // one pixel grown
      {9, 1, 2, 1},      // one pixel high
      {1, 9, 1, 4},      // one pixel wide
      {5, 5, 1, 1},      // all to one pixel
      {2, 3, 1, 2},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(Name(c));
    Picture from = Noise(c.fromW, c.fromH, static_cast<unsigned>(c.fromW * 31 + c.toH));
    Picture to = Blank(c.toW, c.toH);
    ResizePicture(from.Target(), to.Target());
    int wrong = 0;
    for (int y = 0; y < c.toH; ++y)
      for (int x = 0; x < c.toW; ++x) {
        const std::array<double, 4> want = Expected(from, c.toW, c.toH, x, y);
        const uint8_t* got = to.At(x, y);
        const bool alphaOff = std::fabs(got[3] - want[3]) > 1.0;
        bool colourOff = false;
        for (int k = 0; k < 3; ++k) colourOff |= want[3] >= 16 && std::fabs(got[k] - want[k]) > 1.0;
        if ((alphaOff || colourOff) && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": got " << int(got[0]) << " "
                        << int(got[1]) << " " << int(got[2]) << " " << int(got[3]) << ", want "
                        << want[0] << " " << want[1] << " " << want[2] << " " << want[3];
      }
    EXPECT_EQ(wrong, 0);
  }
}

// At its own size a picture comes out as it went in, to the bit, see-through pixels' colour
// apart (their colour carries nothing: it comes out 0); and a flat colour, opaque or not,
// stays exactly that colour at every size.
TEST(PictureResize, OwnSizeIsUntouchedAndAFlatColourStaysExact) {
  Picture from = Noise(6, 5, 7);
  Picture same = Blank(6, 5);
  ResizePicture(from.Target(), same.Target());
  for (size_t i = 0; i < from.bgra.size(); i += 4) {
    SCOPED_TRACE(i / 4);
    EXPECT_EQ(same.bgra[i + 3], from.bgra[i + 3]);
    if (from.bgra[i + 3] == 0) continue;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(same.bgra[i + k], from.bgra[i + k]);
  }
  const ResizeCase sizes[] = {{6, 6, 4, 4}, {6, 6, 11, 5}, {1, 1, 2, 2}, {9, 4, 2, 1}};
  for (const uint8_t alpha : {uint8_t{255}, uint8_t{128}, uint8_t{3}})
    for (const ResizeCase& c : sizes) {
      SCOPED_TRACE(Name(c) + " at alpha " + std::to_string(alpha));
      Picture flat = Blank(c.fromW, c.fromH);
      for (size_t i = 0; i < flat.bgra.size(); i += 4) {
        flat.bgra[i] = 12;
        flat.bgra[i + 1] = 200;
        flat.bgra[i + 2] = 255;
        flat.bgra[i + 3] = alpha;
      }
      Picture to = Blank(c.toW, c.toH);
      ResizePicture(flat.Target(), to.Target());
      for (size_t i = 0; i < to.bgra.size(); i += 4)
        ASSERT_EQ((std::array<int, 4>{to.bgra[i], to.bgra[i + 1], to.bgra[i + 2], to.bgra[i + 3]}),
                  (std::array<int, 4>{12, 200, 255, alpha}))
            << "pixel " << i / 4;
    }
}

// A sprite's soft edge against its see-through margin: the margin's colour (here green, as
// a painting program may leave it) never shows along the edge, and the edge fades in alpha
// only; a wholly see-through picture stays wholly see-through.
TEST(PictureResize, SeeThroughPixelsLendNoColour) {
  for (const ResizeCase& c : {ResizeCase{9, 6, 6, 4}, ResizeCase{9, 6, 14, 10}, ResizeCase{9, 6, 2, 1}}) {
    SCOPED_TRACE(Name(c));
    Picture from = Blank(c.fromW, c.fromH);
    for (int y = 0; y < c.fromH; ++y)
      for (int x = 0; x < c.fromW; ++x) {
        uint8_t* p = &from.bgra[(static_cast<size_t>(y) * c.fromW + x) * 4];
        const bool inside = x < c.fromW / 2;
        p[0] = 0;
        p[1] = inside ? 0 : 255;
        p[2] = inside ? 255 : 0;
        p[3] = inside ? 255 : 0;
      }
    Picture to = Blank(c.toW, c.toH);
    ResizePicture(from.Target(), to.Target());
    bool faded = false;
    for (size_t i = 0; i < to.bgra.size(); i += 4) {
      if (to.bgra[i + 3] == 0) continue;
      faded |= to.bgra[i + 3] < 255;
      EXPECT_EQ((std::array<int, 3>{to.bgra[i], to.bgra[i + 1], to.bgra[i + 2]}),
                (std::array<int, 3>{0, 0, 255}))
          << "pixel " << i / 4 << " at alpha " << int(to.bgra[i + 3]);
    }
    if (c.toW > 2) {
      EXPECT_TRUE(faded) << "the edge blends into the margin";
    }

    Picture clear = Blank(c.fromW, c.fromH);
    for (size_t i = 0; i < clear.bgra.size(); i += 4) clear.bgra[i + 1] = 255;
    std::fill(to.bgra.begin(), to.bgra.end(), uint8_t{77});
    ResizePicture(clear.Target(), to.Target());
    EXPECT_TRUE(std::all_of(to.bgra.begin(), to.bgra.end(), [](uint8_t v) { return v == 0; }));
  }
}

}  // namespace
