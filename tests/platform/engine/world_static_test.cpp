/*
 * Checks that engine state declared as static members belongs to one world and not to the whole
 * process. Counter holds two WorldStatic values and one InstanceSlot, and each test changes them
 * inside a scoped TestWorld. A second TestWorld built after that scope must then see the launch
 * values and an empty slot.
 */
#include "platform/engine/world_static.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/instance_slot.h"
#include "platform/testing/test_world.h"

namespace {

class Counter : public engine::Behaviour {
  GAME_COMPONENT(Counter)

 public:
  static inline engine::WorldStatic<int> Plays{3};
  static inline engine::WorldStatic<std::string> Place{"menu"};
  static inline engine::InstanceSlot<Counter> instance;
  // Without this the slot would still point at the Counter after Destroy and a Tick had removed
  // it.
  ~Counter() override { instance.ClearIf(this); }
};

TEST(WorldStaticTest, EachWorldStartsFromTheLaunchValue) {
  {
    testing_support::TestWorld first;
    EXPECT_EQ(Counter::Plays, 3);
    Counter::Plays = Counter::Plays + 4;
    Counter::Place = "spa";
    EXPECT_EQ(Counter::Plays, 7);
    EXPECT_EQ(Counter::Place->size(), 3u);
  }
  testing_support::TestWorld second;
  EXPECT_EQ(Counter::Plays, 3);
  EXPECT_EQ(Counter::Place.Get(), "menu");
}

TEST(WorldStaticTest, TheInstanceBelongsToItsWorldAndGoesWithIt) {
  {
    testing_support::TestWorld first;
    auto& c = first.MakeObject("Counter").AddComponent<Counter>();
    Counter::instance.Set(&c);
    EXPECT_EQ(Counter::instance.Get(), &c);
    first.world().Destroy(c.gameObject());
    first.Tick();
    EXPECT_EQ(Counter::instance.Get(), nullptr);
    auto& again = first.MakeObject("Counter").AddComponent<Counter>();
    // Left set when the scope ends, so the second world is tested against a slot that was in use.
    Counter::instance.Set(&again);
  }
  testing_support::TestWorld second;
  EXPECT_EQ(Counter::instance.Get(), nullptr) << "a new world must not see the old world's instance";
}

}  // namespace
