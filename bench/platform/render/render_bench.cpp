// Cost of drawing one frame headless (SDL's software renderer at 1280x720, what CI and the
// screenshots use) of a menu-like scene: a full-screen background, 40 pictures and 20 labels.
// The baseline is an empty frame through the same renderer (clearing and showing it), and
// that one is set against SDL clearing and presenting a bare window.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/render/frontend.h"
#include "platform/render/texture_data.h"
#include "platform/testing/test_world.h"
#include "support/figures.h"

namespace {

// The raw SDL window uses this size too, so both sides of that comparison clear the same number of
// pixels.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Fills rows top to bottom, four bytes a pixel: red grows with x, blue with y, and green is the
// fixed tint. Integer division keeps the ramps below 255: with w = 1920, x = 960 gives 127 and the
// last column gives 254.
render::RgbaImage Gradient(int w, int h, uint8_t tint) {
  render::RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / w);
      p[1] = tint;
      p[2] = static_cast<uint8_t>(y * 255 / h);
      p[3] = 255;
    }
  return img;
}

// The frontend is built on the world inside tw, so tw is declared first: members are destroyed in
// reverse order, and the frontend goes while its world still exists.
struct Frontend {
  testing_support::TestWorld tw;
  std::unique_ptr<render::Frontend> frontend;

  // The frontend pointer can end up null, so each benchmark tests it before use. The camera is
  // added here, which gives the empty frame one as well.
  Frontend() {
    game_log::SetConsoleEnabled(false);
    render::FrontendOptions options;
    options.headless = true;
    options.drawEveryFrame = true;  // the cost of drawing is what is measured
    options.width = kWidth;
    options.height = kHeight;
    options.audio = false;
    frontend = render::CreateFrontend(tw.world(), options);
    engine::GameObject& cam = tw.MakeObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
  }

  // Positions and sizes are laid out for a 1920x1080 canvas, not in pixels of the 1280x720 output.
  void BuildMenu() {
    engine::Resources& res = tw.world().resources();
    engine::GameObject& canvas = tw.MakeObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& bg = tw.MakeObject("Background", &canvas);
    bg.transform().rectSize = {1920, 1080};
    bg.AddComponent<engine::Image>().sprite =
        res.MakeSprite("bg", 1920, 1080, render::MakeTextureData(Gradient(1920, 1080, 90)));
    // Eight button pictures shared by forty buttons, as a menu's design cards share theirs.
    std::vector<engine::SpriteRef> cards;
    // The tint runs from 0 to 210 in steps of 30, so it fits a byte and each card picture differs.
    for (int i = 0; i < 8; ++i)
      cards.push_back(res.MakeSprite(
          "card" + std::to_string(i), 200, 200,
          render::MakeTextureData(Gradient(200, 200, static_cast<uint8_t>(i * 30)))));
    for (int i = 0; i < 40; ++i) {
      engine::GameObject& card = tw.MakeObject("Card" + std::to_string(i), &canvas);
      // Ten columns by four rows: x runs from -840 to 825 and y from -330 to 330. Card 23 is
      // column 3, row 2, at (-285, 110). A step of 185 leaves 15 units between cards 170 wide.
      card.transform().SetLocalPosition({-840.0f + static_cast<float>(i % 10) * 185,
                                         -330.0f + static_cast<float>(i / 10) * 220, 0});
      card.transform().rectSize = {170, 170};
      card.AddComponent<engine::Image>().sprite = cards[static_cast<size_t>(i % 8)];
    }
    for (int i = 0; i < 20; ++i) {
      engine::GameObject& label = tw.MakeObject("Label" + std::to_string(i), &canvas);
      // Five columns by four rows, filled downwards from y = 420 to 240. Label 7 is column 2, row
      // 1, at (0, 360).
      label.transform().SetLocalPosition(
          {-760.0f + static_cast<float>(i % 5) * 380, 420.0f - static_cast<float>(i / 5) * 60, 0});
      label.transform().rectSize = {360, 56};
      auto& text = label.AddComponent<engine::Text>();
      text.text = "Design " + std::to_string(i + 1);
      text.fontSize = 40;
      text.color = engine::Color::white();
    }
  }
};

void BM_MenuFrame(benchmark::State& state) {
  Frontend f;
  if (!f.frontend) return state.SkipWithError("no renderer");
  f.BuildMenu();
  f.tw.Tick();  // pictures upload and labels render once, as on a scene's first frame
  // Presenting once before the loop keeps this first-frame work out of the timing.
  f.frontend->screen().Present();
  for (auto _ : state) {
    f.tw.Tick();
    f.frontend->screen().Present();
  }
}

// Same world, camera and tick as the menu frame but without BuildMenu, so the difference between
// the two is the cost of the menu's objects.
void BM_EmptyFrame(benchmark::State& state) {
  Frontend f;
  if (!f.frontend) return state.SkipWithError("no renderer");
  for (auto _ : state) {
    f.tw.Tick();
    f.frontend->screen().Present();
  }
}

void BM_RawClearPresent(benchmark::State& state) {
  // Must come before SDL_Init, which picks the video driver. Override priority makes the hint win
  // over an SDL_VIDEODRIVER environment variable.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no video");
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  // A failed window also yields a null renderer, so the one check below covers both failures.
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) return state.SkipWithError("no renderer");
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 40, 40, 60, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  // The renderer draws into the window, so it is destroyed first, and SDL shuts down last.
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace

BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawClearPresent)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    // The names must match the registered benchmarks. BM_EmptyFrame is the baseline here and the
    // measured side in the next figure.
    results.PrintTimeFigure("menu frame (software, 1280x720)", "BM_MenuFrame", "BM_EmptyFrame",
                            "ms");
    results.PrintTimeFigure("empty frame vs raw clear+present", "BM_EmptyFrame",
                            "BM_RawClearPresent", "ms");
  });
}
