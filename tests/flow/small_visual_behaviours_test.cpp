// The small looping and one-shot behaviours that draw a child's eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "flow/blink2.h"
#include "flow/buttoneffect2.h"
#include "flow/down_arrow_effect.h"
#include "flow/eye.h"
#include "flow/hide_panel.h"
#include "flow/left_arrow_effect.h"
#include "flow/on_play.h"
#include "flow/pop_net.h"
#include "flow/scale_btn_effect.h"
#include "flow/stopanim.h"
#include "flow_test_support.h"
#include "platform/tween/tween.h"
#include "play/button_effect.h"
#include "play/scale_object.h"

namespace {

using engine::Vec3;

class SmallBehavioursTest : public flow_test::FlowTest {};

/// A task of the loading kind, waiting in real time, next to a game-time delayed call.
class RealTimeCounter final : public engine::Behaviour {
  GAME_COMPONENT(RealTimeCounter)
 public:
  int ticks = 0;
  bool delayedRan = false;
  void Start() override {
    StartCoroutine(Count());
    // This is half a second of game time: at time scale 0 it doesn't come due, however many
    // real-time ticks pass.
    Invoke([this] { delayedRan = true; }, 0.5f);
  }

 private:
  engine::Task Count() {
    for (;;) {
      co_await engine::WaitForSecondsRealtime{0.1f};
      ++ticks;
    }
  }
};


struct LoopCase {
  const char* name;
  std::function<void(engine::GameObject&)> add;
  std::function<float(const engine::GameObject&)> measure;
  float low, high;  // the two ends of the swing
  float slack;      // how far the curve may overshoot an end in between
};

class LoopingBehaviourTest : public SmallBehavioursTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopingBehaviourTest, SwingsBetweenItsEndsWithoutEnd) {
  const LoopCase& c = GetParam();
  engine::GameObject& object = tw.MakeObject("Tool");
  // Scale and position are set before the behaviour is added, because the table's ends belong to
  // these starting values: the arrows, for example, swing x from 2 to 2.2 and y from 3 down to
  // 2.8.
  object.transform().SetLocalScale({89, 89, 89});
  object.transform().SetPosition({2, 3, 0});
  c.add(object);
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  for (int frame = 0; frame < 5 * 60; ++frame) {
    tw.Tick();
    low = std::min(low, c.measure(object));
    high = std::max(high, c.measure(object));
  }
  // The swing must reach each end and not pass it by more than the slack. For the scale case,
  // 0.011 + 0.001 lets the low lie between 88.988 and 89.012.
  EXPECT_NEAR(low, c.low, c.slack + 1e-3f);
  EXPECT_NEAR(high, c.high, c.slack + 1e-3f);
  EXPECT_GE(low, c.low - c.slack - 1e-3f);
  EXPECT_LE(high, c.high + c.slack + 1e-3f);
  // A single sweep could have touched both ends too; a tween still alive after 300 frames tells a
  // loop from a one-shot.
  EXPECT_TRUE(tween::Tween::IsTweening(object)) << "still going after five seconds";
}

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopingBehaviourTest,
    ::testing::Values(
        // Added to a tool at scale 89: pulses between 89 and 89.1 (InBack dips a hundredth below).
        LoopCase{"ScaleObjectAt89", [](engine::GameObject& o) { o.AddComponent<play::ScaleObject>(); },
                 [](const engine::GameObject& o) { return o.transform().localScale().x; }, 89.0f, 89.1f, 0.011f},
        LoopCase{"ButtonEffect", [](engine::GameObject& o) { o.AddComponent<play::ButtonEffect>(); },
                 [](const engine::GameObject& o) { return o.transform().rotationZ(); }, -5.0f, 5.0f, 0.0f},
        LoopCase{"buttoneffect2", [](engine::GameObject& o) { o.AddComponent<flow::buttoneffect2>(); },
                 [](const engine::GameObject& o) { return o.transform().rotationZ(); }, -5.0f, 2.0f, 0.0f},
        LoopCase{"LeftArrowEffect", [](engine::GameObject& o) { o.AddComponent<flow::LeftArrowEffect>(); },
                 [](const engine::GameObject& o) { return o.transform().position().x; }, 2.0f, 2.2f, 0.0f},
        LoopCase{"DownArrowEffect", [](engine::GameObject& o) { o.AddComponent<flow::DownArrowEffect>(); },
                 [](const engine::GameObject& o) { return o.transform().position().y; }, 2.8f, 3.0f, 0.0f}),
    [](const ::testing::TestParamInfo<LoopCase>& p) { return std::string(p.param.name); });

TEST_F(SmallBehavioursTest, ScaleBtnEffectSpringsToOnePointOneAndBack) {
  engine::GameObject& button = tw.MakeObject("Button");
  button.AddComponent<flow::ScaleBtnEffect>();
  tw.Tick();  // started
  // The half second is counted from the tick that started the behaviour, so the sample falls at
  // the end of the first leg, where the elastic curve has settled.
  tw.TickSeconds(0.5f);
  EXPECT_NEAR(button.transform().localScale().x, 1.1f, 1e-3f) << "the spring settles at the end of a leg";
  // The elastic curve overshoots past 1.1 on the way but never shrinks the button below 1.
  float low = 2, high = 0;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    tw.Tick();
    low = std::min(low, button.transform().localScale().x);
    high = std::max(high, button.transform().localScale().x);
  }
  EXPECT_GE(low, 1.0f - 1e-3f);
  // Dropping under 1.05 shows that the return leg ran; a button that stayed at 1.1 would pass the
  // lower bound alone.
  EXPECT_LT(low, 1.05f);
  EXPECT_GT(high, 1.1f);
  EXPECT_LT(high, 1.15f);
}

TEST_F(SmallBehavioursTest, PopNetSilencesAndFreezesGameTimeWhileRealTimeGoesOn) {
  // Sound is off beforehand, so the volume of 1 after closing can't be left over from the start.
  core::GameManager::Instance().SoundOn = false;  // the menu's sound was off
  engine::AudioListener::volume = 0;
  engine::GameObject& arrow = tw.MakeObject("Arrow");
  arrow.AddComponent<flow::LeftArrowEffect>();
  tw.Tick();
  engine::GameObject& popup = tw.MakeObject("NoInternet");
  // The popup is inactive before it gets the component, so the activation below is what sets off
  // the freeze.
  popup.SetActive(false);
  popup.AddComponent<flow::popNet>();

  popup.SetActive(true);
  EXPECT_EQ(engine::AudioListener::volume, 0);
  EXPECT_EQ(world().time().timeScale(), 0);
  auto& counter = tw.MakeObject("Loader").AddComponent<RealTimeCounter>();
  tw.Tick();
  const Vec3 frozenAt = arrow.transform().position();
  tw.TickSeconds(2);
  EXPECT_EQ(arrow.transform().position(), frozenAt);
  EXPECT_FALSE(counter.delayedRan);
  // Two seconds hold twenty waits of 0.1 s. If each wait ended a frame late it would take 7
  // frames, which still gives 17 in 120 frames, so 15 leaves room for rounding.
  EXPECT_GE(counter.ticks, 15);

  popup.SetActive(false);
  EXPECT_EQ(world().time().timeScale(), 1);
  EXPECT_EQ(engine::AudioListener::volume, 1) << "closing gives the sound back, whatever the menu said";
  EXPECT_FALSE(core::GameManager::Instance().SoundOn);
  tw.TickSeconds(0.6f);
  EXPECT_TRUE(counter.delayedRan);
  EXPECT_NE(arrow.transform().position(), frozenAt);
}

TEST_F(SmallBehavioursTest, Blink2TogglesAlphaAndStopsWithItsObject) {
  engine::GameObject& overlay = tw.MakeObject("Overlay");
  auto& image = overlay.AddComponent<engine::Image>();
  auto& blink = overlay.AddComponent<flow::Blink2>();
  EXPECT_EQ(image.color.a, 0);
  EXPECT_GE(blink.time_, 0.75f);
  EXPECT_LE(blink.time_, 1.25f);

  int shows = 0;
  float previous = image.color.a;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    tw.Tick();
    // Catches only the frame where alpha goes from 0 to 1, so each show counts once. By then
    // `time_` must hold the length of the visible phase, which has a shorter range than the hidden
    // one checked above.
    if (image.color.a == 1 && previous == 0) {
      ++shows;
      EXPECT_GE(blink.time_, 0.0f);
      EXPECT_LE(blink.time_, 0.5f);
    }
    previous = image.color.a;
  }
  // The longest round is 1.25 s hidden plus 0.5 s shown; 10 / 1.75 is about 5.7, so five shows fit
  // even when every wait is the longest.
  EXPECT_GE(shows, 5);  // at most 1.75 s a round

  overlay.SetActive(false);
  // The count covers the whole world's tasks, so zero shows that the blink's task ended with the
  // deactivation and isn't merely waiting.
  EXPECT_EQ(world().tasks().RunningCount(), 0);
  const float frozen = image.color.a;
  tw.TickSeconds(3);
  EXPECT_EQ(image.color.a, frozen);
  // Forced to 1, so the 0 after activation must come from the activation itself and not from where
  // the blink happened to stop.
  image.color.a = 1;
  overlay.SetActive(true);
  EXPECT_EQ(image.color.a, 0) << "each activation starts hidden";
}

struct EyeCase {
  const char* name;
  engine::Vec2 pointer;  // world point
  Vec3 expected;         // lens local position
};

class EyeTest : public SmallBehavioursTest, public ::testing::WithParamInterface<EyeCase> {};

TEST_P(EyeTest, LeansTowardsThePointerByAtMostATenth) {
  const EyeCase& c = GetParam();
  engine::GameObject& camera = tw.MakeObject("Camera");
  camera.tag = "MainCamera";
  camera.AddComponent<engine::Camera>();
  engine::GameObject& face = tw.MakeObject("Face");
  face.transform().SetLocalPosition({1, 1, 0});
  engine::GameObject& lens = tw.MakeObject("Lens", &face);
  lens.transform().SetLocalPosition({0.5f, 0, 0});
  lens.AddComponent<flow::Eye>();
  tw.Tick();
  tw.DragTo(c.pointer);
  // Repeated with the pointer held still: a lean measured from the current place instead of the
  // resting one would creep further each frame.
  for (int frame = 0; frame < 3; ++frame) {
    tw.Tick();
    const Vec3 at = lens.transform().localPosition();
    EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << "frame " << frame;
    EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << "frame " << frame;
  }
}

// The lean follows the direction to the pointer, with its length capped at 0.1. For FarUpRight the
// offset is (3, 4) with length 5, so the lean is (0.06, 0.08) and local x goes from 0.5 to 0.56.
// For Near the offset (0.05, -0.03) is about 0.058 long, under the cap, and is taken whole.
INSTANTIATE_TEST_SUITE_P(
    Pointer, EyeTest,
    ::testing::Values(
        // The lens rests at world (1.5, 1): a far pointer pulls it a tenth of the way.
        EyeCase{"FarRight", {4.5f, 1}, {0.6f, 0, 0}},
        EyeCase{"FarUpRight", {4.5f, 5}, {0.56f, 0.08f, 0}},
        // Within reach the lens goes right under it and stays there.
        EyeCase{"Near", {1.55f, 0.97f}, {0.55f, -0.03f, 0}}),
    [](const ::testing::TestParamInfo<EyeCase>& p) { return std::string(p.param.name); });

TEST_F(SmallBehavioursTest, OnPlaySweepsChildZeroOnEveryActivation) {
  engine::GameObject& button = tw.MakeObject("Play");
  button.SetActive(false);
  engine::GameObject& shine = tw.MakeObject("Shine", &button);
  button.AddComponent<flow::OnPlay>();
  // The second round begins with the shine left at the far end, so it shows that activation puts
  // it back.
  for (int activation = 0; activation < 2; ++activation) {
    button.SetActive(true);
    // Checked before any tick: the activation itself has to place the shine, or it would be drawn
    // at its old place first.
    EXPECT_EQ(shine.transform().localPosition(), (Vec3{-213, 8.9f, 0}));
    tw.TickSeconds(0.55f);
    EXPECT_EQ(shine.transform().localPosition(), (Vec3{406.57f, 8.9f, 0}));
    button.SetActive(false);
  }
}

TEST_F(SmallBehavioursTest, HidePanelAndStopAnimActOnTheirOwnObject) {
  engine::GameObject& panel = tw.MakeObject("Panel");
  panel.AddComponent<flow::HidePanel>();
  auto& animation = panel.AddComponent<engine::Animation>();
  panel.AddComponent<flow::stopanim>();
  // Both methods are called by name, and the result tells whether a component answered. The panel
  // is hidden last, so the animation is checked while its object is still active.
  EXPECT_TRUE(panel.SendMessage("StopAnim"));
  EXPECT_FALSE(animation.enabled());
  EXPECT_TRUE(panel.SendMessage("DeActive"));
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
