#pragma once
// The promotion tests' bench: a world with the scripted device services, a loopback server
// that serves descriptors and pictures, and helpers to tick the world until downloads settle.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/device_locator.h"
#include "platform/device/test/recording_url_opener.h"
#include "platform/engine/engine.h"
#include "platform/net/http_service.h"
#include "platform/render/image_codec.h"
#include "promo/promo_settings.h"
#include "promo/register_promo_components.h"
#include "platform/testing/test_world.h"
#include "support/loopback_http_server.h"

namespace promo_test {

inline constexpr const char* kStorePrefix = "http://127.0.0.1/store?id=";

struct App {
  std::string title;
  std::string id;
  std::string iconPath;  // served by the test server; empty: a URL nothing answers
};

/// PNG bytes of a w x h picture of one colour.
inline std::string Png(int w, int h, uint8_t shade) {
  render::RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, shade)};
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  const std::vector<uint8_t> bytes = render::EncodePng(img);
  return {bytes.begin(), bytes.end()};
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

class PromoTest : public ::testing::Test {
 protected:
  explicit PromoTest(testing_support::TestWorldOptions options = {}) : tw(options) {
    auto opener = std::make_unique<device::RecordingUrlOpener>(kStorePrefix);
    tw.Devices().urlOpener = opener.get();
    tw.Devices().services.urlOpener = std::move(opener);
    tw.Devices().services.remoteFlags.Set("showAds", true);
  }

  [[nodiscard]] std::filesystem::path Folder() { return tw.Devices().services.app.persistentDataPath; }
  [[nodiscard]] std::string OwnId() { return tw.Devices().services.app.identifier; }

  /// A descriptor document listing `apps`, their icons served by the test server.
  [[nodiscard]] std::string Descriptor(int version, const std::vector<App>& apps) {
    std::string list;
    for (const App& a : apps) {
      if (!list.empty()) list += ",";
      const std::string icon = a.iconPath.empty() ? server.Url("/missing.png") : server.Url(a.iconPath);
      list += R"({"AppTitle": ")" + a.title + R"(", "IconUrl": ")" + icon + R"(", "Id": ")" + a.id + R"("})";
    }
    return R"({"Version": )" + std::to_string(version) + R"(, "AppsList-Android": [)" + list +
           R"(], "AppsList-iOS": []})";
  }

  /// Three apps with served icons (distinct shades).
  [[nodiscard]] std::vector<App> ThreeApps() {
    std::vector<App> apps{{"Pony Pals", "com.maker.pony", "/icons/pony.png"},
                          {"Cake Shop", "com.maker.cake", "/icons/cake.png"},
                          {"Nail Art", "com.maker.nails", "/icons/nails.png"}};
    uint8_t shade = 60;
    for (const App& a : apps) server.Serve(a.iconPath, Png(8, 8, shade += 40), "image/png");
    return apps;
  }

  /// Points `row`'s descriptor address at `path` of the test server.
  void ServeDescriptor(const promo::PromoVariant& row, const std::string& path, const std::string& body,
                       int status = 200) {
    server.Serve(path, body, status == 200 ? "application/json" : "text/html", status);
    promo::Settings(tw.world()).SetDescriptorUrl(row, server.Url(path));
  }

  /// Ticks (with a breath between frames, since downloads take real time) until `done`, for at
  /// most `limit` of real time.
  bool TickUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      tw.Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }

  /// Ticks until no download has been running for `quietFrames` frames in a row.
  bool Settle(int quietFrames = 20) {
    int quiet = 0;
    return TickUntil([&] {
      quiet = net::Http(tw.world()).ActiveCount() == 0 ? quiet + 1 : 0;
      return quiet >= quietFrames;
    });
  }

  [[nodiscard]] const std::vector<std::string>& Opened() { return tw.Devices().urlOpener->Opened(); }

  /// Serves the demo's promotion folder (data/promo_server/) the way its server does.
  void ServePromoFolder() {
    const std::filesystem::path root = std::filesystem::path(GAME_SOURCE_DATA_DIR) / "promo_server";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::string body = ReadFile(entry.path());
      if (entry.path().extension() == ".json")
        for (size_t at = body.find("{base}"); at != std::string::npos; at = body.find("{base}", at))
          body.replace(at, 6, server.Url(""));
      server.Serve("/" + std::filesystem::relative(entry.path(), root).generic_string(), body);
    }
    promo::Settings(tw.world()).UseServer(server.Url(""));
  }

  // The promotion components are known by name before the world is made (copies of a row
  // template find their types in the world's registry).
  struct Registered {
    Registered() { promo::RegisterPromoComponents(); }
  } registered;
  test_support::LoopbackHttpServer server;
  testing_support::TestWorld tw;
};

}  // namespace promo_test
