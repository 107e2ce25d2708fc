#pragma once
// What the frontend tests share: a headless frontend on a test world, a camera, canvases and
// flat pictures, and the captured frame's pixels at design points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/frontend.h"
#include "platform/render/texture_data.h"
#include "platform/testing/test_world.h"

namespace render_test {

using engine::Color;
using engine::GameObject;
using Pixel = render::RgbaImage::Pixel;

constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

inline render::RgbaImage Solid(int w, int h, Color c) {
  const auto v = render::Rgba8::From(c);
  render::RgbaImage img{w, h, {}};
  for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {v.r, v.g, v.b, v.a});
  return img;
}

/// Left half red, right half green: shows which way a picture is turned or mirrored.
inline render::RgbaImage Halves(int w, int h) {
  render::RgbaImage img = Solid(w, h, kRed);
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x) {
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = 0;
      p[1] = 255;
    }
  return img;
}

inline bool Is(Pixel p, Color c) {
  const auto v = render::Rgba8::From(c);
  return std::abs(p.r - v.r) < 40 && std::abs(p.g - v.g) < 40 && std::abs(p.b - v.b) < 40;
}

inline std::string Describe(Pixel p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// A headless frontend on a test world; frames are drawn when a capture reads them unless
// opened to draw every frame.
class FrontendTest : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  std::unique_ptr<render::Frontend> frontend;
  render::RgbaImage shot;
  size_t textureBudget = size_t{24} << 20;  // what Open gives the screen

  void Open(int w = 480, int h = 270, bool audio = false, bool drawEveryFrame = false) {
    render::FrontendOptions options;
    options.headless = true;
    options.drawEveryFrame = drawEveryFrame;
    options.width = w;
    options.height = h;
    options.audio = audio;
    options.textureBudgetBytes = textureBudget;
    frontend = render::CreateFrontend(tw.world(), options);
    ASSERT_TRUE(frontend);
  }

  [[nodiscard]] render::Screen& screen() { return frontend->screen(); }

  GameObject& MakeCamera(Color background = kBlue) {
    GameObject& cam = tw.MakeObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().backgroundColor = background;
    return cam;
  }

  GameObject& MakeCanvas(int sortingOrder = 0) {
    GameObject& canvas = tw.MakeObject("Canvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return canvas;
  }

  engine::SpriteRef Flat(const std::string& name, Color c, int w = 100, int h = 100) {
    return tw.world().resources().MakeSprite(name, w, h, render::MakeTextureData(Solid(w, h, c)));
  }

  engine::Image& MakeImage(GameObject& parent, engine::Vec2 at, engine::Vec2 size, Color c) {
    GameObject& o = tw.MakeObject("Image", &parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.transform().rectSize = size;
    auto& image = o.AddComponent<engine::Image>();
    image.color = c;
    return image;
  }

  void Frame() {
    tw.Tick();
    shot = screen().CaptureScreen();
  }

  /// The captured pixel at a design point (x right, y down from the top, like the picture).
  Pixel At(float x, float y) const {
    return shot.At(static_cast<int>(x * static_cast<float>(shot.width) / 1920.0f),
                   static_cast<int>(y * static_cast<float>(shot.height) / 1080.0f));
  }
};

}  // namespace render_test
