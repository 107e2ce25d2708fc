// The pointing hand on a small scene whose step says a gesture: when it comes, when it goes,
// what it plays, that it is drawn above the scene without taking its presses, and that all of
// it stays on screen wherever it points.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/render/draw_list.h"
#include "platform/testing/test_world.h"
#include "play/hint_hand.h"

namespace {

using play::HintGesture;
using play::HintHand;

/// A scene step that wants whatever the test says.
class Step final : public engine::Behaviour, public play::HintSource {
  GAME_COMPONENT(Step)
 public:
  std::optional<HintGesture> wants;
  [[nodiscard]] std::optional<HintGesture> CurrentHint() const override { return wants; }
  void Start() override { play::HintHand::Attach(*this); }
};

HintGesture Tap(engine::Vec2 at, std::string what = "tap it") { return {HintGesture::Kind::Tap, std::move(what), {at}}; }

class HintHandTest : public ::testing::Test {
 protected:
  HintHandTest() {
    engine::GameObject& canvas = tw.MakeObject("Canvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 50;  // the highest a play scene uses
    engine::GameObject& board = tw.MakeObject("Board", &canvas);
    board.transform().rectSize = {1920, 1080};
    board.AddComponent<engine::Image>();
    step = &tw.MakeObject("Step").AddComponent<Step>();
    step->wants = Tap({960, 540});
    tw.Tick(2);
  }

  [[nodiscard]] HintHand& Hint() {
    engine::GameObject* root = tw.world().Find(HintHand::kObjectName);
    EXPECT_NE(root, nullptr) << "the step's controller attached no hint";
    return *root->GetComponent<HintHand>();
  }
  /// The frame as the window draws it.
  [[nodiscard]] render::DrawList Frame() {
    render::DrawList list;
    render::BuildDrawList(
        tw.world(), [](const engine::Sprite& s) { return engine::Vec2{float(s.width), float(s.height)}; }, list);
    return list;
  }
  /// The hand's quad in the frame, if it is drawn; it must be the last thing drawn.
  [[nodiscard]] std::optional<render::DrawCommand> HandDrawn() {
    const render::DrawList list = Frame();
    for (size_t i = 0; i < list.commands.size(); ++i) {
      const render::DrawCommand& cmd = list.commands[i];
      if (cmd.sprite == nullptr || cmd.sprite->path != HintHand::kPicture) continue;
      EXPECT_EQ(i + 1, list.commands.size()) << "the hand is drawn beneath something of the scene";
      bounds = {1e9f, 1e9f, -1e9f, -1e9f};
      for (uint32_t v = 0; v < cmd.vertexCount; ++v) {
        const engine::Vec2 p = list.vertices[cmd.firstVertex + v].position;
        bounds = {std::min(bounds.x0, p.x), std::min(bounds.y0, p.y), std::max(bounds.x1, p.x),
                  std::max(bounds.y1, p.y)};
      }
      return cmd;
    }
    return std::nullopt;
  }

  testing_support::TestWorld tw{testing_support::TestWorldOptions{.useSourceData = true}};
  Step* step = nullptr;
  render::ClipRect bounds;
};

TEST_F(HintHandTest, ComesAfterTheIdleTimeAndGoesAtTheFirstTouch) {
  tw.TickSeconds(HintHand::kIdleSeconds - 0.2f);
  EXPECT_FALSE(Hint().showing());
  EXPECT_FALSE(HandDrawn());
  tw.TickSeconds(0.3f);
  ASSERT_TRUE(Hint().showing());
  EXPECT_TRUE(HandDrawn());
  EXPECT_TRUE(tw.Log().Contains("hint: tap it"));

  // The first touch, anywhere: gone in that frame, and away as long as she holds on.
  tw.PressScreen({100, 100});
  EXPECT_FALSE(Hint().showing());
  EXPECT_FALSE(HandDrawn());
  for (int frame = 0; frame < 60 * 6; ++frame) tw.DragScreen({100, 100});
  EXPECT_FALSE(Hint().showing()) << "a finger on the screen is a child playing";
  // Let go: the wait starts again from the release.
  tw.ReleaseScreen({100, 100});
  tw.TickSeconds(HintHand::kIdleSeconds - 0.2f);
  EXPECT_FALSE(Hint().showing());
  tw.TickSeconds(0.3f);
  EXPECT_TRUE(Hint().showing());
}

TEST_F(HintHandTest, ANewStepStartsTheWaitAgainAndAStepWithNothingToDoShowsNothing) {
  tw.TickSeconds(3);
  step->wants = Tap({400, 400}, "the next step");
  tw.TickSeconds(3);
  EXPECT_FALSE(Hint().showing()) << "the step changed 3 s ago: that is progress";
  tw.TickSeconds(1.2f);
  ASSERT_TRUE(Hint().showing());
  EXPECT_EQ(Hint().gesture()->what, "the next step");

  // A tool on its way, a cover fading: nothing to do, so no hand.
  step->wants.reset();
  tw.Tick();
  EXPECT_FALSE(Hint().showing());
  tw.TickSeconds(10);
  EXPECT_FALSE(Hint().showing());
}

struct Played {
  const char* name;
  HintGesture gesture;
};

class HintHandPlays : public HintHandTest, public ::testing::WithParamInterface<Played> {};

TEST_P(HintHandPlays, TheGestureFromItsFirstPointToItsLastOverAndOver) {
  step->wants = GetParam().gesture;
  const std::vector<engine::Vec2>& path = GetParam().gesture.path;
  tw.TickSeconds(HintHand::kIdleSeconds + 0.05f);
  ASSERT_TRUE(Hint().showing());
  // Two plays of the gesture, sampled every frame.
  float toStart = 1e9f, toEnd = 1e9f, farthest = 0;
  int starts = 0;
  bool atStart = false;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    tw.Tick();
    const engine::Vec2 tip = Hint().tip();
    const float fromStart = engine::Vec2::Distance(tip, path.front());
    toStart = std::min(toStart, fromStart);
    toEnd = std::min(toEnd, engine::Vec2::Distance(tip, path.back()));
    farthest = std::max(farthest, fromStart);
    if (fromStart < 1 && !atStart) ++starts;
    atStart = fromStart < 1;
  }
  EXPECT_LT(toStart, 1);
  EXPECT_LT(toEnd, 1) << "the hand reaches where the gesture ends";
  if (path.size() == 1)
    EXPECT_LT(farthest, 1) << "a tap stays on its point";
  else
    EXPECT_GE(starts, 2) << "the gesture plays again from its start";
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, HintHandPlays,
    ::testing::Values(Played{"Tap", Tap({700, 600})},
                      Played{"Drag", {HintGesture::Kind::Drag, "drag it", {{400, 500}, {900, 500}, {900, 800}}}}),
    [](const auto& played) { return std::string(played.param.name); });

TEST_F(HintHandTest, APressOnWhatItPointsAtReachesIt) {
  engine::GameObject& canvas = *tw.world().Find("Canvas");
  engine::GameObject& target = tw.MakeObject("Target", &canvas);
  target.transform().rectSize = {120, 120};
  target.AddComponent<engine::Image>();
  int presses = 0;
  target.AddComponent<engine::Button>().AddListener([&presses] { ++presses; });
  tw.Tick();
  step->wants = HintGesture::TapOn("tap the target", &target);
  ASSERT_TRUE(step->wants);
  tw.TickSeconds(HintHand::kIdleSeconds + 0.6f);
  ASSERT_TRUE(Hint().showing());
  tw.Click(*target.GetComponent<engine::Button>());
  EXPECT_EQ(presses, 1) << "the hand is only a picture: the press goes through it";
}

class HintHandOnScreen : public HintHandTest, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(HintHandOnScreen, AllOfTheHandShowsWhereverItPoints) {
  step->wants = Tap(GetParam());
  tw.TickSeconds(HintHand::kIdleSeconds + 0.05f);
  ASSERT_TRUE(HandDrawn());
  EXPECT_GE(bounds.x0, 0);
  EXPECT_LE(bounds.x1, 1920);
  // The cuff at the end of the sleeve may go past the bottom edge, never the hand.
  EXPECT_GE(bounds.y0, 0);
  EXPECT_LE(bounds.y1, 1080 + 0.4f * 250);
}

// Screen points (origin bottom left): the middle, the right edge (the dress-up's categories),
// the bottom (the colour strip), the corner of both, the top left.
INSTANTIATE_TEST_SUITE_P(Points, HintHandOnScreen,
                         ::testing::Values(engine::Vec2{960, 540}, engine::Vec2{1880, 540}, engine::Vec2{960, 40},
                                           engine::Vec2{1880, 40}, engine::Vec2{70, 1060}));

}  // namespace
