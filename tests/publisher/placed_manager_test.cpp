// The publisher manager placed in a scene file, as a scene of the game may carry it: it must hear
// the native side and outlive scene loads just as the one made on first use does.
#include <fstream>
#include <string>

#include "platform/engine/component_registry.h"
#include "platform/engine/scene_manager.h"
#include "publisher/mine_sdk_manager.h"
#include "publisher_fixture.h"

namespace {

using publisher::MineSDKManager;
using publisher::ZeltSDKCallback;
using publisher::ZeltSDKManager;

class PlacedManagerTest : public publisher_test::PublisherFixture {
 protected:
  PlacedManagerTest() {
    engine::World& w = tw_.world();
    w.registry().Register<ZeltSDKManager>();
    w.registry().Register<ZeltSDKCallback>();
    const auto file = tw_.dataDir() / "Start.json";
    std::ofstream(file) << R"({"name": "Start", "objects": [
        {"name": "Publisher", "components": [{"type": "ZeltSDKManager"}]},
        {"name": "Title"}]})";
    w.scenes().RegisterFile("Start", 0, file.string());
    w.scenes().Register("Play", 1, [](engine::World& world, std::string&) {
      world.CreateObject("Board");
      return true;
    });
  }

  void Open(const char* scene) {
    tw_.world().scenes().LoadScene(scene);
    tw_.Tick();
  }

  /// Asks for a rewarded video the way gameplay does and lets the stand-in play it.
  int RewardsOfOneVideo() {
    int rewards = 0;
    MineSDKManager::Instance().ShowReward([&] { ++rewards; });
    tw_.TickSeconds(2.5f);
    return rewards;
  }

  size_t Count(std::string_view name) {
    size_t n = 0;
    for (engine::GameObject* o : tw_.world().RootObjects()) n += o->name == name ? 1 : 0;
    return n;
  }
};

TEST_F(PlacedManagerTest, HearsTheNativeSideAndOutlivesSceneLoads) {
  Open("Start");
  ZeltSDKManager* placed = ZeltSDKManager::Instance();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->gameObject().name, "Publisher");  // the placed one, not a second one
  EXPECT_EQ(RewardsOfOneVideo(), 1);
  EXPECT_EQ(TimeScale(), 1.0f);

  Open("Play");
  ASSERT_EQ(ZeltSDKManager::Instance(), placed);
  EXPECT_EQ(RewardsOfOneVideo(), 1);

  // Back to the scene that places it: the kept manager stays the only one, with one receiver.
  Open("Start");
  EXPECT_EQ(ZeltSDKManager::Instance(), placed);
  EXPECT_EQ(tw_.world().FindObjectsOfType<ZeltSDKManager>().size(), 1u);
  EXPECT_EQ(Count(ZeltSDKCallback::kObjectName), 1u);
  EXPECT_EQ(RewardsOfOneVideo(), 1);
  EXPECT_FALSE(tw_.Log().Contains("no active object named"));
}

}  // namespace
