// The promotion layer's costs, each against a baseline measured in the same run:
// - polling 4 active downloads once a frame, against the 20 us a frame may give it and against
//   libcurl's own multi step on the same 4 transfers;
// - decoding a 30-frame 256 x 256 GIF into whole pictures, against giflib's own decode loop;
// - the longest frame of the more-apps page's update with 20 cached icons and nothing new,
//   against the 2 ms it may take of a frame.
#include <curl/curl.h>
#include <gif_lib.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/device/safe_file.h"
#include "platform/engine/engine.h"
#include "platform/net/http_client.h"
#include "platform/net/http_service.h"
#include "platform/render/gif_decoder.h"
#include "platform/render/image_codec.h"
#include "platform/testing/test_world.h"
#include "promo/item_view.h"
#include "promo/more_apps_handler.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo/promo_settings.h"
#include "promo/register_promo_components.h"
#include "support/figures.h"
#include "support/gif_writer.h"
#include "support/loopback_http_server.h"

namespace {

constexpr int kDownloads = 4;

// A server whose bodies drip for minutes, so the downloads stay active while they are polled.
test_support::LoopbackHttpServer& DripServer() {
  static test_support::LoopbackHttpServer server;
  static bool ready = [] {
    server.Drip("/drip", 100000, std::chrono::milliseconds(50));
    return true;
  }();
  (void)ready;
  return server;
}

void BM_PollFourDownloads(benchmark::State& state) {
  net::HttpClient client;
  net::HttpOptions options;
  options.lowSpeedBytesPerSecond = 0;
  options.totalTimeout = std::chrono::minutes(10);
  std::vector<std::unique_ptr<net::HttpRequest>> requests;
  for (int i = 0; i < kDownloads; ++i) requests.push_back(client.Get(DripServer().Url("/drip"), options));
  for (int i = 0; i < 50; ++i) {  // connected and under way
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto _ : state) client.Poll();
  if (client.ActiveCount() != kDownloads) state.SkipWithError("a download ended while it was polled");
}

void BM_RawMultiPerform(benchmark::State& state) {
  CURLM* multi = curl_multi_init();
  std::vector<CURL*> easy;
  const std::string url = DripServer().Url("/drip");
  for (int i = 0; i < kDownloads; ++i) {
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_multi_add_handle(multi, e);
    easy.push_back(e);
  }
  int running = 0;
  for (int i = 0; i < 50; ++i) {
    curl_multi_perform(multi, &running);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto _ : state) {
    curl_multi_perform(multi, &running);
    int left = 0;
    while (curl_multi_info_read(multi, &left) != nullptr) {
    }
  }
  for (CURL* e : easy) {
    curl_multi_remove_handle(multi, e);
    curl_easy_cleanup(e);
  }
  curl_multi_cleanup(multi);
}

const std::string& Gif30() {
  static const std::string file = test_support::MakeGif({.width = 256, .height = 256, .frames = 30});
  return file;
}

void BM_DecodeGifIntoPictures(benchmark::State& state) {
  const std::string& file = Gif30();
  for (auto _ : state) {
    auto anim = render::DecodeGif({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
    if (!anim || anim->frames.size() != 30) state.SkipWithError("the GIF did not decode");
    benchmark::DoNotOptimize(anim);
  }
}

// The same once the allocator recycles the frames' memory as it recycles giflib's rasters. The
// frames' one block is new memory whenever glibc hands it back to the kernel (always, with
// MALLOC_MMAP_THRESHOLD_=131072 in the environment), so the plain figure may count the kernel
// giving 7.5 MiB of new pages, in huge pages where it can.
void BM_DecodeGifIntoRecycledMemory(benchmark::State& state) {
  mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  BM_DecodeGifIntoPictures(state);
}

struct Reader {
  const std::string* bytes;
  size_t at = 0;
};
int ReadGif(GifFileType* gif, GifByteType* out, int n) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const size_t k = std::min(static_cast<size_t>(n), r->bytes->size() - r->at);
  std::memcpy(out, r->bytes->data() + r->at, k);
  r->at += k;
  return static_cast<int>(k);
}

// giflib's own decode loop: every frame's pixels read into its raster.
void BM_GiflibSlurp(benchmark::State& state) {
  const std::string& file = Gif30();
  for (auto _ : state) {
    Reader reader{&file};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, &ReadGif, &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount != 30) state.SkipWithError("giflib failed");
    benchmark::DoNotOptimize(gif->SavedImages);
    DGifCloseFile(gif, &error);
  }
}

// The more-apps page opened with 20 cached icons while the server has nothing newer: every
// frame's cost, the longest one reported.
void BM_MoreAppsUpdateFrames(benchmark::State& state) {
  constexpr int kApps = 20;
  promo::RegisterPromoComponents();
  for (auto _ : state) {
    state.PauseTiming();
    test_support::LoopbackHttpServer server;
    testing_support::TestWorld tw;
    const auto folder = tw.Devices().services.app.persistentDataPath;
    std::string list;
    render::RgbaImage icon{256, 256, std::vector<uint8_t>(256 * 256 * 4, 200)};
    const std::vector<uint8_t> png = render::EncodePng(icon);
    for (int i = 0; i < kApps; ++i) {
      list += std::string(i ? "," : "") + R"({"AppTitle": "App )" + std::to_string(i) + R"(", "IconUrl": ")" +
              server.Url("/icon.png") + R"(", "Id": "com.maker.app)" + std::to_string(i) + R"("})";
      device::WriteFileReplacing(folder / ("MoreAppIcon_" + std::to_string(i) + ".png"), png);
    }
    const std::string body = R"({"Version": 4, "AppsList-Android": [)" + list + "]}";
    device::WriteFileReplacing(folder / "Lumaroo_MoreApps.json",
                               {reinterpret_cast<const uint8_t*>(body.data()), body.size()});
    server.Serve("/m.json", body, "application/json");
    promo::Settings(tw.world()).SetDescriptorUrl(promo::kMoreAppsRow, server.Url("/m.json"));
    auto& page = tw.MakeObject("Page");
    auto& content = tw.MakeObject("Content", &page);
    auto& row = tw.MakeObject("Row", &page);
    auto& view = row.AddComponent<promo::ItemView>();
    view.icon = &row.AddComponent<engine::Image>();
    row.SetActive(false);
    auto& list2 = page.AddComponent<promo::MoreAppsScrollController>();
    list2._itemPrefab = &view;
    list2._fitter = &content;
    page.AddComponent<promo::MoreAppsHandler>();
    state.ResumeTiming();
    double longest = 0, total = 0;
    int quiet = 0;
    for (int frame = 0; frame < 2000 && quiet < 30; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      tw.Tick();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      longest = std::max(longest, ms);
      total += ms;
      const bool settled = server.Hits("/m.json") > 0 && net::Http(tw.world()).ActiveCount() == 0 &&
                           list2.ItemCount() == kApps;
      quiet = settled ? quiet + 1 : 0;
      if (!settled) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (list2.ItemCount() != kApps) state.SkipWithError("the page did not fill");
    state.counters["longest_ms"] = longest;
    state.counters["total_ms"] = total;
  }
}

}  // namespace

BENCHMARK(BM_PollFourDownloads);
BENCHMARK(BM_RawMultiPerform);
BENCHMARK(BM_DecodeGifIntoPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiflibSlurp)->Unit(benchmark::kMillisecond);
// Last of the decodes: it changes the allocator's threshold for the rest of the run.
BENCHMARK(BM_DecodeGifIntoRecycledMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoreAppsUpdateFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    if (auto poll = results.Find("BM_PollFourDownloads"))
      bench_support::PrintFigure("poll of 4 active downloads per frame", poll->nsPerIteration / 1e3, "us", 20.0,
                                 "us (goal)");
    results.PrintTimeFigure("poll of 4 active downloads against libcurl's multi step", "BM_PollFourDownloads",
                            "BM_RawMultiPerform", "us");
    results.PrintTimeFigure("30-frame 256x256 GIF into pictures against giflib's decode loop",
                            "BM_DecodeGifIntoPictures", "BM_GiflibSlurp", "ms");
    results.PrintTimeFigure("the same GIF into recycled memory against giflib's decode loop",
                            "BM_DecodeGifIntoRecycledMemory", "BM_GiflibSlurp", "ms");
    results.PrintCounterFigure("longest frame of the more-apps update, 20 cached icons, nothing new",
                               "BM_MoreAppsUpdateFrames", "longest_ms", "ms", 2.0, "ms (goal)");
  });
}
