#pragma once
// The desktop wiring of every service the game stands on: the world and its clock, the stored
// settings, the outside services (the publisher's no-ad channel, or its stand-in with test
// ads), the frontend and the scenes.
#include <filesystem>
#include <memory>

#include "app/command_line.h"

namespace engine {
class World;
}
namespace store {
class KeyValueStore;
}
namespace device {
struct DeviceServices;
}
namespace render {
class Frontend;
}
namespace publisher {
class PublisherNativeStub;
}

namespace app {

class DesktopWiring {
 public:
  /// Builds everything for one run; nullptr (logged) when the window cannot be opened.
  [[nodiscard]] static std::unique_ptr<DesktopWiring> Make(const CommandLine& line,
                                                           const std::filesystem::path& assetsDir);
  ~DesktopWiring();
  DesktopWiring(const DesktopWiring&) = delete;
  DesktopWiring& operator=(const DesktopWiring&) = delete;

  [[nodiscard]] engine::World& world() { return *world_; }
  /// The window, the screen and the sound of the run.
  [[nodiscard]] render::Frontend& frontend() { return *frontend_; }
  [[nodiscard]] device::DeviceServices& services() { return *services_; }
  [[nodiscard]] store::KeyValueStore& store() { return *store_; }
  /// The player's data folder of the run (the store, the album, caches).
  [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }
  [[nodiscard]] const std::filesystem::path& assetsDir() const { return assetsDir_; }
  /// The stand-in shows a full-screen test ad (whose reward, if any, comes when it closes).
  [[nodiscard]] bool FullScreenAdShowing() const;

  /// Registers the scene list (data/scenes/build.json) and asks for its first scene; false
  /// (with a message that says what is missing) when there is none.
  bool StartFirstScene();
  /// Whether game code asked to quit (the exit panel); the frame loop polls it.
  [[nodiscard]] bool QuitRequested();

 private:
  DesktopWiring() = default;
  /// The no-ad channel, or with `fakeAds` the native side's stand-in with its test ads.
  void UsePublisherChannel(bool fakeAds);
  /// Draws the stand-in's fake full-screen ad over the game.
  void ShowFakeAds(publisher::PublisherNativeStub& stub);
  struct Publisher;
  // Declared in the order they must outlive each other: the world goes first, then the
  // services game code reached through it, then the store it wrote to.
  std::unique_ptr<store::KeyValueStore> store_;
  std::unique_ptr<device::DeviceServices> services_;
  std::unique_ptr<Publisher> publisher_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<render::Frontend> frontend_;
  std::filesystem::path assetsDir_;
  std::filesystem::path dataDir_;
  bool testPanel_ = false;
};

/// The scene `--test-panel` opens: the ad test panels.
inline constexpr const char* kTestPanelScene = "AdTestPanel";

}  // namespace app
