/*
 * Tests two ways of reaching the one component of a type through a static Instance().
 * SceneSingleton looks in the scene, makes an object with the component and logs a line when it
 * finds none, and has a second component remove itself; SingletonX returns null when it finds
 * none. Instance() takes no world, so each test first makes a TestWorld, and the answer has to
 * come from the world that is alive now.
 */
#include "platform/engine/scene_singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/singleton_x.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/testing/test_world.h"

namespace salon_test {

class Mirror final : public engine::SceneSingleton<Mirror> {
  GAME_COMPONENT(Mirror)
};

class Chair final : public engine::SingletonX<Chair> {
  GAME_COMPONENT(Chair)
};

}  // namespace salon_test

namespace {

using salon_test::Chair;
using salon_test::Mirror;

TEST(SceneSingletonTest, MadeOnDemandWithTheErrorLineWhenTheSceneLacksIt) {
  testing_support::TestWorld tw;
  Mirror* mirror = Mirror::Instance();
  ASSERT_NE(mirror, nullptr);
  // The type name runs straight into the text, with no space between. It is the qualified name,
  // and the object made on demand carries it too.
  EXPECT_TRUE(tw.Log().Contains("salon_test::Mirroris nothing"));
  engine::GameObject* object = tw.world().Find("salon_test::Mirror");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<Mirror>(), mirror);

  EXPECT_EQ(Mirror::Instance(), mirror);
  EXPECT_EQ(tw.Log().Count("is nothing"), 1);
}

TEST(SceneSingletonTest, FindsTheSceneComponentWithoutLogging) {
  testing_support::TestWorld tw;
  auto& placed = tw.MakeObject("Mirror").AddComponent<Mirror>();
  EXPECT_EQ(Mirror::Instance(), &placed);
  EXPECT_FALSE(tw.Log().Contains("is nothing"));
}

TEST(SceneSingletonTest, TheSecondOneDestroysItself) {
  testing_support::TestWorld tw;
  auto& first = tw.MakeObject("A").AddComponent<Mirror>();
  engine::GameObject& b = tw.MakeObject("B");
  auto& second = b.AddComponent<Mirror>();
  // CheckInstance answers false for the extra component; the test looks for its removal after a
  // tick.
  EXPECT_FALSE(second.CheckInstance());
  EXPECT_TRUE(first.CheckInstance());
  tw.Tick();
  EXPECT_EQ(b.GetComponent<Mirror>(), nullptr);
  EXPECT_NE(tw.world().Find("B"), nullptr);  // only the component goes
  EXPECT_EQ(Mirror::Instance(), &first);
}

TEST(SceneSingletonTest, SearchesAgainOnceTheInstanceIsGone) {
  testing_support::TestWorld tw;
  engine::GameObject& a = tw.MakeObject("A");
  a.AddComponent<Mirror>();
  ASSERT_NE(Mirror::Instance(), nullptr);
  tw.world().Destroy(a);
  tw.Tick();
  auto& replacement = tw.MakeObject("C").AddComponent<Mirror>();
  EXPECT_EQ(Mirror::Instance(), &replacement);
}

TEST(SceneSingletonTest, NeverHandsOutAComponentOfAWorldThatIsGone) {
  {
    testing_support::TestWorld old;
    // Creates a Mirror in the old world, so there is an instance to forget when the block ends. A
    // new component may land at the old address, so the test compares worlds and not pointers to
    // the component.
    ASSERT_NE(Mirror::Instance(), nullptr);
  }
  testing_support::TestWorld tw;
  Mirror* fresh = Mirror::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(&fresh->world(), &tw.world());
}

TEST(SingletonXTest, YieldsNoneAndCreatesNothing) {
  testing_support::TestWorld tw;
  // Counting objects shows that the failed search added none, whatever its name might have been.
  const size_t objects = tw.world().ObjectCount();
  EXPECT_EQ(Chair::Instance(), nullptr);
  EXPECT_EQ(tw.world().ObjectCount(), objects);
  EXPECT_TRUE(tw.Log().Lines().empty());

  engine::GameObject& holder = tw.MakeObject("AdsManager");
  auto& chair = holder.AddComponent<Chair>();
  EXPECT_EQ(Chair::Instance(), &chair);
  tw.world().Destroy(holder);
  tw.Tick();
  EXPECT_EQ(Chair::Instance(), nullptr);
}

TEST(SingletonXTest, FindsOnlyActiveComponents) {
  testing_support::TestWorld tw;
  engine::GameObject& holder = tw.MakeObject("AdsManager");
  holder.AddComponent<Chair>();
  holder.SetActive(false);
  EXPECT_EQ(Chair::Instance(), nullptr);
}

}  // namespace
