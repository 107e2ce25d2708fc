#pragma once
// A world for tests: a simulated clock of 1/60 s frames, a store, a captured log, a temporary
// data folder and the scripted device services (attached, so game code finds them), plus the
// finger (press, drag, release) driven through the real input path.
//
//   testing_support::TestWorld tw;
//   auto& pin = tw.MakeObject("Pin");
//   pin.AddComponent<engine::BoxCollider2D>();
//   tw.PressOn(pin);            // one frame: the press is routed
//   tw.DragTo({2, 0});          // one frame: the drag
//   tw.ReleaseAt({2, 0});       // one frame: the release
//   tw.PauseAndResume(1.0f);    // to the background and back, a second later
//   EXPECT_TRUE(tw.Log().Contains("pin placed"));
#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/test/test_device_services.h"
#include "platform/engine/math.h"
#include "platform/log/log.h"

namespace engine {
class World;
class GameObject;
class Button;
class SimulatedClock;
}  // namespace engine
namespace store {
class KeyValueStore;
}

namespace testing_support {

struct TestWorldOptions {
  /// Resources come from the source tree's data/ folder instead of the empty temporary one.
  bool useSourceData = false;
  /// The store is a real file in dataDir() instead of memory (durability tests).
  bool persistentStore = false;
  uint64_t seed = 5489u;
  double frameSeconds = 1.0 / 60.0;
};

class TestWorld {
 public:
  explicit TestWorld(TestWorldOptions options = {});
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  [[nodiscard]] engine::World& world() { return *world_; }
  [[nodiscard]] engine::SimulatedClock& clock() { return *clock_; }
  [[nodiscard]] game_log::LogCapture& Log() { return *log_; }
  [[nodiscard]] store::KeyValueStore& Prefs() { return *store_; }
  /// The scripted services game code in this world reaches (network, toasts, the native side...).
  [[nodiscard]] device::TestDeviceServices& Devices() { return devices_; }
  /// The temporary folder of this harness (removed with it); resources read from here unless
  /// useSourceData is set.
  [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }
  /// Where resources are read from (dataDir() or the source tree's data/).
  [[nodiscard]] const std::filesystem::path& resourceDir() const { return resourceDir_; }

  void Tick(int frames = 1);
  /// Ticks whole frames until at least `seconds` of frame time have passed.
  void TickSeconds(float seconds);

  /// Each of these pushes one pointer event and ticks one frame, so it has been routed when
  /// the call returns. World points go through the main camera (a default 5-unit orthographic
  /// view at the origin when the scene has none).
  void PressAt(engine::Vec2 worldPoint);
  void DragTo(engine::Vec2 worldPoint);
  void ReleaseAt(engine::Vec2 worldPoint);
  void PressScreen(engine::Vec2 screen);
  void DragScreen(engine::Vec2 screen);
  void ReleaseScreen(engine::Vec2 screen);
  /// The same at an object's position: a UI object under a Canvas is reached in canvas units,
  /// any other object through the camera.
  void PressOn(const engine::GameObject& object);
  void DragOn(const engine::GameObject& object);
  void ReleaseOn(const engine::GameObject& object);
  /// Press and release on the button through the real pointer path (two frames).
  void Click(const engine::Button& button);

  /// The back key (Escape), through the real input path: pressed (one frame), released (one
  /// frame). The game acts on the release.
  void PressBackKey();
  void ReleaseBackKey();

  /// The app goes to the background (a minimised window, a phone's home button) and comes
  /// back: one frame hears the pause, the game runs `secondsAway` on (as a desktop game does
  /// behind other windows), and one frame hears the return.
  void PauseAndResume(float secondsAway = 0);
  /// The two halves of PauseAndResume, one frame each.
  void PauseApp();
  void ResumeApp();

  /// Screen point (design units) of a world point, or of an object as the finger would hit it.
  [[nodiscard]] engine::Vec2 WorldToScreen(engine::Vec2 worldPoint);
  [[nodiscard]] engine::Vec2 ScreenPointOf(const engine::GameObject& object);

  /// An active object at the root or under `parent`.
  engine::GameObject& MakeObject(std::string name, engine::GameObject* parent = nullptr);

 private:
  std::unique_ptr<game_log::LogCapture> log_;
  std::filesystem::path dataDir_;
  std::filesystem::path resourceDir_;
  std::unique_ptr<store::KeyValueStore> store_;
  device::TestDeviceServices devices_;
  engine::SimulatedClock* clock_ = nullptr;
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
