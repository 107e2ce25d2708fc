#include "app/desktop_wiring.h"

#include <chrono>
#include <cmath>
#include <string>

#include "core/game_setting.h"
#include "flow/app_quit.h"
#include "photo/photo_folders.h"
#include "platform/device/device_locator.h"
#include "platform/device/device_services.h"
#include "platform/device/safe_file.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/frontend.h"
#include "platform/store/key_value_store.h"
#include "promo/promo_settings.h"
#include "publisher/native_stub/publisher_native_stub.h"
#include "publisher/zelt_sdk_manager.h"

namespace app {

// The publisher's native side, played by the in-process stand-in with --fake-ads.
struct DesktopWiring::Publisher {
  publisher::PublisherNativeStub* stub = nullptr;  // owned by the services' activity slot
};

namespace {

std::string AdCaption(const publisher::FakeAdState& ad) {
  const int seconds = static_cast<int>(std::ceil(std::max(ad.secondsLeft, 0.0)));
  return "Ad (test) \u2014 " + std::to_string(seconds) + " s";
}

}  // namespace

std::unique_ptr<DesktopWiring> DesktopWiring::Make(const CommandLine& line,
                                                   const std::filesystem::path& assetsDir) {
  std::unique_ptr<DesktopWiring> w(new DesktopWiring());
  w->assetsDir_ = assetsDir;
  std::error_code ec;
  if (!std::filesystem::is_directory(assetsDir, ec))
    game_log::Warnf(
        "game: the data folder {} does not exist; pictures, sounds and scenes will be missing",
        assetsDir.string());

  // A window runs on the wall clock; headless runs on a simulated one, so 30 s of play take
  // as long as the machine needs and every run is the same.
  std::unique_ptr<engine::Clock> clock;
  if (line.headless)
    clock = std::make_unique<engine::SimulatedClock>();
  else
    clock = std::make_unique<engine::SteadyClock>();
  w->world_ =
      std::make_unique<engine::World>(std::move(clock), engine::WorldOptions{assetsDir, line.seed});

  device::DesktopDeviceOptions deviceOptions;
  deviceOptions.assetsDir = assetsDir;
  deviceOptions.dataDir = line.dataDir;
  deviceOptions.picturesDir = line.picturesDir;
  deviceOptions.offline = line.offline;
  deviceOptions.online = line.online;
  // The bot's presses open nothing of the desktop's: a demo playing in a window would pop the
  // file manager up over the game (and a benchmark's window would share the screen with it).
  deviceOptions.openWindows = !line.headless && !line.autoplay;
  if (line.headless) {
    // Toasts expire on the world's real time, which is simulated headless.
    engine::World* world = w->world_.get();
    deviceOptions.toastClock = [world] {
      const auto since = std::chrono::duration<double>(world->time().realtimeSinceStartup());
      return std::chrono::steady_clock::time_point(
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(since));
    };
  }
  w->services_ =
      std::make_unique<device::DeviceServices>(device::MakeDesktopDeviceServices(deviceOptions));

  // Read once, here: every rule that depends on it asks the services of this run.
  bool& families = w->services_->app.familiesMode;
  if (line.families) families = *line.families;
  game_log::Infof("game: {} ({})",
                  families ? "families mode: child-directed ads, a grown-up's gate before links out"
                           : "default mode",
                  line.families ? "command line" : "data/config/app.json");
  const std::filesystem::path dataDir =
      line.dataDir.empty() ? w->services_->app.persistentDataPath : line.dataDir;
  w->dataDir_ = dataDir;
  w->store_ = store::KeyValueStore::Open(dataDir / "prefs.db");
  w->world_->SetStore(w->store_.get());
  game_log::Infof("game: data {}, stored settings {}", assetsDir.string(),
                  (dataDir / "prefs.db").string());
  photo::RemoveInterruptedWrites(dataDir);
  device::RemoveInterruptedWrites(dataDir);  // the promotion cache

  w->publisher_ = std::make_unique<Publisher>();
  w->UsePublisherChannel(line.fakeAds);
  device::AttachDeviceServices(*w->world_, w->services_.get());
  if (!line.promoServer.empty() && promo::Settings(*w->world_).UseServer(line.promoServer)) {
    // The demo's server stands for the publisher's remote settings too: it switches on the
    // native-ad card and the self-promotion card, which stay off as shipped.
    w->services_->remoteFlags.Set("showAds", true);
  }
  w->testPanel_ = line.testPanel;

  render::FrontendOptions frontendOptions;
  frontendOptions.headless = line.headless;
  frontendOptions.drawEveryFrame = line.drawEveryFrame;
  frontendOptions.width = line.width;
  frontendOptions.height = line.height;
  frontendOptions.title = w->services_->app.productName;
  frontendOptions.dataDir = assetsDir;
  w->frontend_ = render::CreateFrontend(*w->world_, frontendOptions);
  if (!w->frontend_) return nullptr;
  render::Screen& screen = w->frontend_->screen();
  device::Toast* toast = w->services_->toast.get();
  screen.SetToastSource([toast] { return toast->Visible(); });
  if (publisher::PublisherNativeStub* stub = w->publisher_->stub) w->ShowFakeAds(*stub);
  return w;
}

void DesktopWiring::UsePublisherChannel(bool fakeAds) {
  // The desktop has no ad SDK. A child playing it sees no ad at all: the publisher's no-ad
  // channel, whose rewarded videos grant their reward at once. Test ads come from the native
  // side's stand-in, behind the Android channel it speaks, only when asked for.
  publisher::ZeltSDKManager::channelOverride.In(*world_) =
      fakeAds ? core::ChannelType::Android : core::ChannelType::NoAd;
  if (!fakeAds) {
    game_log::Info(
        "game: no ad SDK on the desktop: no ads, rewards granted at once (--fake-ads shows test "
        "ads)");
    return;
  }
  auto stub = std::make_unique<publisher::PublisherNativeStub>(
      publisher::PublisherStubConfig::LoadFile(assetsDir_ / "config" / "publisher_stub.json"));
  stub->AttachTo(*world_);
  publisher_->stub = stub.get();
  services_->activity = std::move(stub);
  game_log::Info("game: test ads from the publisher's stand-in (--fake-ads)");
}

void DesktopWiring::ShowFakeAds(publisher::PublisherNativeStub& stand) {
  frontend_->screen().SetOverlay([stub = &stand](render::OverlayPainter& p) {
    const auto ad = stub->ShowingAd();
    if (!ad) return;
    const float width = 1920, height = 1080;
    p.FillRect({0, 0, width, height}, {0.08f, 0.06f, 0.14f, 0.97f});
    p.FillRoundedRect({width / 2 - 520, height / 2 - 170, 1040, 340}, 60, {0.98f, 0.55f, 0.75f, 1});
    p.DrawText(AdCaption(*ad), {width / 2, height / 2 + 40}, 96, engine::Color::white());
    p.DrawText(ad->kind, {width / 2, height / 2 - 80}, 48, {1, 1, 1, 0.85f});
    if (ad->closable()) {
      // Where the stand-in hears a press on it: the same screen points as the pointer's.
      using Stub = publisher::PublisherNativeStub;
      p.FillRoundedRect({Stub::kCloseX, Stub::kCloseY, Stub::kCloseSize, Stub::kCloseSize}, 70,
                        {1, 1, 1, 0.95f});
      p.DrawText("X", {Stub::kCloseX + Stub::kCloseSize / 2, Stub::kCloseY + Stub::kCloseSize / 2},
                 80, {0.3f, 0.2f, 0.4f, 1});
    }
  });
}

DesktopWiring::~DesktopWiring() {
  // The frontend and the world go first (their members are declared last); the store is
  // flushed once the world can write no more.
  frontend_.reset();
  world_.reset();
  if (store_) store_->Flush();
}

bool DesktopWiring::StartFirstScene() {
  const std::filesystem::path scenes = assetsDir_ / "scenes";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(scenes / "build.json", ec)) {
    game_log::Warnf("game: no scene list at {}; there is nothing to play yet",
                    (scenes / "build.json").string());
    return false;
  }
  engine::SceneManager& manager = world_->scenes();
  if (!manager.RegisterBuildList(scenes.string()) || manager.sceneCountInBuildSettings() == 0) {
    game_log::Errorf("game: the scene list {} names no scene that can be loaded",
                     (scenes / "build.json").string());
    return false;
  }
  if (testPanel_) {
    if (manager.HasScene(kTestPanelScene)) {
      manager.LoadScene(kTestPanelScene);
      return true;
    }
    game_log::Warnf("game: no scene '{}' in the scene list; starting as usual", kTestPanelScene);
  }
  manager.LoadScene(0);
  return true;
}

bool DesktopWiring::FullScreenAdShowing() const {
  return publisher_ && publisher_->stub != nullptr && publisher_->stub->ShowingAd().has_value();
}

bool DesktopWiring::QuitRequested() {
  if (flow::AppQuitRequested(*world_)) return true;
  return frontend_->window().quitRequested();
}

}  // namespace app
