// The shipped spa's scissors (the straight-hair variant): they rest beside the girl, not on her,
// and a slow stroke carries their blades under the finger in every frame.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"
#include "shipped_scenes.h"
#include "spa/contact_area.h"
#include "spa/hair_spa3.h"
#include "spa/tool_drag.h"

namespace {

struct Span {
  float left, right;
};

// Takes the absolute value of the scale so that a mirrored object, whose x scale is negative,
// still gives left below right. The position counts as the middle of the rect: 200 wide at scale
// -0.5 around x = 100 gives 50 to 150.
Span Across(const engine::GameObject& o) {
  const float half = o.transform().rectSize.x * std::abs(o.transform().lossyScale().x) / 2;
  const float x = o.transform().position().x;
  return {x - half, x + half};
}

TEST(SpaScissorsTest, TheyRestBesideHerAndTheirBladesStayUnderASlowFinger) {
  testing_support::TestWorld harness(testing_support::TestWorldOptions{.useSourceData = true});
  // Both choices are set before the scene is built, so its objects find them from their first
  // frame. characterNum counts from 1, hence Characters[1] below.
  core::GameManager::Instance().characterNum = 2;
  core::GameManager::Instance().DesignNo = 13;
  ASSERT_NO_FATAL_FAILURE(app_test::BuildScene(harness, "HairSpa.json"));
  harness.Tick(2);
  spa::HairSpa3* spa = spa::HairSpa3::instance.Get();
  ASSERT_NE(spa, nullptr);
  spa->CuttingTime();
  harness.TickSeconds(1.0f);
  engine::GameObject& scissors = *spa->Scissor.Get();
  ASSERT_NE(scissors.GetComponent<spa::ToolDrag>(), nullptr);
  EXPECT_GT(Across(scissors).left, Across(*spa->Characters[1].Get()).right) << "resting on the girl";

  // The blades are the direct child that carries a ContactArea, found by component so that a
  // renamed child does not matter.
  const engine::GameObject* blades = nullptr;
  for (int i = 0; i < scissors.transform().childCount(); ++i)
    if (scissors.transform().GetChild(i).gameObject().GetComponent<spa::ContactArea>() != nullptr)
      blades = &scissors.transform().GetChild(i).gameObject();
  ASSERT_NE(blades, nullptr);
  const engine::Vec3 rest = scissors.transform().position();
  engine::Vec2 finger{rest.x, rest.y};
  harness.PressAt(finger);
  // 90 steps of 160/60, about 2.67 each, take the finger 240 to the left. Checking each step
  // catches blades that lag behind and only catch up at the end.
  for (int frame = 0; frame < 90; ++frame) {  // 160 px a second, left towards her
    finger.x -= 160.0f / 60.0f;
    harness.DragTo(finger);
    const engine::Vec3 at = blades->transform().position();
    ASSERT_NEAR(at.x, finger.x, 0.5f) << "frame " << frame;
    ASSERT_NEAR(at.y, finger.y, 0.5f) << "frame " << frame;
  }
  harness.ReleaseAt(finger);
  harness.Tick();
  EXPECT_NEAR(scissors.transform().position().x, rest.x, 0.01f) << "back at rest";
}

}  // namespace
