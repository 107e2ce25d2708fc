// The parental gate as a grown-up and as a child meet it: passed, it opens what it guards;
// wrong answers, its close button and the back key leave that shut; a child's random taps
// never get through.
#include "gate/parental_gate.h"

#include <optional>
#include <set>

#include "gate_test_support.h"
#include "platform/engine/camera.h"
#include "platform/engine/image.h"
#include "platform/engine/random.h"
#include "platform/render/draw_list.h"

namespace {

using gate::ParentalGate;
using gate_test::Answer;
using gate_test::Challenge;
using gate_test::GateObject;

class ParentalGateTest : public ::testing::Test {
 protected:
  ParentalGateTest() : tw({.useSourceData = true}) {
    tw.Devices().services.app.familiesMode = true;
  }
  bool Guard() {
    return ParentalGate::Guard("the test link", [this] { ++opened; });
  }
  testing_support::TestWorld tw;
  int opened = 0;
};

TEST_F(ParentalGateTest, TheDefaultModeOpensAtOnceWithoutAGate) {
  tw.Devices().services.app.familiesMode = false;
  EXPECT_TRUE(Guard());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ParentalGate::Showing(), nullptr);
  EXPECT_EQ(GateObject(tw.world()), nullptr);
}

TEST_F(ParentalGateTest, AGrownUpReadsTheWordsAndPassesIt) {
  EXPECT_FALSE(Guard());
  tw.Tick();
  ASSERT_NE(ParentalGate::Showing(), nullptr);
  const std::vector<int> digits = Challenge(tw.world());
  ASSERT_EQ(digits.size(), 4u);
  EXPECT_EQ(std::set<int>(digits.begin(), digits.end()).size(), 4u) << "four different keys";
  for (int d : digits) EXPECT_TRUE(d >= 1 && d <= 9);
  EXPECT_FALSE(Guard()) << "a second link while it is open is refused";
  for (size_t i = 0; i + 1 < digits.size(); ++i) gate_test::PressKey(tw, digits[i]);
  EXPECT_EQ(opened, 0) << "nothing opens before the last key";
  gate_test::PressKey(tw, digits.back());
  EXPECT_EQ(opened, 1);
  tw.Tick();
  EXPECT_EQ(ParentalGate::Showing(), nullptr);
  EXPECT_EQ(GateObject(tw.world()), nullptr);
  EXPECT_TRUE(tw.Log().Contains("parental gate: passed; opening the test link"));
}

/// What the frame draws of the gate's sand-timer: the top bulb's sand, or nothing.
std::optional<float> SandDrawn(testing_support::TestWorld& tw) {
  const engine::GameObject* top = GateObject(tw.world(), "Panel/Rest/SandTop");
  if (top == nullptr || !top->activeInHierarchy()) return std::nullopt;
  const auto* sand = top->GetComponent<engine::Image>();
  render::DrawList frame;
  render::BuildDrawList(tw.world(), [](const engine::Sprite&) { return engine::Vec2{64, 64}; }, frame);
  for (const render::DrawCommand& c : frame.commands)
    if (c.sprite != nullptr && c.sprite == sand->sprite.get()) return sand->fillAmount;
  return std::nullopt;
}

[[nodiscard]] bool KeysShown(testing_support::TestWorld& tw) {
  const engine::GameObject* keys = GateObject(tw.world(), "Panel/Keys");
  return keys != nullptr && keys->activeInHierarchy();
}

TEST_F(ParentalGateTest, ThreeWrongAnswersRestItWithASandTimerThatEmptiesAsTheRestGoes) {
  Guard();
  tw.Tick();
  const std::vector<int> first = Challenge(tw.world());
  Answer(tw, false);
  ASSERT_NE(ParentalGate::Showing(), nullptr);
  EXPECT_NE(Challenge(tw.world()), first) << "a new challenge after a wrong answer";
  EXPECT_FALSE(SandDrawn(tw).has_value());
  Answer(tw, false);
  Answer(tw, false);
  // The gate stays, its keys give way to the timer, full at first and emptying.
  ASSERT_NE(ParentalGate::Showing(), nullptr) << "the rest shows on the gate itself";
  EXPECT_FALSE(KeysShown(tw));
  EXPECT_EQ(opened, 0);
  EXPECT_NEAR(ParentalGate::restingSeconds(), ParentalGate::kRestSeconds, 0.5);
  ASSERT_TRUE(SandDrawn(tw).has_value()) << "no timer drawn";
  EXPECT_NEAR(*SandDrawn(tw), 1.0f, 0.03f);
  tw.TickSeconds(static_cast<float>(ParentalGate::kRestSeconds) / 2);
  ASSERT_TRUE(SandDrawn(tw).has_value());
  EXPECT_NEAR(*SandDrawn(tw), 0.5f, 0.05f);
  // A child's presses where the keys were do nothing while it rests.
  tw.PressScreen({960, 390});
  tw.ReleaseScreen({960, 390});
  EXPECT_EQ(ParentalGate::wrongAnswersInRow(), 0);
  // Closed and asked for again mid-rest, it shows the timer as far as it has run.
  tw.Click(*GateObject(tw.world(), "Panel/Close")->GetComponent<engine::Button>());
  EXPECT_EQ(ParentalGate::Showing(), nullptr);
  tw.TickSeconds(static_cast<float>(ParentalGate::kRestSeconds) / 4);
  EXPECT_FALSE(Guard());
  tw.Tick();
  ASSERT_NE(ParentalGate::Showing(), nullptr) << "asked for while resting, the gate shows its rest";
  EXPECT_FALSE(KeysShown(tw));
  ASSERT_TRUE(SandDrawn(tw).has_value());
  EXPECT_NEAR(*SandDrawn(tw), 0.25f, 0.05f);
  // When the sand is gone the keys come back, and the link asked for waits on them.
  tw.TickSeconds(static_cast<float>(ParentalGate::kRestSeconds) / 4 + 0.5f);
  EXPECT_TRUE(KeysShown(tw));
  EXPECT_FALSE(SandDrawn(tw).has_value());
  EXPECT_EQ(Challenge(tw.world()).size(), 4u);

  // Closing between wrong answers does not start the count afresh.
  Answer(tw, false);
  Answer(tw, false);
  tw.Click(*GateObject(tw.world(), "Panel/Close")->GetComponent<engine::Button>());
  Guard();
  tw.Tick();
  Answer(tw, false);
  EXPECT_FALSE(KeysShown(tw));
  EXPECT_NEAR(ParentalGate::restingSeconds(), 2 * ParentalGate::kRestSeconds, 0.5)
      << "each rest is longer";
  tw.TickSeconds(static_cast<float>(ParentalGate::kRestSeconds));
  ASSERT_TRUE(SandDrawn(tw).has_value());
  EXPECT_NEAR(*SandDrawn(tw), 0.5f, 0.05f) << "the longer rest empties more slowly";
  tw.TickSeconds(static_cast<float>(ParentalGate::kRestSeconds) + 0.5f);
  Answer(tw, true);
  EXPECT_EQ(opened, 1) << "a grown-up still gets through after the rest";
}

TEST_F(ParentalGateTest, TheCloseButtonAndTheBackKeyLeaveItShut) {
  Guard();
  tw.Tick();
  tw.Click(*GateObject(tw.world(), "Panel/Close")->GetComponent<engine::Button>());
  EXPECT_EQ(ParentalGate::Showing(), nullptr);
  Guard();
  tw.Tick();
  tw.PressBackKey();
  ASSERT_NE(ParentalGate::Showing(), nullptr) << "the back key acts on its release";
  tw.ReleaseBackKey();
  EXPECT_EQ(ParentalGate::Showing(), nullptr);
  tw.TickSeconds(1);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(ParentalGate::restingSeconds(), 0) << "closing is no wrong answer";
}

TEST_F(ParentalGateTest, TheSceneBeneathTakesNoPress) {
  engine::GameObject& canvas = tw.MakeObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& under = tw.MakeObject("Under", &canvas);
  under.transform().rectSize = {1920, 1080};
  under.AddComponent<engine::Image>();
  int pressed = 0;
  under.AddComponent<engine::Button>().AddListener([&] { ++pressed; });
  Guard();
  tw.Tick();
  for (const engine::Vec2 p :
       {engine::Vec2{60, 60}, engine::Vec2{960, 540}, engine::Vec2{1860, 1020}}) {
    tw.PressScreen(p);
    tw.ReleaseScreen(p);
  }
  EXPECT_EQ(pressed, 0);
}

// A child who cannot read taps anywhere, as long as she likes: 10,000 taps, seeded, with the gate
// brought up again whenever it may open. The gate is never passed, and the rests keep the
// number of tries small.
TEST_F(ParentalGateTest, TenThousandRandomTapsNeverPassIt) {
  engine::Random taps(20270104u);
  int gatesShown = 0;
  for (int i = 0; i < 10000; ++i) {
    if (ParentalGate::Showing() == nullptr && ParentalGate::restingSeconds() == 0) {
      Guard();
      ++gatesShown;
    }
    const engine::Vec2 p{taps.Range(0.0f, 1920.0f), taps.Range(0.0f, 1080.0f)};
    tw.PressScreen(p);
    tw.ReleaseScreen(p);
  }
  EXPECT_EQ(opened, 0);
  EXPECT_GT(gatesShown, 5) << "the taps did reach the gate";
  EXPECT_FALSE(tw.Log().Contains("parental gate: passed"));
}

}  // namespace
