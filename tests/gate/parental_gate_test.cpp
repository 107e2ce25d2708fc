// The parental gate as a grown-up and as a child meet it: passed, it opens what it guards;
// wrong answers, its close button and the back key leave that shut; a child's random taps
// never get through.
#include "gate/parental_gate.h"

#include <set>

#include "gate_test_support.h"
#include "platform/engine/camera.h"
#include "platform/engine/image.h"
#include "platform/engine/random.h"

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

TEST_F(ParentalGateTest, ThreeWrongAnswersCloseItAndItRestsBeforeTheNextOne) {
  Guard();
  tw.Tick();
  const std::vector<int> first = Challenge(tw.world());
  Answer(tw, false);
  ASSERT_NE(ParentalGate::Showing(), nullptr);
  EXPECT_NE(Challenge(tw.world()), first) << "a new challenge after a wrong answer";
  Answer(tw, false);
  Answer(tw, false);
  EXPECT_EQ(ParentalGate::Showing(), nullptr);
  EXPECT_EQ(opened, 0);
  EXPECT_NEAR(ParentalGate::restingSeconds(), ParentalGate::kRestSeconds, 0.5);
  EXPECT_FALSE(Guard()) << "resting";
  tw.Tick();
  EXPECT_EQ(ParentalGate::Showing(), nullptr);

  tw.TickSeconds(static_cast<float>(ParentalGate::kRestSeconds) + 0.5f);
  Guard();
  tw.Tick();
  // Closing between wrong answers does not start the count afresh.
  Answer(tw, false);
  Answer(tw, false);
  tw.Click(*GateObject(tw.world(), "Panel/Close")->GetComponent<engine::Button>());
  Guard();
  tw.Tick();
  Answer(tw, false);
  EXPECT_EQ(ParentalGate::Showing(), nullptr);
  EXPECT_NEAR(ParentalGate::restingSeconds(), 2 * ParentalGate::kRestSeconds, 0.5)
      << "each rest is longer";
  tw.TickSeconds(static_cast<float>(2 * ParentalGate::kRestSeconds) + 0.5f);
  Guard();
  tw.Tick();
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
