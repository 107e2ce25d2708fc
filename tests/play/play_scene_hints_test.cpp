// Every play scene the game ships, as it is laid out: left alone at the start of its first step
// (and at the reward), it shows the hand with that step's gesture; the first touch takes it away.
// A child who does what the hand shows gets on to the next step, whose hand comes in its turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_file.h"
#include "platform/testing/test_world.h"
#include "play/hint_hand.h"

namespace {

const std::filesystem::path kDataDir = GAME_SOURCE_DATA_DIR;

using play::HintGesture;
using play::HintHand;

struct PlayScene {
  const char* name;
  const char* file;
  int design;
  /// What brings the scene to the step under test (nothing: its first step).
  std::function<void(testing_support::TestWorld&)> reach;
  const char* gesture;
  HintGesture::Kind kind;
};

void PressButton(testing_support::TestWorld& tw, const char* path) {
  engine::GameObject* object = tw.world().FindByPath(path);
  ASSERT_NE(object, nullptr) << path;
  tw.Click(*object->GetComponent<engine::Button>());
}

HintHand* HintOf(testing_support::TestWorld& tw) {
  engine::GameObject* root = tw.world().Find(HintHand::kObjectName);
  return root != nullptr ? root->GetComponent<HintHand>() : nullptr;
}

/// Waits for the hand and does what it shows, as a child copying it would: a press where it
/// starts, the finger along its path in small steps, a release where it ends.
void FollowTheHint(testing_support::TestWorld& tw) {
  for (int frame = 0; frame < 60 * 10 && !(HintOf(tw) != nullptr && HintOf(tw)->showing()); ++frame) tw.Tick();
  ASSERT_TRUE(HintOf(tw) != nullptr && HintOf(tw)->showing()) << "no hand to follow";
  const std::vector<engine::Vec2> path = HintOf(tw)->gesture()->path;
  tw.PressScreen(path.front());
  for (size_t i = 1; i < path.size(); ++i) {
    const engine::Vec2 step = path[i] - path[i - 1];
    const int moves = std::max(1, static_cast<int>(step.Length() / 10));
    for (int m = 1; m <= moves; ++m) tw.DragScreen(path[i - 1] + step * (static_cast<float>(m) / moves));
  }
  tw.Tick(3);
  tw.ReleaseScreen(path.back());  // the idle time starts here
}

/// Next through `stages` of the dress-up's stages, each after its cover has gone.
void NextStages(testing_support::TestWorld& tw, int stages) {
  for (int stage = 0; stage < stages; ++stage) {
    tw.TickSeconds(1.5f);
    PressButton(tw, "Canvas/NextBtn");
  }
}
void ToThePhoto(testing_support::TestWorld& tw) { NextStages(tw, 2); }
void ToTheReward(testing_support::TestWorld& tw) { NextStages(tw, 3); }

/// Both colours and their Nexts, each done as the hand shows it.
void ToThePins(testing_support::TestWorld& tw) {
  for (int step = 0; step < 4; ++step) FollowTheHint(tw);
}

class PlaySceneHints : public ::testing::TestWithParam<PlayScene> {
 protected:
  [[nodiscard]] HintHand* Hint() { return HintOf(tw); }

  testing_support::TestWorld tw{testing_support::TestWorldOptions{.useSourceData = true}};
};

TEST_P(PlaySceneHints, TheHandShowsTheStepAfterTheIdleTimeAndGoesAtTheFirstTouch) {
  const PlayScene& c = GetParam();
  core::GameManager& game = core::GameManager::Instance();
  game.DesignNo = c.design;
  game.characterNum = 2;
  std::string error;
  auto doc = engine::SceneDocument::Parse(kDataDir / "scenes" / c.file, error);
  ASSERT_NE(doc, nullptr) << error;
  ASSERT_TRUE(doc->Build(tw.world(), error)) << error;
  tw.Tick(3);
  if (c.reach) c.reach(tw);
  ASSERT_NE(Hint(), nullptr) << c.file << " put no hint in the scene";

  // The step's tool or button may take a moment to come in; then the idle time runs.
  float waited = 0;
  while (!Hint()->showing() && waited < HintHand::kIdleSeconds + 4) {
    tw.TickSeconds(0.1f);
    waited += 0.1f;
  }
  ASSERT_TRUE(Hint()->showing()) << "no hand after " << waited << " s";
  EXPECT_GE(waited, HintHand::kIdleSeconds - 0.1f) << "the hand came before the idle time";
  ASSERT_TRUE(Hint()->gesture());
  EXPECT_EQ(Hint()->gesture()->what, c.gesture);
  EXPECT_EQ(Hint()->gesture()->kind, c.kind);

  // The first touch, on the empty left edge of the screen.
  tw.PressScreen({6, 560});
  EXPECT_FALSE(Hint()->showing());
  tw.ReleaseScreen({6, 560});
  tw.TickSeconds(1);
  EXPECT_FALSE(Hint()->showing());
}

std::string CaseName(const ::testing::TestParamInfo<PlayScene>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Scenes, PlaySceneHints,
    ::testing::Values(
        PlayScene{"SpaVariant1", "HairSpa.json", 2, {}, "tap the hair clip", HintGesture::Kind::Tap},
        PlayScene{"SpaVariant2", "HairSpa.json", 1, {}, "pick a leaf with the tweezers", HintGesture::Kind::Drag},
        PlayScene{"SpaVariant3", "HairSpa.json", 13, {}, "drag the Shampo onto the hair", HintGesture::Kind::Drag},
        PlayScene{"Braids", "BraidScene.json", 1, {}, "trace guide 1 with the brush", HintGesture::Kind::Drag},
        // Doing what the hand showed moves the scene on to the next step, whose hand follows.
        PlayScene{"SpaClipOpened", "HairSpa.json", 2, FollowTheHint, "drag the Shampo onto the hair",
                  HintGesture::Kind::Drag},
        PlayScene{"BraidGuideTraced", "BraidScene.json", 1, FollowTheHint, "trace guide 2 with the brush",
                  HintGesture::Kind::Drag},
        PlayScene{"BraidBand", "BraidScene.json", 4, FollowTheHint, "drag the band onto the hair",
                  HintGesture::Kind::Drag},
        PlayScene{"DecorationSprayed", "BraidDecoration.json", 1, FollowTheHint, "press Next", HintGesture::Kind::Tap},
        PlayScene{"DressUpCategoryOpen", "DressUp.json", 1, FollowTheHint, "put something on",
                  HintGesture::Kind::Tap},
        PlayScene{"Decoration", "BraidDecoration.json", 1, {}, "tap a hair colour", HintGesture::Kind::Tap},
        PlayScene{"DecorationPins", "BraidDecoration.json", 1, ToThePins, "tap a hair pin", HintGesture::Kind::Tap},
        PlayScene{"DressUp", "DressUp.json", 1, {}, "open a category", HintGesture::Kind::Tap},
        PlayScene{"PhotoStage", "DressUp.json", 1, ToThePhoto, "press the camera", HintGesture::Kind::Tap},
        PlayScene{"Reward", "DressUp.json", 1, ToTheReward, "go home", HintGesture::Kind::Tap}),
    CaseName);

}  // namespace
