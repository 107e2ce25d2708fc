#include "core/game_manager.h"

#include <gtest/gtest.h>

#include "core/stored_keys.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/store/key_value_store.h"
#include "platform/testing/test_world.h"

namespace {

using core::GameManager;

TEST(GameManagerTest, StartsEveryRunFromTheLaunchValues) {
  {
    testing_support::TestWorld firstRun;
    GameManager& game = GameManager::Instance();
    game.characterNum = 3;
    game.DesignNo = 12;
    game.ScenetoLoad = "HairSpa";
    game.SoundOn = false;
    game.LayerNo = 4;
    game.StepNo = 0;
    game.BriadColor = 2;
    game.HairColor = 5;
    game.SpecialInt = 1;
  }
  testing_support::TestWorld restart;  // what a restart of the game sees
  const GameManager& game = GameManager::Instance();
  EXPECT_EQ(game.characterNum, 1);
  EXPECT_EQ(game.DesignNo, 1);  // selects spa variant 2 until a design is picked
  EXPECT_EQ(game.ScenetoLoad, "MainMenu");
  EXPECT_TRUE(game.SoundOn);  // sound is not stored: a restart turns it back on
  EXPECT_EQ(game.LayerNo, 1);
  EXPECT_EQ(game.StepNo, 1);
  EXPECT_EQ(game.BriadColor, 8);
  EXPECT_EQ(game.HairColor, 8);
  EXPECT_EQ(game.SpecialInt, 0);
}

TEST(GameManagerTest, IsOneObjectPerRunThatOutlivesSceneLoads) {
  testing_support::TestWorld tw;
  engine::World& world = tw.world();
  world.scenes().Register("Menu", 0, [](engine::World& w, std::string&) {
    GameManager::Instance().DesignNo = 7;  // the player picks a design in the menu
    w.CreateObject("Menu marker");
    return true;
  });
  world.scenes().Register("Spa", 1, [](engine::World& w, std::string&) {
    w.CreateObject("Spa marker");
    return true;
  });
  world.scenes().LoadScene("Menu");
  tw.Tick();
  GameManager* atMenu = &GameManager::Instance();
  world.scenes().LoadScene("Spa");
  tw.Tick();
  ASSERT_NE(world.Find("Spa marker"), nullptr);
  EXPECT_EQ(&GameManager::Instance(), atMenu);
  EXPECT_EQ(GameManager::Instance().DesignNo, 7);

  // A second world alive at the same time (a test's nested world) has a state of its own.
  {
    testing_support::TestWorld nested;
    EXPECT_EQ(GameManager::Instance().DesignNo, 1);
    GameManager::Instance().DesignNo = 3;
  }
  EXPECT_EQ(GameManager::Instance().DesignNo, 7);
}

TEST(StoredKeysTest, FirstLaunchWithAnEmptyStoreHasNoCoinsAndNoUnlocks) {
  testing_support::TestWorld tw;
  store::KeyValueStore& prefs = tw.Prefs();
  namespace keys = core::stored_keys;
  EXPECT_EQ(prefs.GetInt(keys::kTotalCoins), 0);
  EXPECT_EQ(prefs.GetInt(keys::kPrivacy), 0);  // the privacy panel opens once
  EXPECT_EQ(prefs.GetFloat(keys::kPlayTime), 0.0f);
  for (std::string_view lock : keys::kDesignLockKeys) EXPECT_EQ(prefs.GetInt(lock), 0) << lock;
  EXPECT_FALSE(prefs.HasKey(keys::kShowAppOpen));  // its mere presence allows app-open ads
  EXPECT_FALSE(prefs.HasKey(keys::kAdsSettings_Key));
}

}  // namespace
