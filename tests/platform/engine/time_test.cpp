// Game time against real time as the world advances frame by frame.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"

namespace {

TEST(WorldTime, TimeScaleZeroFreezesGameTimeButNotRealTimeOrFrames) {
  testing_support::TestWorld tw;
  engine::Time& time = tw.world().time();
  tw.Tick(60);
  EXPECT_NEAR(time.time(), 1.0, 1e-6);
  time.SetTimeScale(0);
  tw.Tick(30);
  EXPECT_EQ(time.deltaTime(), 0.0f);
  EXPECT_NEAR(time.time(), 1.0, 1e-6);
  EXPECT_NEAR(time.unscaledDeltaTime(), 1.0 / 60.0, 1e-6);
  EXPECT_NEAR(time.unscaledTime(), 1.5, 1e-6);
  EXPECT_EQ(time.frameCount(), 90);
  time.SetTimeScale(2);
  tw.Tick(30);
  EXPECT_NEAR(time.time(), 2.0, 1e-5);
}

TEST(WorldTime, FrozenTimeHoldsDelayedDestroysAndAnimations) {
  testing_support::TestWorld tw;
  engine::GameObject& bubble = tw.MakeObject("Bubble");
  auto& anim = bubble.AddComponent<engine::Animation>();
  anim.clips.push_back({"rise",
                        1.0f,
                        false,
                        {{0, "localPosition", {0, 0, 0}}, {1, "localPosition", {0, 10, 0}}},
                        {}});
  anim.Play("rise");
  engine::ObjectRef ref = bubble;
  tw.world().Destroy(bubble, 0.5f);
  tw.world().time().SetTimeScale(0);
  tw.Tick(120);
  EXPECT_TRUE(ref);
  EXPECT_EQ(bubble.transform().localPosition().y, 0.0f);
  tw.world().time().SetTimeScale(1);
  tw.TickSeconds(0.25f);
  EXPECT_NEAR(bubble.transform().localPosition().y, 2.5f, 1e-3f) << "keys interpolate linearly";
  tw.TickSeconds(0.3f);
  EXPECT_FALSE(ref);
}

}  // namespace
