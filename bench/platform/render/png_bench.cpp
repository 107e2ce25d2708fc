// Writing a screenshot: the game's PNG writer on a full-screen picture of the game's own art
// (the menu's background with the design cards over it, as a frame of the menu shows them),
// against zlib's fastest level deflating the same unfiltered rows in the same bands on as many
// threads, which is how the screenshots were written before. Time and size, each as a ratio.
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/png_writer.h"
#include "support/figures.h"

namespace {

constexpr int kBands = 4;  // the writer's most for a frame this size

const render::RgbaImage& Frame() {
  static const render::RgbaImage frame = [] {
    game_log::SetConsoleEnabled(false);
    const std::string sprites = std::string(GAME_SOURCE_DATA_DIR) + "/sprites/";
    std::optional<render::RgbaImage> bg = render::DecodeFile(sprites + "bg/menu.png");
    if (!bg) return render::RgbaImage{};
    // Cards pasted over it, opaque where theirs is, in two rows.
    for (int i = 0; i < 10; ++i) {
      const std::optional<render::RgbaImage> card =
          render::DecodeFile(sprites + "designs/" + std::to_string(i % 5 + 1) + ".png");
      if (!card) continue;
      const int left = 60 + (i % 5) * 370, top = 180 + (i / 5) * 420;
      for (int y = 0; y < card->height && top + y < bg->height; ++y)
        for (int x = 0; x < card->width && left + x < bg->width; ++x) {
          const uint8_t* from = &card->pixels[(static_cast<size_t>(y) * card->width + x) * 4];
          if (from[3] == 0) continue;
          std::copy(from, from + 4,
                    &bg->pixels[(static_cast<size_t>(top + y) * bg->width + left + x) * 4]);
        }
    }
    return *bg;
  }();
  return frame;
}

// Times `encode` (the frame to its size in bytes) and counts the bytes it made.
template <class Encode>
void TimeEncoding(benchmark::State& state, Encode encode) {
  const render::RgbaImage& frame = Frame();
  if (frame.empty()) return state.SkipWithError("the game's pictures were not found");
  size_t bytes = 0;
  for (auto _ : state) bytes = encode(frame);
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ScreenshotPng(benchmark::State& state) {
  TimeEncoding(state, [](const render::RgbaImage& frame) {
    std::string error;
    const std::vector<uint8_t> png = render::WritePng(frame, error);
    benchmark::DoNotOptimize(png.data());
    return png.size();
  });
}

// One band's unfiltered rows through zlib's fastest level, a sync flush between bands.
size_t DeflateBand(const render::RgbaImage& image, int first, int rows, bool last) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> raw(rowBytes + 1);
  std::vector<uint8_t> out(deflateBound(&z, (rowBytes + 1) * static_cast<size_t>(rows)) + 16);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  uLong adler = 1;
  for (int r = 0; r < rows; ++r) {
    raw[0] = 0;
    std::copy_n(image.pixels.data() + static_cast<size_t>(first + r) * rowBytes, rowBytes,
                raw.data() + 1);
    adler = adler32(adler, raw.data(), static_cast<uInt>(raw.size()));
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    const bool end = r + 1 == rows;
    deflate(&z, end ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH);
  }
  benchmark::DoNotOptimize(adler);
  const size_t size = out.size() - z.avail_out;
  deflateEnd(&z);
  return size;
}

void BM_ScreenshotZlibFastest(benchmark::State& state) {
  TimeEncoding(state, [](const render::RgbaImage& frame) {
    std::vector<size_t> sizes(kBands);
    std::vector<std::thread> helpers;
    const auto band = [&](int b) {
      const int first = frame.height * b / kBands, end = frame.height * (b + 1) / kBands;
      sizes[static_cast<size_t>(b)] = DeflateBand(frame, first, end - first, b + 1 == kBands);
    };
    for (int b = 1; b < kBands; ++b) helpers.emplace_back(band, b);
    band(0);
    for (std::thread& t : helpers) t.join();
    size_t bytes = 0;
    for (size_t s : sizes) bytes += s;
    return bytes;
  });
}

}  // namespace

BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotZlibFastest)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    results.PrintTimeFigure("screenshot PNG, 1920x1080 (vs zlib's fastest level)",
                            "BM_ScreenshotPng", "BM_ScreenshotZlibFastest", "ms");
    results.PrintCounterFigure("screenshot PNG size (vs zlib's fastest level)", "BM_ScreenshotPng",
                               "BM_ScreenshotZlibFastest", "bytes", "bytes");
  });
}
