/*
 * Sets up an isolated world for tests and steps it by hand, one frame at a time. The constructor
 * makes a temporary folder, then the store, clock, world and device services, and links them by
 * pointer, so the destructor takes the world down first. The pointer helpers form one chain: an
 * object or world point becomes a screen point, one event is pushed, and one frame runs to deliver
 * it.
 */
#include "platform/testing/test_world.h"

#include <stdlib.h>

#include <cmath>
#include <stdexcept>
#include <system_error>

#include "platform/device/device_locator.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/key_value_store.h"

namespace testing_support {

namespace {

std::filesystem::path MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "game-world-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so the string must be writable and holds the real folder
  // name afterwards.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("TestWorld: cannot make a temporary folder");
  return pattern;
}

}  // namespace

TestWorld::TestWorld(TestWorldOptions options)
    : log_(std::make_unique<game_log::LogCapture>()), dataDir_(MakeTempFolder()) {
#ifdef GAME_SOURCE_DATA_DIR
  resourceDir_ = options.useSourceData ? std::filesystem::path(GAME_SOURCE_DATA_DIR) : dataDir_;
#else
  resourceDir_ = dataDir_;
#endif
  // The database goes in the temporary folder even when resources come from the source tree.
  store_ = options.persistentStore ? store::KeyValueStore::Open(dataDir_ / "prefs.db")
                                   : store::KeyValueStore::InMemory();
  auto clock = std::make_unique<engine::SimulatedClock>(options.frameSeconds);
  // Taken before the move below: the world owns the clock, so this pointer is good only while
  // world_ lives.
  clock_ = clock.get();
  engine::WorldOptions worldOptions;
  worldOptions.dataDir = resourceDir_;
  worldOptions.seed = options.seed;
  world_ = std::make_unique<engine::World>(std::move(clock), worldOptions);
  world_->SetStore(store_.get());
  device::TestDeviceOptions deviceOptions;
  deviceOptions.dataDir = dataDir_ / "device";
  devices_ = device::MakeTestDeviceServices(deviceOptions);
  // The world is handed the address of a member, so devices_ must stay in place and outlive it.
  device::AttachDeviceServices(*world_, &devices_.services);
}

TestWorld::~TestWorld() {
  world_.reset();  // the world's hooks may still write settings while it goes
  // Closed before the folder goes, since a persistent store keeps its file in there.
  store_.reset();
  std::error_code ignored;
  // The error_code overload reports failure instead of throwing out of the destructor; a folder
  // that can't be removed is left behind.
  std::filesystem::remove_all(dataDir_, ignored);
}

void TestWorld::Tick(int frames) { world_->Run(frames); }

void TestWorld::TickSeconds(float seconds) {
  const double frame = clock_->frameSeconds();
  // A hair under the frame count so 0.5 s at 1/60 s is 30 frames, not 31 from rounding.
  const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-6));
  // A partial frame counts as a whole one: 0.02 s at 1/60 s is 1.2 frames, so 2 run. Negative
  // seconds run none.
  Tick(frames > 0 ? frames : 0);
}

engine::Vec2 TestWorld::WorldToScreen(engine::Vec2 worldPoint) {
  if (engine::Camera* cam = engine::Camera::main(*world_))
    return cam->WorldToScreenPoint(worldPoint);
  // No camera in the scene: the default view, 5 units above and below the origin.
  const float halfHeight = 5.0f;
  const float halfWidth = halfHeight * engine::Camera::kDesignWidth / engine::Camera::kDesignHeight;
  // Maps -halfWidth..halfWidth to 0..kDesignWidth, and height likewise: the origin lands
  // mid-screen, y = 5 at kDesignHeight and y = -5 at 0.
  return {(worldPoint.x / halfWidth + 1) * 0.5f * engine::Camera::kDesignWidth,
          (worldPoint.y / halfHeight + 1) * 0.5f * engine::Camera::kDesignHeight};
}

engine::Vec2 TestWorld::ScreenPointOf(const engine::GameObject& object) {
  if (const engine::GameObject* canvas = engine::Canvas::SpaceOf(object)) {
    const engine::Vec3 local =
        canvas->transform().InverseTransformPoint(object.transform().position());
    // Canvas units count from the centre and screen points from a corner, so local (0, 0) becomes
    // half the design size.
    return {local.x + engine::Camera::kDesignWidth / 2,
            local.y + engine::Camera::kDesignHeight / 2};
  }
  return WorldToScreen(object.transform().position().xy());
}

void TestWorld::PressScreen(engine::Vec2 screen) {
  world_->input().PushPointerDown(screen);
  Tick();
}

void TestWorld::DragScreen(engine::Vec2 screen) {
  world_->input().PushPointerMove(screen);
  Tick();
}

void TestWorld::ReleaseScreen(engine::Vec2 screen) {
  world_->input().PushPointerUp(screen);
  Tick();
}

// The point is converted before the frame runs, so the camera's position at the time of the call
// decides where it lands.
void TestWorld::PressAt(engine::Vec2 worldPoint) { PressScreen(WorldToScreen(worldPoint)); }
void TestWorld::DragTo(engine::Vec2 worldPoint) { DragScreen(WorldToScreen(worldPoint)); }
void TestWorld::ReleaseAt(engine::Vec2 worldPoint) { ReleaseScreen(WorldToScreen(worldPoint)); }
void TestWorld::PressOn(const engine::GameObject& object) { PressScreen(ScreenPointOf(object)); }
void TestWorld::DragOn(const engine::GameObject& object) { DragScreen(ScreenPointOf(object)); }
void TestWorld::ReleaseOn(const engine::GameObject& object) {
  ReleaseScreen(ScreenPointOf(object));
}

void TestWorld::Click(const engine::Button& button) {
  // Worked out once, so the release hits the same screen point even if the press frame moves the
  // button.
  const engine::Vec2 at = ScreenPointOf(button.gameObject());
  PressScreen(at);
  ReleaseScreen(at);
}

void TestWorld::PressBackKey() {
  world_->input().PushBackKeyDown();
  Tick();
}

void TestWorld::ReleaseBackKey() {
  world_->input().PushBackKeyUp();
  Tick();
}

void TestWorld::PauseApp() {
  world_->PushApplicationPause(true);
  Tick();
}

void TestWorld::ResumeApp() {
  world_->PushApplicationPause(false);
  Tick();
}

// With frames of 1/60 s, one second away takes 62 frames: 1 for the pause, 60 away, 1 for the
// return. Zero seconds takes just the two.
void TestWorld::PauseAndResume(float secondsAway) {
  PauseApp();
  TickSeconds(secondsAway);
  ResumeApp();
}

engine::GameObject& TestWorld::MakeObject(std::string name, engine::GameObject* parent) {
  return world_->CreateObject(std::move(name), parent);
}

}  // namespace testing_support
