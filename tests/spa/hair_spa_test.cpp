// The spa from its first frame to its Next button, played the way a finger plays it.
#include <gtest/gtest.h>

#include "analytics/event_sink.h"
#include "analytics/send_events.h"
#include "platform/tween/tween.h"
#include "spa/comb_coll.h"
#include "spa/girl_picture.h"
#include "spa/spa_objects.h"
#include "spa/tool_drag.h"
#include "spa_test_support.h"

namespace {

using engine::GameObject;
using spa::HairSpa;
using spa_test::SpaTest;

// True only if the reference is set and the object and its parents are all active. A reference
// that is not set counts as inactive, so a negative check alone does not prove that the object
// exists.
bool Active(const engine::ObjectRef& o) { return o && o->activeInHierarchy(); }

// --- which variant a design plays --------------------------------------------------------

struct VariantCase {
  int design;
  int variant;
  // False for numbers that still play variant 1 but have to be reported in the log.
  bool isDesign;  // a number the menu's buttons set
};

class VariantChoiceTest : public SpaTest, public ::testing::WithParamInterface<VariantCase> {};

// Builds the spa for one design with girl 3 and checks that exactly one of the three variant roots
// is active, so two variants can't run over each other.
TEST_P(VariantChoiceTest, TheDesignPicksTheVariantAndItsRootAlone) {
  const VariantCase& c = GetParam();
  Build(c.design, 3);
  EXPECT_EQ(HairSpa::RandomScene.Get(), c.variant);
  EXPECT_EQ(Active(scene.hub->SpaScene1), c.variant == 1);
  EXPECT_EQ(Active(scene.hub->SpaScene2), c.variant == 2);
  EXPECT_EQ(Active(scene.hub->SpaScene3), c.variant == 3);
  EXPECT_EQ(tw.Log().Contains("is not one of the menu's designs"), !c.isDesign);
  // The variant's own picture of the chosen girl (girl 3 here), and no other.
  const spa::SpaVariant* running = spa::SpaVariant::Running();
  // An ASSERT, because the loop below reads through the pointer.
  ASSERT_NE(running, nullptr);
  // Girls are numbered from 1 and Characters from 0, so girl 3 is index 2.
  for (int girl = 0; girl < 6; ++girl) EXPECT_EQ(Active(running->Characters[girl]), girl == 2) << "girl " << girl + 1;
}

// Designs 11, 0, 99 and -4 are not the menu's: they fall back to variant 1 with a log line, where
// 2, 3, 5 and 15 reach the same variant silently.
INSTANTIATE_TEST_SUITE_P(Designs, VariantChoiceTest,
                         ::testing::Values(VariantCase{1, 2, true}, VariantCase{4, 2, true}, VariantCase{7, 2, true},
                                           VariantCase{12, 3, true}, VariantCase{13, 3, true},
                                           VariantCase{14, 3, true}, VariantCase{2, 1, true},
                                           VariantCase{3, 1, true}, VariantCase{5, 1, true},
                                           VariantCase{15, 1, true}, VariantCase{11, 1, false},
                                           VariantCase{0, 1, false}, VariantCase{99, 1, false},
                                           VariantCase{-4, 1, false}),
                         [](const auto& p) {
                           // A test name can't hold a minus sign, so design -4 becomes
                           // DesignMinus4.
                           const int d = p.param.design;
                           return "Design" + std::string(d < 0 ? "Minus" : "") + std::to_string(d < 0 ? -d : d);
                         });

// --- the chains -----------------------------------------------------------------------------

TEST_F(SpaTest, Variant1UnclipsThenShampoosShowersDriesAndCombsToTheNextButton) {
  // Design 5 plays variant 1, the one whose tools wait for the hair clip to be opened.
  Build(5);
  spa::SpaVariant& v = *scene.hub;
  EXPECT_TRUE(Active(scene.hub->DefaultHair));
  EXPECT_FALSE(Active(v.Shampo)) << "no tool before the clip is open";
  tw.Click(*scene.clip);
  EXPECT_FALSE(Active(scene.hub->DefaultHair));
  EXPECT_TRUE(Active(v.OpenHair));
  tw.Click(*scene.clip);  // a second tap while the clip flies off starts nothing more

  // The tool flies in first, and a rub before it can be dragged would touch nothing, so each step
  // waits for its tool.
  ASSERT_TRUE(WaitForDraggable(*v.Shampo.Get()));
  EXPECT_TRUE(Active(v.Bubble));
  EXPECT_TRUE(Active(v.ShampoBar));
  EXPECT_FALSE(Active(v.Shower));
  const std::vector<engine::Vec3> bubbles = BubblePoints(v);
  // Only the first 30 bubble points are rubbed: 30 x 0.025 = 0.75, and that already ends the
  // shampoo step. The loop below checks that every bubble is fully visible all the same, including
  // those the finger did not reach.
  Rub(*v.Shampo.Get(), {bubbles.begin(), bubbles.begin() + 30});
  EXPECT_FLOAT_EQ(Fill(), 0.75f) << "30 bubbles at 0.025";
  EXPECT_FALSE(Active(v.ShampoBar));
  for (const engine::ObjectRef& b : v.Bubbles) EXPECT_FLOAT_EQ(spa::AlphaOf(*b.Get()), 1) << b->name;

  PlayShower(v);
  EXPECT_FLOAT_EQ(Fill(), 1.0f) << "40 new contacts fill the bar exactly";
  EXPECT_TRUE(Active(v.WaterLayer));
  // The first four children of the open hair are its strands; plain white means the image is drawn
  // without a tint.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(v.OpenHair->transform().GetChild(i).gameObject().GetComponent<engine::Image>()->color,
              (engine::Color{1, 1, 1, 1}))
        << "strand " << i << " washed clean";

  PlayDryer(v);
  EXPECT_FALSE(Active(v.WaterLayer)) << "dry";
  // The dryer swaps the layers: the clean hair is fully visible and the open hair fully
  // transparent. The open hair is faded here, so its alpha is checked and not its active flag.
  EXPECT_FLOAT_EQ(spa::AlphaOf(*v.CleanHair.Get()), 1);
  EXPECT_FLOAT_EQ(spa::AlphaOf(*v.OpenHair.Get()), 0);
  EXPECT_FALSE(NextShown());

  PlayComb(v, 5);
  // The fill is a sum of float steps, so it is compared with a tolerance.
  EXPECT_NEAR(Fill(), 1.0f, 1e-5f);
  // Next comes some time after the last comb part, so the test waits up to three seconds for it.
  ASSERT_TRUE(WaitFor([this] { return NextShown(); }, 3)) << "no Next after the comb";
  EXPECT_TRUE(Active(scene.hub->AdsCallermy));
  EXPECT_FALSE(Active(v.Comb));
  EXPECT_EQ(analytics::SendEvents::IntersitialPlace.Get().value_or(""), "HairSpa: Level Complete");
  // Checks each tool's own flag: a hidden parent must not make a tool that was left switched on
  // look put away.
  for (GameObject* tool : {v.Shampo.Get(), v.Shower.Get(), v.Dryer.Get()}) EXPECT_FALSE(tool->activeSelf()) << tool->name;
  // Four steps, each praised once: voice, jingle, particles.
  EXPECT_EQ(tw.Log().Count("Shampo Done"), 1);
}

// The chain of variant 2: tweezing, the turn button, then the same washing steps as variant 1. The
// shampoo must not appear before the turn, or it would work on the hair seen from the front.
TEST_F(SpaTest, Variant2PlucksEightLeavesOntoTheTrayTurnsHerRoundAndWashes) {
  Build(4);
  spa::HairSpa2& v = *scene.v2;
  GameObject& tray = *v.Trey.Get();
  // The tray is held by reference because it is inspected after it has been hidden; its children
  // stay reachable then.
  ASSERT_TRUE(WaitForDraggable(*v.Tuser.Get()));
  // The arrow guides the first pluck only.
  tw.PressOn(*v.Tuser.Get());
  // The arrow shows while the tool is held for the first time and is gone on release.
  EXPECT_TRUE(Active(v.TuserArrow));
  tw.ReleaseOn(*v.Tuser.Get());
  EXPECT_FALSE(Active(v.TuserArrow));

  PlayLeaves(v);
  ASSERT_TRUE(WaitFor([&v] { return Active(v.TurnBtn); }, 5)) << "no turn button after eight leaves";
  // The counter ends one above the number of leaves, so eight plucked leaves read 9.
  EXPECT_EQ(v.picksCount, 9);
  EXPECT_EQ(v.TuserCount, 1);
  EXPECT_FALSE(Active(v.Tuser));
  EXPECT_FALSE(tray.activeSelf());
  // Each plucked leaf has become a child of the tray. It must sit at the tray's origin, and its
  // animation must be gone, since an animation still running could move it away again.
  ASSERT_EQ(tray.transform().childCount(), 8);
  for (int i = 0; i < 8; ++i) {
    GameObject& leaf = tray.transform().GetChild(i).gameObject();
    EXPECT_EQ(leaf.transform().localPosition(), (engine::Vec3{0, 0, 0})) << leaf.name;
    EXPECT_EQ(leaf.GetComponent<engine::Animation>(), nullptr) << leaf.name << " still animates";
  }
  EXPECT_FALSE(Active(v.Shampo)) << "the shampoo waits for the turn";

  tw.Click(*scene.turn);
  EXPECT_FALSE(Active(v.FrontHair));
  EXPECT_TRUE(Active(v.DefaultBackHair2));
  PlayShampoo(v);
  PlayShower(v);
  // Children 5 to 9 of the open hair are the five dirt patches. The shower fades them out and does
  // not remove them, so the indices stay valid.
  for (int i = 5; i <= 9; ++i)
    EXPECT_FLOAT_EQ(spa::AlphaOf(v.OpenHair->transform().GetChild(i).gameObject()), 0) << "dirt " << i << " washed away";
  PlayDryer(v);
  EXPECT_FALSE(NextShown());
  PlayComb(v, 5);
  EXPECT_TRUE(WaitFor([this] { return NextShown(); }, 3));
}

// The longest chain: after the wash come comb, straightener and scissors. Each step hands over to
// another hair layer, so the test checks the alpha of the layer that goes as well as of the one
// that comes.
TEST_F(SpaTest, Variant3WashesThenStraightensAndCutsAlongSevenMarks) {
  Build(13);
  spa::HairSpa3& v = *scene.v3;
  PlayShampoo(v);
  PlayShower(v);
  EXPECT_FLOAT_EQ(spa::AlphaOf(*v.OpenHair.Get()), 0) << "ten contacts wash the open hair away";
  EXPECT_FLOAT_EQ(spa::AlphaOf(*v.WashHair.Get()), 1);
  PlayDryer(v);
  EXPECT_TRUE(Active(v.DryHair));
  ASSERT_TRUE(WaitForDraggable(*v.Comb.Get()));
  // Five parts end the comb elsewhere; here it takes seven.
  Rub(*v.Comb.Get(), CombPartPoints(v, 5), true, 3);
  // Gives a wrongly ended comb step time to put the comb away and bring in the straightener, so
  // that the two checks below would see it.
  tw.TickSeconds(2);
  EXPECT_TRUE(Active(v.Comb)) << "the fifth part ended the comb";
  EXPECT_FALSE(Active(v.Straightner));
  // Goes over all seven parts, the five already combed included; the repeats do no harm, and the
  // two new parts complete the step.
  Rub(*v.Comb.Get(), CombPartPoints(v, 7), true, 3);

  PlayStraightener(v);
  EXPECT_FLOAT_EQ(spa::AlphaOf(*v.StraightHair.Get()), 1);
  EXPECT_FLOAT_EQ(spa::AlphaOf(*v.WashHair.Get()), 0);
  PlayScissors(v);
  // The end has a fixed order: the cut hair replaces the straight hair, the scissors leave, and
  // only then does Next show. The check in between would fail if Next came together with the cut.
  ASSERT_TRUE(WaitFor([&v] { return Active(v.CuttedHair); }, 5)) << "the hair was never cut";
  EXPECT_FALSE(Active(v.StraightHair));
  EXPECT_FALSE(NextShown()) << "Next waits for the scissors to leave";
  ASSERT_TRUE(WaitFor([this] { return NextShown(); }, 5));
  EXPECT_FALSE(Active(v.Scissor));
  EXPECT_EQ(v.Scissor->transform().localScale(), (engine::Vec3{106.144f, 106.144f, 89}))
      << "the scissors end at their arrival size";
}

// The two arrows are shared by several tools: one guides shampoo, shower and dryer, the other comb
// and straightener, and the scissors have none. A guide left on from the step before would show up
// as a wrong pair.
TEST_F(SpaTest, Variant3ShowsOnlyTheGuideOfTheToolOnScreenAndTheCurlsGiveWayToStraightHair) {
  Build(13);
  spa::HairSpa3& v = *scene.v3;
  // Which guide shows while each tool rests, waiting for the finger.
  const auto guidesAtRest = [&](engine::GameObject& tool) {
    // An EXPECT and not an ASSERT: the lambda returns a value, and a fatal assertion can only be
    // used in a function that returns void.
    EXPECT_TRUE(WaitForDraggable(tool)) << tool.name;
    return std::pair{Active(v.ShampoArrow), Active(v.CombArrow)};
  };
  EXPECT_EQ(guidesAtRest(*v.Shampo.Get()), std::pair(true, false));
  Rub(*v.Shampo.Get(), BubblePoints(v));
  EXPECT_EQ(guidesAtRest(*v.Shower.Get()), std::pair(true, false));
  Rub(*v.Shower.Get(), BubblePoints(v));
  EXPECT_EQ(guidesAtRest(*v.Dryer.Get()), std::pair(true, false));
  // The dryer is held in one place over the clean hair instead of being rubbed along points.
  HoldOn(*v.Dryer.Get(), v.CleanHair->transform().position(), 2.5f);
  EXPECT_EQ(guidesAtRest(*v.Comb.Get()), std::pair(false, true));
  Rub(*v.Comb.Get(), CombPartPoints(v, 7), true, 3);
  EXPECT_EQ(guidesAtRest(*v.Straightner.Get()), std::pair(false, true));
  // The curls are still visible before the straightener runs, so the zero checked after it is a
  // real change.
  EXPECT_GT(spa::AlphaOf(*v.CleanHair.Get()), 0.8f) << "her dried curls";
  PlayStraightener(v);
  EXPECT_FLOAT_EQ(spa::AlphaOf(*v.CleanHair.Get()), 0) << "no curl stands out around the straight hair";
  EXPECT_EQ(guidesAtRest(*v.Scissor.Get()), std::pair(false, false));
}

// --- leaving the scene ----------------------------------------------------------------------

struct LeaveCase {
  const char* name;
  // True leaves by calling NextMove directly, false by clicking the home button.
  bool viaNext;
};

class LeaveTest : public SpaTest, public ::testing::WithParamInterface<LeaveCase> {};

// Leaves in the middle of a step, when a tool is moving and a delayed step is pending. Whatever
// outlived the scene would then act on destroyed objects or put a tool into the next scene.
TEST_P(LeaveTest, LeavingMidStepStopsEveryTaskAndTweenOfTheSpa) {
  world().scenes().Register("DesignSelection", 2, [](engine::World& w, std::string&) {
    w.CreateObject("Menu marker");
    return true;
  });
  world().scenes().Register("Loading", 1, [](engine::World& w, std::string&) {
    w.CreateObject("Loading marker");
    return true;
  });
  Build(13);
  spa::HairSpa3& v = *scene.v3;
  PlayShampoo(v);
  // Mid-flight: the shampoo flies home and the shower is due in a second.
  if (GetParam().viaNext) {
    scene.hub->NextMove();
  } else {
    tw.Click(*scene.home);
  }
  tw.Tick(2);
  const std::string expected = GetParam().viaNext ? "Loading" : "DesignSelection";
  EXPECT_EQ(world().scenes().GetActiveScene().name, expected);
  // The static instances have to be empty after the scene is gone, or later code would reach a
  // destroyed controller.
  EXPECT_EQ(HairSpa::instance.Get(), nullptr);
  EXPECT_EQ(spa::HairSpa3::instance.Get(), nullptr);
  // Cleared here so that the check at the end judges only what is logged after leaving. The five
  // seconds that follow are well past the one second in which the shower was due.
  tw.Log().Clear();
  tw.TickSeconds(5);
  for (GameObject* o : world().RootObjects()) EXPECT_FALSE(tween::Tween::IsTweening(*o)) << o->Path();
  EXPECT_EQ(world().Find("shower"), nullptr);
  for (const game_log::Line& line : tw.Log().Lines()) EXPECT_LT(line.level, game_log::Level::Warn) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveTest, ::testing::Values(LeaveCase{"Home", false}, LeaveCase{"Next", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// BraidScene is deliberately not registered. The game still goes to the loading scene and keeps
// BraidScene as the scene to load; the log names the reason.
TEST_F(SpaTest, NextWithoutTheBraidSceneGoesThroughTheLoadingSceneAndSaysWhy) {
  world().scenes().Register("Loading", 1, [](engine::World& w, std::string&) {
    w.CreateObject("Loading marker");
    return true;
  });
  Build(5);
  // Building the spa sends the start event by itself; NextMove then adds the completed event, so
  // the full list is compared both times.
  EXPECT_EQ(analytics::DefaultEventSink().Texts(), std::vector<std::string>{R"({"Hair Spa":"Start"})"});
  scene.hub->NextMove();
  tw.Tick();
  EXPECT_EQ(world().scenes().GetActiveScene().name, "Loading");
  EXPECT_EQ(core::GameManager::Instance().ScenetoLoad, "BraidScene");
  EXPECT_TRUE(tw.Log().Contains("'BraidScene' is not in this build"));
  EXPECT_EQ(analytics::DefaultEventSink().Texts(),
            (std::vector<std::string>{R"({"Hair Spa":"Start"})", R"({"Hair Spa":"Completed"})"}));
}

// --- a scene that lacks what the spa needs --------------------------------------------------

TEST_F(SpaTest, AMissingToolIsNamedOnceAndTheChainGoesOnToNext) {
  // BuildOnly stops before the first frame, which leaves room to take the tool away before the spa
  // looks for it in the tick below.
  BuildOnly(5);
  scene.hub->Shower = {};
  tw.Tick();
  EXPECT_EQ(tw.Log().Count("variant 1 lacks Shower"), 1);
  tw.Click(*scene.clip);
  // There is no shower step here: the dryer has to come straight after the shampoo, or the wait
  // for it would fail.
  PlayShampoo(*scene.hub);
  PlayDryer(*scene.hub);
  PlayComb(*scene.hub, 5);
  EXPECT_TRUE(WaitFor([this] { return NextShown(); }, 3));
}

struct MissingVariantCase {
  const char* name;
  int design;
  // Damages the built scene before its first frame.
  std::function<void(spa_test::SpaScene&)> breakIt;
  const char* said;
};

class MissingVariantTest : public SpaTest, public ::testing::WithParamInterface<MissingVariantCase> {};

// A missing tool can be skipped, but without a root or a controller the variant can't be played at
// all, so the spa returns to the menu.
TEST_P(MissingVariantTest, SendsTheChildBackToTheMenuAndSaysWhatIsMissing) {
  world().scenes().Register("DesignSelection", 2, [](engine::World& w, std::string&) {
    w.CreateObject("Menu marker");
    return true;
  });
  BuildOnly(GetParam().design);
  GetParam().breakIt(scene);
  tw.Tick(2);
  EXPECT_TRUE(tw.Log().Contains(GetParam().said));
  EXPECT_EQ(world().scenes().GetActiveScene().name, "DesignSelection");
}

// The first case empties the reference to the root. The second keeps the root and destroys only
// the controller component, so the two reach different log messages.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MissingVariantTest,
    ::testing::Values(
        MissingVariantCase{"NoRoot", 13, [](spa_test::SpaScene& s) { s.hub->SpaScene3 = {}; }, "SpaScene3 is not set"},
        MissingVariantCase{"NoController", 4,
                           [](spa_test::SpaScene& s) { s.v2->gameObject().world().Destroy(*s.v2); },
                           "no HairSpa2 under SpaScene2"}),
    [](const auto& p) { return std::string(p.param.name); });

// Girl 9 is beyond the six pictures. The spa falls back to index 0 and logs the number instead of
// indexing past the list.
TEST_F(SpaTest, AGirlNumberWithNoPictureShowsTheFirstGirl) {
  Build(5, 9);
  EXPECT_TRUE(Active(scene.hub->Characters[0]));
  EXPECT_TRUE(tw.Log().Contains("character 9 has no entry in Characters"));
}

}  // namespace

namespace {

// Each hair layer shows the chosen girl's own picture; a girl number with no pictures shows the
// first girl's, as her picture does.
struct GirlCase {
  int girl;
  // The resource path the image must end up with: the layer's base path followed by the girl's
  // number.
  const char* expected;
};

class GirlPictureTest : public ::testing::TestWithParam<GirlCase> {};

// Uses a world of its own with the source data turned on, as the sprites have to be found for
// real.
TEST_P(GirlPictureTest, AHairLayerShowsTheChosenGirlsPicture) {
  testing_support::TestWorldOptions options;
  options.useSourceData = true;
  testing_support::TestWorld tw(options);
  // Set before the layer is shown, because the picture is chosen at that moment.
  core::GameManager::Instance().characterNum = GetParam().girl;
  engine::GameObject& layer = tw.MakeObject("OpenHair");
  layer.SetActive(false);  // laid out hidden, as the open hair is: the picture comes when it shows
  auto& image = layer.AddComponent<engine::Image>();
  layer.AddComponent<spa::GirlPicture>().Picture = "spa/open";
  // Nothing is loaded while the layer is hidden, which proves that showing it is what sets the
  // sprite below.
  EXPECT_EQ(image.sprite, nullptr);
  layer.SetActive(true);
  ASSERT_NE(image.sprite, nullptr);
  EXPECT_EQ(image.sprite->path, GetParam().expected);
  // The fallback must not first try a path such as "spa/open9", which would be recorded as
  // missing.
  EXPECT_EQ(tw.world().resources().MissingPaths(), std::vector<std::string>{});
}

// 1 and 6 are the ends of the valid range; 0 and 9 lie outside it on either side, and both give
// "spa/open1".
INSTANTIATE_TEST_SUITE_P(Girls, GirlPictureTest,
                         ::testing::Values(GirlCase{1, "spa/open1"}, GirlCase{4, "spa/open4"},
                                           GirlCase{6, "spa/open6"}, GirlCase{0, "spa/open1"},
                                           GirlCase{9, "spa/open1"}),
                         [](const auto& p) { return "Girl" + std::to_string(p.param.girl); });

}  // namespace
