// The tools' contact areas: what counts, the counters at their thresholds, and what a touch
// that does not count leaves alone.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine.h"
#include "spa/comb_coll.h"
#include "spa/dryer_coll.h"
#include "spa/scissor_coll.h"
#include "spa/shampo_coll.h"
#include "spa/shower_coll.h"
#include "spa/spa_objects.h"
#include "spa/straight_col.h"
#include "spa/tool_drag.h"
#include "spa/tuser_coll.h"
#include "spa_test_support.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using spa_test::SpaTest;

/// A stroke that reaches `first` from the far left at its height, coming along under the hair,
/// so that it touches nothing on the way but what lies left of it on that line.
std::vector<Vec3> FromTheLeft(Vec3 first) { return {{-450, -250, 0}, {-450, first.y, 0}, first}; }

// Searches the tool's direct children and returns the first component of type T, or null if there
// is none. Contact areas sit one level below their tool in the spa layout, so no deeper search is
// needed. The callers here use the result unchecked, so T has to match the tool.
template <class T>
T* HandlerOf(const engine::ObjectRef& tool) {
  for (int i = 0; i < tool->transform().childCount(); ++i)
    if (T* h = tool->transform().GetChild(i).gameObject().GetComponent<T>()) return h;
  return nullptr;
}

// Design 13 plays variant 3. The three strokes split the bubble list into 0 to 19, 20 to 38 and
// 39. Each new contact adds 0.025 to the bar, so 39 give 0.975, and the fortieth fills it and
// takes the drag component off the shower.
TEST_F(SpaTest, TheShowerLeavesAtItsFortiethContactNotBeforeAndALetGoInBetweenKeepsTheCount) {
  Build(13);
  spa::SpaVariant& v = *spa::SpaVariant::Running();
  PlayShampoo(v);
  ASSERT_TRUE(WaitForDraggable(*v.Shower.Get()));
  auto* shower = HandlerOf<spa::ShowerColl>(v.Shower);
  std::vector<Vec3> bubbles = BubblePoints(v);
  // The first 39 bubbles, in two strokes with a let-go between.
  const auto stroke = [&](size_t from, size_t to) {
    std::vector<Vec3> points = FromTheLeft(bubbles[from]);
    // `to` is exclusive, and bubbles[from] is left out because FromTheLeft already ends on it. The
    // approach may cross counted bubbles: number 20 is fifth in its row, so 16 to 19 are passed
    // again, and the exact count of 39 shows that they do not count twice.
    points.insert(points.end(), bubbles.begin() + static_cast<long>(from) + 1, bubbles.begin() + static_cast<long>(to));
    Rub(*v.Shower.Get(), points);
  };
  stroke(0, 20);
  EXPECT_EQ(shower->counter, 20);
  EXPECT_EQ(v.Shower->transform().localPosition(), (Vec3{-5, -372, 0})) << "let go: back at rest";
  stroke(20, 39);
  EXPECT_EQ(shower->counter, 39);
  EXPECT_NE(v.Shower->GetComponent<spa::ToolDrag>(), nullptr) << "left before the fortieth";
  EXPECT_NEAR(Fill(), 0.975f, 1e-5f);
  stroke(39, 40);
  EXPECT_EQ(shower->counter, 40);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_EQ(v.Shower->GetComponent<spa::ToolDrag>(), nullptr);
  EXPECT_TRUE(v.HasLeft(spa::WashTool::Shower));
}

// Design 4 plays variant 2, and calling TurnChar directly skips the leaves. Rubbing 30 of the 40
// bubbles must bring the ten untouched ones to full alpha as well, while the hub's bubbles, which
// belong to variant 1, stay clear.
TEST_F(SpaTest, TheThirtiethBubbleFoamsEveryBubbleOfTheRunningVariantAndSwitchesThemOff) {
  Build(4);
  tw.Tick();
  scene.v2->TurnChar();
  spa::SpaVariant& v = *scene.v2;
  ASSERT_TRUE(WaitForDraggable(*v.Shampo.Get()));
  std::vector<Vec3> bubbles = BubblePoints(v);
  Rub(*v.Shampo.Get(), {bubbles.begin(), bubbles.begin() + 30});
  EXPECT_EQ(HandlerOf<spa::ShampoColl>(v.Shampo)->counter, 30);
  for (const engine::ObjectRef& b : v.Bubbles) {
    EXPECT_FLOAT_EQ(spa::AlphaOf(*b.Get()), 1) << b->name;
    EXPECT_FALSE(b->GetComponent<engine::Collider2D>()->enabled()) << b->name;
  }
  // The other variants' bubbles are not this variant's.
  for (const engine::ObjectRef& b : scene.hub->Bubbles) EXPECT_FLOAT_EQ(spa::AlphaOf(*b.Get()), 0);
}

TEST_F(SpaTest, TheCombCountsEachPartOnceAndCombsItDownOutOfTheHair) {
  Build(5);
  tw.Click(*scene.clip);
  spa::SpaVariant& v = *scene.hub;
  // Jumps over the wash: with the shampoo put away by hand, CombTime can follow straight after the
  // clip.
  v.Shampo->SetActive(false);
  v.CleanHair->SetActive(true);  // the dryer's arrival shows it
  v.CombTime();
  ASSERT_TRUE(WaitForDraggable(*v.Comb.Get()));
  auto* comb = HandlerOf<spa::CombColl>(v.Comb);
  std::vector<Vec3> parts = CombPartPoints(v, 5);
  // Over the first part twice and then off the hair: one count.
  Rub(*v.Comb.Get(), {{parts[0].x, -250, 0}, parts[0], {-700, -400, 0}, parts[0]}, true, 3);
  EXPECT_EQ(comb->counter, 1);
  EXPECT_FLOAT_EQ(Fill(), 0.2f);
  // The count rises at the touch but the part needs time to slide down, so its height is compared
  // after 0.6 seconds.
  tw.TickSeconds(0.6f);
  EXPECT_FLOAT_EQ(v.CleanHair->transform().GetChild(0).localPosition().y, spa::CombColl::kCombedY);
  Rub(*v.Comb.Get(), {parts.begin() + 1, parts.end()}, true, 3);
  EXPECT_EQ(comb->counter, 5);
  EXPECT_TRUE(v.HasLeft(spa::WashTool::Comb));
}

TEST_F(SpaTest, TheDryerOnDryHairOnlySwitchesTheHairsAreaOff) {
  Build(5);
  tw.Click(*scene.clip);
  spa::SpaVariant& v = *scene.hub;
  v.Shampo->SetActive(false);
  v.DryerTime();
  ASSERT_TRUE(WaitForDraggable(*v.Dryer.Get()));
  // The layout builds the clean hair clear. Full alpha makes it count as dry already, so the touch
  // adds nothing to the counter, yet it still turns the hair's collider off and leaves the dryer
  // in play.
  spa::SetColour(*v.CleanHair.Get(), {1, 1, 1, 1});
  HoldOn(*v.Dryer.Get(), v.CleanHair->transform().position(), 0.3f);
  EXPECT_EQ(HandlerOf<spa::DryerColl>(v.Dryer)->counter, 0);
  EXPECT_FALSE(v.CleanHair->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_FALSE(v.HasLeft(spa::WashTool::Dryer));
}

// The marks start at alpha 0.5 with just the first one's collider on, so touching the last one
// first counts nothing. After marks 0 to 5 the seventh's collider is on, and the stroke that takes
// it raises the counter to 7 and ends the dragging.
TEST_F(SpaTest, TheScissorsTakeTheMarksInOrderAndCutOnceAfterTheSeventh) {
  Build(13);
  spa::HairSpa3& v = *scene.v3;
  tw.Tick();
  v.Shampo->SetActive(false);
  v.CuttingTime();
  ASSERT_TRUE(WaitForDraggable(*v.Scissor.Get()));
  auto* blades = HandlerOf<spa::ScissorColl>(v.Scissor);
  std::vector<Vec3> marks;
  for (const engine::ObjectRef& m : blades->ColorsCol) marks.push_back(m->transform().position());
  // The last mark first: not its turn yet.
  Rub(*v.Scissor.Get(), {marks[6]}, true, 3);
  EXPECT_EQ(blades->counter, 0);
  EXPECT_FLOAT_EQ(spa::AlphaOf(*blades->ColorsCol[6].Get()), 0.5f);
  Rub(*v.Scissor.Get(), {marks.begin(), marks.begin() + 6}, true, 3);
  EXPECT_EQ(blades->counter, 6);
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(spa::AlphaOf(*blades->ColorsCol[i].Get()), 1) << "mark " << i;
  EXPECT_TRUE(blades->ColorsCol[6]->GetComponent<engine::Collider2D>()->enabled());
  Rub(*v.Scissor.Get(), {marks[6]}, true, 3);
  EXPECT_EQ(blades->counter, 7);
  EXPECT_EQ(v.Scissor->GetComponent<spa::ToolDrag>(), nullptr);
  EXPECT_EQ(v.Scissor->transform().localPosition(), (Vec3{189, -129, 0})) << "set on the cut line";
  EXPECT_FLOAT_EQ(v.Scissor->transform().localRotationZ(), 19.95f);
  tw.TickSeconds(0.5f);
  EXPECT_TRUE(v.Scissor->GetComponent<engine::Animation>()->enabled()) << "snipping";
}

// Follows one leaf from Leaves to the tweezers' tip, which is child 1, and on to the tray. Child 0
// holds the picture that is on while the tweezers are closed. picksCount reads one more than the
// leaves delivered, so it is 2 here.
TEST_F(SpaTest, EachLeafIsPluckedByItselfAndTheTweezersOpenOverTheTray) {
  Build(4);
  spa::HairSpa2& v = *scene.v2;
  ASSERT_TRUE(WaitForDraggable(*v.Tuser.Get()));
  GameObject& leaf = v.Leaves->transform().GetChild(0).gameObject();
  // Taken before the move, so the last check can tell a leaf that was reparented from one that was
  // destroyed.
  const engine::ObjectRef leafRef = leaf.ref();
  // From straight below, past no other leaf.
  Rub(*v.Tuser.Get(), {leaf.transform().position() + Vec3{0, -250, 0}, leaf.transform().position()}, true, 3);
  EXPECT_EQ(leaf.transform().parent(), &v.Tuser->transform().GetChild(1)) << "carried by the tip";
  EXPECT_TRUE(v.Tuser->transform().GetChild(0).gameObject().GetComponent<engine::Image>()->enabled()) << "closed";
  EXPECT_EQ(v.Leaves->transform().childCount(), 7);
  ASSERT_TRUE(WaitFor([&v] { return v.Trey->transform().childCount() == 1; }, 2));
  EXPECT_FALSE(v.Tuser->transform().GetChild(0).gameObject().GetComponent<engine::Image>()->enabled()) << "open";
  EXPECT_EQ(v.TuserCount, 1);
  ASSERT_TRUE(WaitForDraggable(*v.Tuser.Get()));
  EXPECT_EQ(v.picksCount, 2);
  EXPECT_TRUE(leafRef);
}

// --- touches that do not count --------------------------------------------------------------

struct ForeignCase {
  const char* name;
  std::function<void(GameObject&)> add;  // the handler, on an area with the right name
  const char* ownName;
  const char* tag;
  // Gives 0 for a handler type without a counter member; the checks on the touched object then
  // carry the test.
  std::function<int(GameObject&)> counter;
};

// Not based on SpaTest: each round makes a bare world with two objects, so the handlers run with
// no spa layout around them.
class ForeignTouchTest : public ::testing::TestWithParam<ForeignCase> {};

// An area of the right name touching the wrong tag, and one of a wrong name touching the right
// tag: neither changes the touched object, the counter or the bar.
TEST_P(ForeignTouchTest, ChangesNothing) {
  const ForeignCase& c = GetParam();
  // Exactly one of the two conditions is wrong in each round, so a handler that looked at the name
  // alone or the tag alone would fail one of them. The world is made inside the loop to give each
  // round fresh objects.
  for (const bool rightName : {true, false}) {
    SCOPED_TRACE(rightName ? "wrong tag" : "wrong name");
    testing_support::TestWorld tw;
    GameObject& area = tw.MakeObject(rightName ? c.ownName : "SomethingElse");
    area.AddComponent<engine::BoxCollider2D>().size = {50, 50};
    c.add(area);
    GameObject& touched = tw.MakeObject("Touched");
    touched.tag = rightName ? "Untagged" : c.tag;
    auto& image = touched.AddComponent<engine::Image>();
    // Half alpha shows a change in either direction, whether a handler fades its target in or out.
    image.color = {1, 1, 1, 0.5f};
    touched.AddComponent<engine::BoxCollider2D>().size = {50, 50};
    tw.Tick(5);
    EXPECT_EQ(c.counter(area), 0);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_TRUE(touched.GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(tw.Devices().vibrator->Calls().size(), 0u);
  }
}

template <class T>
ForeignCase Case(const char* name, const char* own, const char* tag) {
  // The requires test is settled at compile time for each T, so a handler without a counter still
  // compiles here.
  return {name, [](GameObject& o) { o.AddComponent<T>(); }, own, tag, [](GameObject& o) {
            if constexpr (requires(T t) { t.counter; }) return o.GetComponent<T>()->counter;
            return 0;
          }};
}

// The strings must match what the handlers look for. With a misspelt one, both rounds would have a
// wrong name or tag and pass without testing anything.
INSTANTIATE_TEST_SUITE_P(Handlers, ForeignTouchTest,
                         ::testing::Values(Case<spa::ShampoColl>("Shampoo", "ShampoColl", "ShmapoBubble"),
                                           Case<spa::ShowerColl>("Shower", "ShowerColl", "ShmapoBubble"),
                                           Case<spa::DryerColl>("Dryer", "DryerColl", "CleanHair"),
                                           Case<spa::CombColl>("Comb", "CombColl", "CombHair"),
                                           Case<spa::TuserColl>("Tweezers", "tusercoll", "Leaves"),
                                           Case<spa::ScissorColl>("Scissors", "ScissorColl", "Cutting"),
                                           Case<spa::StraightCol>("Straightener", "straightColl", "StraightHair")),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
