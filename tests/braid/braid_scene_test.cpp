// The brush, its tip and the braid scene's edges: strokes that skip dots or leave the guide,
// the brush going home, the guide popping up only while held, the fans and fades of single
// designs, the ad gate, leaving, and scene data the course cannot use.
#include <string>

#include "analytics/send_events.h"
#include "braid_test_support.h"
#include "support/drawn_frame.h"
#include "platform/engine/scene_manager.h"

namespace {

using braid_test::BraidWorld;

// Drives a braid scene built in code with a simulated finger, then reads the result from the
// StepNo and LayerNo counters, active flags, scales and image alphas. A test on the fixture's
// scene calls Open first, because it fills the scene, brush, tip and list members that the helpers
// dereference. A stroke made by hand sets finger to the brush's place before GrabBrush, since
// TipTo starts its slide from finger. TraceCurrentGuide does all of this itself, including the
// release.
class BraidSceneTest : public BraidWorld {
 protected:
  braid::BraidScene& Open(int design, braid_test::Counts counts = {}) {
    // The design number is set before the scene is built, so the first two frames already run with
    // it and with the filled arrays.
    core::GameManager::Instance().DesignNo = design;
    braid::BraidScene& s = BuildScene(design, counts);
    tw.Tick(2);
    return s;
  }
  // Guides are numbered from 1 and dots from 0. Child 0 of a guide is the holder of its dots. The
  // guide must exist, as the pointer is not checked.
  [[nodiscard]] engine::GameObject& Dot(int guide, int dot) {
    return scene->ArrowAt(guide)->transform().GetChild(0).GetChild(dot).gameObject();
  }
  [[nodiscard]] int Counter() const { return tip->GetComponent<braid::BrushColl>()->counter; }
};

TEST_F(BraidSceneTest, AStrokeCountsOnlyDotsInOrderAndTheBrushGoesHome) {
  Open(1, {.dots = 4});
  const engine::Vec3 home = brush->transform().localPosition();
  engine::GameObject* guide = scene->ArrowAt(1);
  finger = At(*brush);
  GrabBrush();
  EXPECT_FLOAT_EQ(guide->transform().localScale().x, 1)
      << "the guide pops up while the brush is held";

  // Skipping: the stroke goes round the second dot; the third and fourth are not lit yet.
  const engine::Vec2 aside{120, 0};
  TipTo(At(Dot(1, 0)));
  // The tip's box is 24 wide and a dot's is 40, so they touch only with centres under 32 apart; a
  // path 120 to the side misses the second dot.
  TipTo(At(Dot(1, 0)) + aside);
  TipTo(At(Dot(1, 2)) + aside);
  TipTo(At(Dot(1, 2)));
  TipTo(At(Dot(1, 3)));
  EXPECT_EQ(Counter(), 1);
  // Leaving the guide and letting go: nothing completes, the brush jumps home at once.
  TipTo({500, -100});
  tw.ReleaseAt(finger);
  // No tick is called between the release and this check, so a return that took several frames
  // would fail.
  EXPECT_EQ(brush->transform().localPosition(), home);
  tw.TickSeconds(0.5f);
  EXPECT_FLOAT_EQ(guide->transform().localScale().x, 0) << "the guide pops down on release";
  EXPECT_EQ(core::GameManager::Instance().StepNo, 0);
  EXPECT_EQ(core::GameManager::Instance().LayerNo, 1);
  EXPECT_FALSE(layerList[0]->activeSelf());

  // Coming back, the stroke goes on from the dot it reached; a touched dot counts once.
  finger = At(*brush);
  GrabBrush();
  TipTo(At(Dot(1, 0)));
  // One dot was counted in the first stroke, so these three complete the guide of four; the
  // repeated first dot must add nothing.
  for (int d = 1; d < 4; ++d) TipTo(At(Dot(1, d)));
  tw.ReleaseAt(finger);
  tw.TickSeconds(0.5f);
  EXPECT_EQ(core::GameManager::Instance().StepNo, 1);
  EXPECT_EQ(core::GameManager::Instance().LayerNo, 2);
  EXPECT_TRUE(layerList[0]->activeSelf());
  EXPECT_EQ(Dot(1, 3).GetComponent<engine::Image>()->color.a, 1) << "traced dots light up";
}

TEST_F(BraidSceneTest, TheNextGuidePopsUpUnderTheBrushStillHeldAfterAStrand) {
  // One long stroke: the first strand is finished and the finger stays down. The guide that
  // comes next pops up under the held brush, and the same stroke traces it.
  Open(1, {.dots = 3});
  finger = At(*brush);
  GrabBrush();
  for (int d = 0; d < 3; ++d) TipTo(At(Dot(1, d)));
  for (int frame = 0; frame < 45; ++frame) tw.DragTo(finger);  // the strand turns; still held
  ASSERT_EQ(core::GameManager::Instance().LayerNo, 2);
  EXPECT_FLOAT_EQ(scene->ArrowAt(2)->transform().localScale().x, 1)
      << "the next guide shows while the brush is held, without a new press";
  for (int d = 0; d < 3; ++d) TipTo(At(Dot(2, d)));
  tw.ReleaseAt(finger);
  tw.TickSeconds(0.5f);
  EXPECT_EQ(core::GameManager::Instance().StepNo, 2);
  EXPECT_FLOAT_EQ(scene->ArrowAt(2)->transform().localScale().x, 1) << "a traced guide is not popped down again";
  EXPECT_FLOAT_EQ(scene->ArrowAt(3)->transform().localScale().x, 0) << "the guide pops down on release";
}

// Tracing downwards the next dot lies under the brush's handle: the popped guide's dots are drawn
// over the held brush, the next strand's too, and go back under it when it is let go.
TEST_F(BraidSceneTest, ThePoppedGuidesDotsAreDrawnOverTheHeldBrush) {
  Open(1, {.dots = 3});
  const engine::Sprite* brushPicture = test_support::Marked(*brush);
  const auto dotsOver = [&](int guide) {
    const render::DrawList frame = test_support::DrawnFrame(world());
    const int brushAt = test_support::DrawnAt(frame, brushPicture);
    int over = 0;
    for (int d = 0; d < 3; ++d)
      if (test_support::DrawnAt(frame, Dot(guide, d).GetComponent<engine::Image>()->sprite.get()) > brushAt) ++over;
    return over;
  };
  for (int guide : {1, 2})
    for (int d = 0; d < 3; ++d) test_support::Marked(Dot(guide, d));
  finger = At(*brush);
  GrabBrush();
  TipTo(At(Dot(1, 0)));
  EXPECT_EQ(dotsOver(1), 3) << "the first guide, held";
  for (int d = 1; d < 3; ++d) TipTo(At(Dot(1, d)));
  for (int frame = 0; frame < 45; ++frame) tw.DragTo(finger);  // the strand turns; still held
  ASSERT_EQ(core::GameManager::Instance().LayerNo, 2);
  EXPECT_EQ(dotsOver(2), 3) << "the next guide, popped mid-stroke";
  EXPECT_EQ(dotsOver(1), 0) << "the traced guide goes back under the brush";
  tw.ReleaseAt(finger);
  tw.Tick();
  EXPECT_EQ(dotsOver(2), 0) << "let go";
}

TEST_F(BraidSceneTest, PressingWithAHiddenGuidePopsNothingButStillDrags) {
  Open(1);
  engine::GameObject* guide = scene->ArrowAt(1);
  guide->SetActive(false);
  finger = At(*brush);
  GrabBrush();
  EXPECT_FLOAT_EQ(guide->transform().localScale().x, 0);
  TipTo({100, 0});
  // TipTo takes off the tip's offset of 80 above the brush's middle, so the finger itself ends
  // near (100, -80).
  EXPECT_NEAR(At(*tip).x, 100, 1);
  tw.ReleaseAt(finger);
}

TEST_F(BraidSceneTest, TheBrushTipIsUnderTheFingerFromThePressOn) {
  Open(1);
  const engine::Vec2 grip = At(*brush) + engine::Vec2{20, -30};  // off the middle, on the brush
  tw.PressAt(grip);
  for (const engine::Vec2 to : {grip, grip + engine::Vec2{-300, 200}, engine::Vec2{40, 10}}) {
    tw.DragTo(to);
    EXPECT_NEAR(At(*tip).x, to.x, 0.01f);
    EXPECT_NEAR(At(*tip).y, to.y, 0.01f);
  }
  tw.ReleaseAt({40, 10});
}

TEST_F(BraidSceneTest, TheBandGoesHomeUntilItReachesTheHairThenStaysPut) {
  Open(4);
  TraceCurrentGuide();  // the first guide ends side 1: the brush steps aside for the band
  ASSERT_TRUE(band->activeSelf());
  ASSERT_FALSE(brush->activeSelf());
  const engine::Vec3 home = band->transform().localPosition();
  tw.PressAt(At(*band));
  // The band's box is 80 wide and its target's is 60, so contact needs centres within 70. The
  // target is at (0, 320), well out of reach of this drag.
  tw.DragTo({200, 0});
  tw.DragTo({250, 0});
  tw.ReleaseAt({250, 0});
  EXPECT_EQ(band->transform().localPosition(), home) << "let go short of the hair: back at once";
  DragBandHome();
  // With its collider and drag component off, the tied band cannot be picked up again.
  EXPECT_FALSE(band->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(band->GetComponent<braid::BraidDrag>()->enabled());
  EXPECT_EQ(band->GetComponent<engine::Image>()->color.a, 0)
      << "the band now shows tied on the hair";
  EXPECT_FALSE(bandTarget->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(core::GameManager::Instance().LayerNo, 2);
  EXPECT_TRUE(brush->activeSelf());
}

TEST_F(BraidSceneTest, DesignOneFadesEarlierStrandsOnlyPastItsJumpValue) {
  Open(1);
  for (int g = 1; g <= 3; ++g) TraceCurrentGuide();
  for (int l = 1; l <= 3; ++l)
    EXPECT_EQ(layerList[static_cast<size_t>(l - 1)]->GetComponent<engine::Image>()->color.a, 1);
  TraceCurrentGuide();  // layer 4 is past JumpValue 3: layers 1-3 fade
  // The fade needs time to finish, because the alphas below are compared with exactly 0.
  tw.TickSeconds(1);
  for (int l = 1; l <= 3; ++l)
    EXPECT_EQ(layerList[static_cast<size_t>(l - 1)]->GetComponent<engine::Image>()->color.a, 0);
  EXPECT_EQ(layerList[3]->GetComponent<engine::Image>()->color.a, 1);
}

TEST_F(BraidSceneTest, DesignFiveFansItsSideStrandsBeforeTheSideShows) {
  Open(5);
  TraceCurrentGuide();
  TraceCurrentGuide();
  // The third guide ends the side: strands 1 and 2 fan out, the side appears once they have.
  finger = At(*brush);
  // This stroke is made by hand because TraceCurrentGuide waits 0.5 s after the release, by which
  // time the side would already be showing.
  GrabBrush();
  engine::GameObject* guide = scene->CurrentArrow();
  for (int d = 0; d < 3; ++d) TipTo(At(guide->transform().GetChild(0).GetChild(d).gameObject()));
  tw.ReleaseAt(finger);
  tw.Tick();
  EXPECT_FALSE(sideList[0]->activeSelf());
  tw.TickSeconds(0.4f);
  EXPECT_TRUE(sideList[0]->activeSelf());
  EXPECT_NEAR(layerList[0]->transform().rotationZ(), 35, 0.05f);
  EXPECT_NEAR(layerList[1]->transform().rotationZ(), -35, 0.05f);
  EXPECT_EQ(core::GameManager::Instance().LayerNo, 4);
}

TEST_F(BraidSceneTest, DesignFifteenIgnoresAFifthBoldGuide) {
  braid::BraidScene& s = Open(15);
  s.Bold = true;
  // The counters are set directly instead of tracing the guides: four bold guides done makes the
  // next call the fifth.
  s.boldcount = 4;
  const int layer = core::GameManager::Instance().LayerNo;
  s.BoldBraid();
  s.RotationTime = 5;
  s.ForFlowerActiveLayer();  // a sixth flower step
  tw.TickSeconds(0.5f);
  EXPECT_EQ(core::GameManager::Instance().LayerNo, layer);
  EXPECT_FALSE(s.NextBtn->activeSelf());
}

TEST_F(BraidSceneTest, ThirtySecondAdGate) {
  braid::BraidScene& s = Open(1);
  // The panel is hidden before each call, so the result tells whether this very call opened it.
  const auto panelAfterCall = [&](bool reachable) {
    dev.reachability->Set(reachable ? net::NetworkReachability::ReachableViaLocalAreaNetwork
                                    : net::NetworkReachability::NotReachable);
    s.LoadingAdPanel->SetActive(false);
    s.CallAdAfterThirtySec();
    return s.LoadingAdPanel->activeSelf();
  };
  tw.TickSeconds(29);
  EXPECT_FALSE(panelAfterCall(true)) << "before 30 s the gate is shut";
  tw.TickSeconds(1.1f);
  EXPECT_FALSE(panelAfterCall(false)) << "no network: no panel, the flag clears";
  EXPECT_FALSE(s.FortySecondBool);
  EXPECT_FALSE(panelAfterCall(true)) << "re-armed: shut again";
  // The wait is counted from the re-arming, not from the opening of the scene: some 30 s had
  // already passed when the gate was found shut again.
  tw.TickSeconds(30.1f);
  EXPECT_TRUE(panelAfterCall(true));
}

TEST_F(BraidSceneTest, NextLeavesForTheDecorationAndHomeForTheMenu) {
  for (const auto& [method, target] :
       {std::pair{"NextMove", "BraidDecoration"}, std::pair{"Home", "DesignSelection"}}) {
    SCOPED_TRACE(method);
    // Each exit gets a world of its own, since leaving replaces the active scene.
    testing_support::TestWorld local;
    device::AttachDeviceServices(local.world(), &dev.services);
    engine::World& w = local.world();
    for (const auto& [name, index] : {std::pair{"BraidScene", 5}, std::pair{"BraidDecoration", 6},
                                      std::pair{"DesignSelection", 2}}) {
      // The loader runs later, so it keeps its own copy of the name. Only BraidScene gets a
      // controller, and that one has none of the arrays BuildScene fills.
      w.scenes().Register(name, index, [n = std::string(name)](engine::World& in, std::string&) {
        engine::GameObject& root = in.CreateObject(n + " root");
        if (n == "BraidScene") root.AddComponent<braid::BraidScene>();
        return true;
      });
    }
    w.scenes().LoadScene("BraidScene");
    local.Tick(2);
    braid::BraidScene* s = braid::BraidScene::instance.Get();
    ASSERT_NE(s, nullptr);
    s->CallMethod(method);
    local.Tick();
    EXPECT_EQ(w.scenes().GetActiveScene().name, target);
  }
}

TEST_F(BraidSceneTest, CompletionSetsThePlacementOfTheCompletionAd) {
  // Cleared first, so a placement set earlier cannot satisfy the check at the end.
  analytics::SendEvents::IntersitialPlace.Get().reset();
  Open(12);
  for (int g = 0; g < 17; ++g) TraceCurrentGuide();
  // Design 12 takes 17 guides; if the course needed more, the test would stop here.
  ASSERT_TRUE(scene->IsComplete());
  EXPECT_EQ(analytics::SendEvents::IntersitialPlace.Get(),
            std::optional<std::string>("Braid Making: Level Complete"));
}

// --- scene data the course cannot use ------------------------------------------------------

TEST_F(BraidSceneTest, ADesignWithoutACourseOnlySoundsItsDots) {
  Open(11);
  EXPECT_TRUE(tw.Log().Contains("design 11 has no braid course"));
  // This guide is in none of the scene's arrays. It starts at scale 0, so it is enlarged to give
  // its dot an area the tip can touch.
  engine::GameObject& stray = Guide(99, canvas, 2);
  stray.transform().SetLocalScale({1, 1, 1});
  finger = At(*brush);
  GrabBrush();
  TipTo(At(stray.transform().GetChild(0).GetChild(0).gameObject()));
  tw.ReleaseAt(finger);
  tw.TickSeconds(1);
  EXPECT_EQ(core::GameManager::Instance().StepNo, 0);
  EXPECT_FALSE(scene->NextBtn->activeSelf());
  EXPECT_TRUE(brush->activeSelf());
}

struct BadData {
  const char* what;
  braid_test::Counts counts;
  int dotlessGuide;  // guide whose dots are taken away (0: none)
  int guidesTraced;  // guides the child traces before the fault is met
  const char* log;
  bool ends;  // the design ends there with Next shown
};

// GoogleTest finds this by argument type and shows the case's description in place of raw bytes.
void PrintTo(const BadData& c, std::ostream* os) { *os << c.what; }

// BraidSceneTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BraidBadDataTest : public BraidSceneTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BraidBadDataTest, LoggedAndStillPlayable) {
  const BadData& c = GetParam();
  Open(1, c.counts);
  if (c.dotlessGuide > 0) {
    engine::GameObject* guide = scene->ArrowAt(c.dotlessGuide);
    // Removing the holder takes all the dots with it, and the tick lets that happen before any
    // tracing.
    world().Destroy(guide->transform().GetChild(0).gameObject());
    tw.Tick();
  }
  for (int g = 0; g < c.guidesTraced; ++g) TraceCurrentGuide();
  tw.Tick();
  EXPECT_TRUE(tw.Log().Contains(c.log)) << c.log;
  EXPECT_EQ(scene->NextBtn->activeSelf(), c.ends);
  // LayerNo starts at 1 and rises by one per guide, so four traced guides give 5 even when strand
  // pictures are missing.
  EXPECT_EQ(core::GameManager::Instance().LayerNo, c.guidesTraced + 1) << "the course went on";
}

// Arrow numbers in the log count from 1, layer elements from 0: with two strands, the third guide
// asks for element 2. A missing strand picture does not end the design, while a missing or dotless
// guide does.
INSTANTIATE_TEST_SUITE_P(
    SceneData, BraidBadDataTest,
    ::testing::Values(
        BadData{"guides stop after 4", {.arrows = 4}, 0, 4, "Arrows has no arrow 5", true},
        BadData{"guide 3 without dots", {}, 3, 2, "has no dots under child 0 of arrow 3", true},
        BadData{"two strands only", {.layers = 2}, 0, 4, "Design1Layers has no element 2", false}));

}  // namespace
