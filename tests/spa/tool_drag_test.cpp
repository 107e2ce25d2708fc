// Tools under the finger: they follow it with the offset of the press, come back to rest when
// let go, and show their guides and working looks by name and variant.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "spa/bath_drag.h"
#include "spa/hair_spa_drag.h"
#include "spa/spa_objects.h"
#include "spa/tool_drag.h"
#include "spa_test_support.h"
#include "support/drawn_frame.h"
#include "support/main_camera.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using spa_test::SpaTest;

// An empty reference counts as not active, and an object under a switched-off parent does too.
bool Active(const engine::ObjectRef& o) { return o && o->activeInHierarchy(); }

/// Brings the running variant's wash chain to its shampoo (variant 1 through the clip,
/// variant 2 past the leaves by turning her at once).
spa::SpaVariant& ToShampoo(SpaTest& t, spa_test::SpaScene& scene, int design) {
  // Variant 3 needs no step of its own here, as its chain begins with the shampoo. Variant 2 gets
  // one more frame before the turn is called directly.
  if (design == 5) t.tw.Click(*scene.clip);
  if (design == 4) {
    t.tw.Tick();
    scene.v2->TurnChar();
  }
  t.tw.Tick();
  return *spa::SpaVariant::Running();
}

// Any tool name other than "shampo" selects variant 2's tweezers, so such a case has to use design
// 4.
struct HeldCase {
  int design;
  const char* tool;
};

class HeldToolTest : public SpaTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldToolTest, AHeldToolWorksUnderTheFingerDrawsOnTopAndRestsWhenLetGo) {
  const HeldCase& c = GetParam();
  Build(c.design);
  // In variant 2 the tweezers come first.
  GameObject& tool = std::string_view(c.tool) == "shampo" ? *ToShampoo(*this, scene, c.design).Shampo.Get()
                                                          : *scene.v2->Tuser.Get();
  auto& sprite = tool.AddComponent<engine::SpriteRenderer>();
  // An order of its own, so that the check after the release proves the old value came back and
  // not some default.
  sprite.sortingOrder = 12;
  ASSERT_TRUE(WaitForDraggable(tool));
  const Vec3 rest = tool.transform().localPosition();
  // Measured only after the tool has arrived, as the offset depends on its scale. With the contact
  // area 0.6 below the middle at a scale near 90, it comes to about 54 units.
  const Vec3 reach = ContactOffset(tool);
  ASSERT_GT(std::hypot(reach.x, reach.y), 40.0f) << "the contact area sits away from the middle";
  const Vec2 grip = tool.transform().position().xy() + Vec2{30, 20};  // off the centre, on the tool
  tw.PressAt(grip);
  EXPECT_EQ(sprite.sortingOrder, spa::ToolDrag::kHeldOrder);
  // The first position repeats the press point, so the contact area has to be under the finger
  // even before the finger moves. The press is off centre to show that the result does not depend
  // on where the tool was gripped.
  for (const Vec2 finger : {grip, grip + Vec2{-200, 50}, grip + Vec2{-400, 100}}) {
    tw.DragTo(finger);
    const Vec3 working = tool.transform().position() + reach;
    EXPECT_NEAR(working.x, finger.x, 0.01f) << "the contact area is under the finger";
    EXPECT_NEAR(working.y, finger.y, 0.01f);
    EXPECT_EQ(tool.transform().localPosition().z, 0);
  }
  tw.ReleaseAt(grip + Vec2{-400, 100});
  EXPECT_EQ(tool.transform().localPosition(), rest) << "back at rest in the frame of the release";
  EXPECT_EQ(sprite.sortingOrder, 12);
}

// The tool's name becomes the test's name, so it must be unique in the list and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Tools, HeldToolTest, ::testing::Values(HeldCase{5, "shampo"}, HeldCase{4, "tuser"}),
                         [](const auto& p) { return std::string(p.param.tool); });

/// The bar, its fill and Home: what a held tool must be drawn above.
std::vector<GameObject*> Covers(SpaTest& t, spa::SpaVariant& v) {
  // Marking gives these pictures sprites that can be found again in the draw list. DrawnAbove
  // reads them from each cover's Image, so call this before comparing.
  GameObject& bar = *v.ShampoBar.Get();
  std::vector<GameObject*> covers{&bar, spa::ChildAt(bar, 0), &t.scene.home->gameObject()};
  for (GameObject* cover : covers) test_support::Marked(*cover);
  return covers;
}

/// Whether `tool` is drawn after every one of `covers` in the frame of now.
::testing::AssertionResult DrawnAbove(SpaTest& t, const engine::Sprite* tool, const std::vector<GameObject*>& covers) {
  // A higher place in the draw list means drawn later, and so on top. A cover that is not drawn
  // gives a negative place and does not count against the tool, so a test must make sure its
  // covers are showing.
  const render::DrawList frame = test_support::DrawnFrame(t.world());
  const int at = test_support::DrawnAt(frame, tool);
  if (at < 0) return ::testing::AssertionFailure() << "the tool is not drawn";
  for (GameObject* cover : covers) {
    if (test_support::DrawnAt(frame, cover->GetComponent<engine::Image>()->sprite.get()) > at)
      return ::testing::AssertionFailure() << cover->name << " is drawn over the tool";
  }
  return ::testing::AssertionSuccess();
}

TEST_F(SpaTest, AHeldUiToolIsDrawnAboveTheBarAndHomeUntilLetGo) {
  Build(5);
  spa::SpaVariant& v = ToShampoo(*this, scene, 5);
  GameObject& shampo = *v.Shampo.Get();
  // The bar starts switched off; unless it is shown here, the comparison would leave it out.
  v.ShampoBar->SetActive(true);
  const engine::Sprite* tool = test_support::Marked(shampo);
  const auto covers = Covers(*this, v);
  ASSERT_TRUE(WaitForDraggable(shampo));
  tw.PressOn(shampo);
  tw.DragTo(scene.home->gameObject().transform().position().xy());
  EXPECT_TRUE(DrawnAbove(*this, tool, covers));
  tw.ReleaseAt(scene.home->gameObject().transform().position().xy());
  // DrawnAbove also fails for a tool that is not drawn at all. Checking first that it is drawn
  // makes the next line speak about order alone.
  ASSERT_GE(test_support::DrawnAt(test_support::DrawnFrame(world()), tool), 0);
  EXPECT_FALSE(DrawnAbove(*this, tool, covers)) << "let go, it rests among the tools again";
}

TEST_F(SpaTest, TheStraightenerIsDrawnAboveTheBarWithItsPlateWhileHeldAndNotAfterItsWork) {
  Build(13);
  spa::HairSpa3& v = *scene.v3;
  GameObject& straightener = *v.Straightner.Get();
  // The plate is followed rather than the tool's own picture, to show that children are lifted
  // together with the tool.
  const engine::Sprite* plate = test_support::Marked(*spa::ChildAt(straightener, 0));
  const auto covers = Covers(*this, v);
  // The straightener comes only after the whole wash chain, so the earlier tools are really
  // played, in their order.
  PlayShampoo(v);
  PlayShower(v);
  PlayDryer(v);
  ASSERT_TRUE(WaitForDraggable(*v.Comb.Get()));
  Rub(*v.Comb.Get(), CombPartPoints(v, 7), true, 3);
  ASSERT_TRUE(WaitForDraggable(straightener));
  tw.PressOn(straightener);
  tw.DragTo(Vec2{0, 480});
  EXPECT_TRUE(DrawnAbove(*this, plate, covers));
  // Let go above the hair, the tool returns to rest with its work still to do, so HoldOn can pick
  // it up again.
  tw.ReleaseAt(Vec2{0, 480});
  // Its work ends under the finger: on its way home it is below the bar and Home again.
  HoldOn(straightener, v.StraightHair->transform().position(), 2.5f);
  // The drag behaviour disappears when the work is done. This confirms that the hold was long
  // enough before the drawing order is checked.
  ASSERT_EQ(straightener.GetComponent<spa::ToolDrag>(), nullptr);
  ASSERT_GE(test_support::DrawnAt(test_support::DrawnFrame(world()), plate), 0);
  EXPECT_FALSE(DrawnAbove(*this, plate, covers));
}

TEST_F(SpaTest, APressAndReleaseInOneFrameOrADragOutOfTheWindowLeaveTheToolAtRest) {
  Build(5);
  spa::SpaVariant& v = ToShampoo(*this, scene, 5);
  GameObject& shampo = *v.Shampo.Get();
  ASSERT_TRUE(WaitForDraggable(shampo));
  const Vec3 rest = shampo.transform().localPosition();
  const Vec2 at = tw.ScreenPointOf(shampo);
  // Both events are queued before a single tick, so the tool sees press and release in the same
  // frame. The input queue takes screen points, hence ScreenPointOf above.
  world().input().PushPointerDown(at);
  world().input().PushPointerUp(at);
  tw.Tick();
  EXPECT_EQ(shampo.transform().localPosition(), rest);
  tw.PressScreen(at);
  // A point far outside the window; the release there must still bring the tool back to its exact
  // resting place.
  tw.DragScreen({-3000, 9000});
  tw.ReleaseScreen({-3000, 9000});
  EXPECT_EQ(shampo.transform().localPosition(), rest);
}

// Checks the sound during a press in variant 1. GuideTest compares it across the three variants
// after the release.
TEST_F(SpaTest, TheDragSoundPlaysOnEveryPressInVariant1Only) {
  Build(5);
  spa::SpaVariant& v = ToShampoo(*this, scene, 5);
  ASSERT_TRUE(WaitForDraggable(*v.Shampo.Get()));
  tw.PressOn(*v.Shampo.Get());
  EXPECT_TRUE(spa::IsSoundObjectPlaying("DragSound"));
  tw.ReleaseOn(*v.Shampo.Get());
}

// `guideWhileHeld` true means the arrow shows during the hold and hides at rest; false means the
// reverse, as in variant 3.
struct GuideCase {
  const char* name;
  int design;
  bool guideWhileHeld;
};

class GuideTest : public SpaTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(GuideTest, TheShampooArrowShowsWhileHeldOrWhileResting) {
  const GuideCase& c = GetParam();
  Build(c.design);
  spa::SpaVariant& v = ToShampoo(*this, scene, c.design);
  ASSERT_TRUE(WaitForDraggable(*v.Shampo.Get()));
  tw.PressOn(*v.Shampo.Get());
  EXPECT_EQ(Active(v.ShampoArrow), c.guideWhileHeld);
  // The drag jumps there in one frame, so the contact area does not sweep across the bubbles on
  // the way. They lie between x -175 and 175 and y 100 and 300 in world units.
  tw.DragTo({-600, -300});  // away from the hair: nothing foams
  tw.ReleaseAt({-600, -300});
  EXPECT_EQ(Active(v.ShampoArrow), !c.guideWhileHeld);
  EXPECT_EQ(spa::SpaVariant::Running(), &v);
  EXPECT_FLOAT_EQ(Fill(), 0) << "a drag that stays off the hair counts nothing";
  EXPECT_EQ(spa::IsSoundObjectPlaying("DragSound"), c.design == 5);
}

INSTANTIATE_TEST_SUITE_P(Variants, GuideTest,
                         ::testing::Values(GuideCase{"Variant1", 5, true}, GuideCase{"Variant2", 4, true},
                                           GuideCase{"Variant3", 13, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpaTest, TheShowerSpraysAndSoundsOnlyWhileHeldAndTheCombSoundStopsOnRelease) {
  Build(13);
  tw.Tick();
  spa::SpaVariant& v = *spa::SpaVariant::Running();
  GameObject& shower = *v.Shower.Get();
  // Skips the shampoo step by hiding the bottle and calling the shower directly, as only the
  // behaviour of holding matters here.
  v.Shampo->SetActive(false);
  v.ShowerCome();
  ASSERT_TRUE(WaitForDraggable(shower));
  // Child 0 is the working look and child 1 the spray, in the order in which the scene builds
  // them.
  auto* spray = spa::ChildEffect(shower, 1);
  GameObject& look = shower.transform().GetChild(0).gameObject();
  tw.PressOn(shower);
  EXPECT_TRUE(spray->isPlaying());
  EXPECT_TRUE(spa::IsSoundObjectPlaying("ShowerSound"));
  EXPECT_TRUE(look.GetComponent<engine::Image>()->enabled()) << "working look on";
  EXPECT_FALSE(shower.GetComponent<engine::Image>()->enabled());
  tw.ReleaseOn(shower);
  EXPECT_FALSE(spray->isPlaying());
  EXPECT_FALSE(spa::IsSoundObjectPlaying("ShowerSound"));
  EXPECT_FALSE(look.GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(shower.GetComponent<engine::Image>()->enabled());

  GameObject& comb = *v.Comb.Get();
  v.CombTime();
  ASSERT_TRUE(WaitForDraggable(comb));
  tw.PressOn(comb);
  // The test starts the sound itself because the comb is not moved over any hair. The release then
  // has something to stop.
  spa::PlaySoundObject("CombSound");
  tw.ReleaseOn(comb);
  EXPECT_FALSE(spa::IsSoundObjectPlaying("CombSound"));
}

TEST_F(SpaTest, WhenTheWorkEndsUnderTheFingerTheToolStopsFollowingAndFliesHome) {
  Build(5);
  spa::SpaVariant& v = ToShampoo(*this, scene, 5);
  GameObject& shampo = *v.Shampo.Get();
  ASSERT_TRUE(WaitForDraggable(shampo));
  // Keeps the finger down after the last bubble, so the work ends during the hold and not through
  // a release.
  Rub(shampo, BubblePoints(v), /*release=*/false);
  EXPECT_EQ(shampo.GetComponent<spa::ToolDrag>(), nullptr);
  tw.DragTo({-700, 0});
  // A tool still following would have its middle near x -700, so anything right of -500 shows that
  // it has let go of the finger.
  EXPECT_GT(shampo.transform().position().x, -500.0f) << "still following the finger";
  tw.ReleaseAt({-700, 0});
  // Leaves time for the flight home; after it the tool must be at its laid-out place and switched
  // off.
  tw.TickSeconds(0.6f);
  EXPECT_EQ(shampo.transform().localPosition(), (Vec3{10, -341, 0})) << "flew home";
  EXPECT_FALSE(shampo.activeSelf());
}

// --- the bath tools -------------------------------------------------------------------------

struct BathCase {
  // The fields are object names. An empty `hiddenWhileHeld` means the tool has no second guide,
  // and the checks on it are skipped.
  const char* tool;
  const char* shownWhileHeld;
  const char* hiddenWhileHeld;  // "" for none
};

// Uses a bare world with a camera instead of the spa scene, since these tools need only their
// guides and a collider.
class BathDragTest : public ::testing::TestWithParam<BathCase> {};

TEST_P(BathDragTest, GuidesTurnOpaqueWhileHeldAndClearAfter) {
  const BathCase& c = GetParam();
  testing_support::TestWorld tw;
  test_support::MakeMainCamera(tw);
  const auto guide = [&tw](const char* name) -> engine::SpriteRenderer& {
    return tw.MakeObject(name).AddComponent<engine::SpriteRenderer>();
  };
  // The guides are made before the tool and before the first tick, so they already exist when its
  // behaviour starts.
  engine::SpriteRenderer& shown = guide(c.shownWhileHeld);
  engine::SpriteRenderer* hidden = *c.hiddenWhileHeld ? &guide(c.hiddenWhileHeld) : nullptr;
  GameObject& tool = tw.MakeObject(c.tool);
  // The box is centred on the origin, so the press at (0, 0) lands on the tool.
  tool.AddComponent<engine::BoxCollider2D>().size = {100, 100};
  tool.AddComponent<spa::BathDrag>();
  tw.Tick();
  tw.PressAt({0, 0});
  // Guides are shown and hidden through alpha alone, so the whole colour is compared: white at 1
  // when visible, white at 0 when not.
  EXPECT_EQ(shown.color, (engine::Color{1, 1, 1, 1}));
  if (hidden) {
    EXPECT_EQ(hidden->color, (engine::Color{1, 1, 1, 0}));
  }
  tw.ReleaseAt({50, 0});
  EXPECT_EQ(shown.color, (engine::Color{1, 1, 1, 0}));
  if (hidden) {
    EXPECT_EQ(hidden->color, (engine::Color{1, 1, 1, 1}));
  }
}

// Soap and towel share the same pair of guides, while scanner and Glass each have a single guide.
// The tool names again serve as test names.
INSTANTIATE_TEST_SUITE_P(Tools, BathDragTest,
                         ::testing::Values(BathCase{"scanner", "Arrowmeg", ""}, BathCase{"Soap", "Arrow", "Arrowsoap"},
                                           BathCase{"towel", "Arrow", "Arrowsoap"}, BathCase{"Glass", "Arrow4", ""}),
                         [](const auto& p) { return std::string(p.param.tool); });

}  // namespace
