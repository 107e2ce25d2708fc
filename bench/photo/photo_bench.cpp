// The photo of a 1920x1080 frame. What the frame loop pays is the read-back alone: encoding
// and writing the PNG run on a worker while the game goes on. Both are set against the raw
// form: SDL_RenderReadPixels of the same size plus the PNG encode, on the main thread.
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "photo/png_write_job.h"
#include "platform/device/safe_file.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/frontend.h"
#include "platform/render/texture_data.h"
#include "platform/testing/test_world.h"
#include "support/figures.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// An opaque test picture, 4 bytes a pixel in R, G, B, A order with no padding between rows. Red
// ramps from left to right and blue from top to bottom: at x = 960 of 1920, red is 960 * 255 /
// 1920 = 127.
render::RgbaImage Gradient(int w, int h) {
  render::RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / w);
      // Green changes from pixel to pixel and repeats every 256, so the PNG encoder is not handed
      // flat areas.
      p[1] = static_cast<uint8_t>((x ^ y) & 0xFF);
      p[2] = static_cast<uint8_t>(y * 255 / h);
      p[3] = 255;
    }
  return img;
}

// The order of the members matters: the frontend is built on tw's world, so it is declared after
// tw and destroyed before it.
struct Screen {
  testing_support::TestWorld tw;
  std::unique_ptr<render::Frontend> frontend;
  std::filesystem::path file = std::filesystem::temp_directory_path() / "photo_bench.png";

  Screen() {
    game_log::SetConsoleEnabled(false);
    render::FrontendOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    options.audio = false;
    frontend = render::CreateFrontend(tw.world(), options);
    engine::GameObject& cam = tw.MakeObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
    engine::GameObject& canvas = tw.MakeObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& bg = tw.MakeObject("Look", &canvas);
    bg.transform().rectSize = {1920, 1080};
    bg.AddComponent<engine::Image>().sprite =
        tw.world().resources().MakeSprite("look", kWidth, kHeight, render::MakeTextureData(Gradient(kWidth, kHeight)));
    tw.Tick();
  }
  ~Screen() {
    // The error_code overload keeps a failed removal from throwing out of the destructor. The
    // read-back benchmark never writes the file, so there may be nothing to remove.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
};

void BM_PhotoOnTheFrame(benchmark::State& state) {
  Screen s;
  if (!s.frontend) return state.SkipWithError("no renderer");
  for (auto _ : state) {
    render::RgbaImage shot = s.frontend->screen().CaptureScreen();
    benchmark::DoNotOptimize(shot.pixels.data());
  }
}

void BM_PhotoWhole(benchmark::State& state) {
  Screen s;
  if (!s.frontend) return state.SkipWithError("no renderer");
  for (auto _ : state) {
    auto job = photo::PngWriteJob::Start(s.frontend->screen().CaptureScreen(), s.file);
    // Spinning keeps this thread busy until the worker is done, so the wait counts in its CPU time
    // as well as in wall time.
    while (!job->done()) {
    }
    if (!job->written()) return state.SkipWithError("write failed");
  }
}

void BM_RawReadPixelsAndEncode(benchmark::State& state) {
  // The driver is chosen when SDL_Init runs, so the hint comes first; override priority beats an
  // SDL_VIDEODRIVER set in the environment.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no video");
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) return state.SkipWithError("no renderer");
  const render::RgbaImage look = Gradient(kWidth, kHeight);
  // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the order Gradient writes. A
  // row is 1920 * 4 = 7680 bytes.
  SDL_Texture* texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
  SDL_UpdateTexture(texture, nullptr, look.pixels.data(), kWidth * 4);
  // Drawn once and never presented, so each read-back in the loop sees the same picture.
  SDL_RenderCopy(r, texture, nullptr, nullptr);
  // Allocated once outside the loop, so the baseline times only the read and the encode.
  render::RgbaImage shot{kWidth, kHeight, std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4)};
  for (auto _ : state) {
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, shot.pixels.data(), kWidth * 4);
    std::vector<uint8_t> png = render::EncodePng(shot);
    benchmark::DoNotOptimize(png.data());
  }
  // The texture belongs to the renderer and the renderer to the window, hence this order.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace

BENCHMARK(BM_PhotoOnTheFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadPixelsAndEncode)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    results.PrintTimeFigure("photo 1920x1080 on the frame loop (read-back only)", "BM_PhotoOnTheFrame",
                            "BM_RawReadPixelsAndEncode", "ms");
    // The whole photo also writes a file, which the baseline does not.
    results.PrintTimeFigure("photo 1920x1080 whole (read-back + PNG + safe write)", "BM_PhotoWhole",
                            "BM_RawReadPixelsAndEncode", "ms");
  });
}
