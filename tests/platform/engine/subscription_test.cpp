// Callbacks that end with their owner: the scene-load listeners and the world's frame hooks
// call a subscriber only while its handle lives, and a walk survives subscribers that leave,
// or join, from inside a callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/on_update.h"
#include "platform/testing/test_world.h"

namespace {

using engine::Subscription;

struct Publisher {
  const char* name;
  std::function<Subscription(engine::World&, std::function<void()>)> subscribe;
};

// One event of the publisher: a scene load (after a first scene, so there is one to leave).
void Fire(testing_support::TestWorld& tw) {
  tw.world().scenes().LoadScene(tw.world().scenes().GetActiveScene().name == "Menu" ? "Spa"
                                                                                    : "Menu");
  tw.Tick();
}

class SubscriptionTest : public ::testing::TestWithParam<Publisher> {
 protected:
  testing_support::TestWorld tw;

  void SetUp() override {
    for (auto [name, index] : {std::pair{"Splash", 0}, {"Menu", 1}, {"Spa", 2}})
      tw.world().scenes().Register(name, index,
                                   [n = std::string(name)](engine::World& w, std::string&) {
                                     w.CreateObject(n + "Root");
                                     return true;
                                   });
    tw.world().scenes().LoadScene("Splash");
    tw.Tick();
  }
  Subscription Subscribe(std::function<void()> callback) {
    return GetParam().subscribe(tw.world(), std::move(callback));
  }
};

struct Owner {
  int calls = 0;
  Subscription subscription;
};

TEST_P(SubscriptionTest, AnOwnerGoneBeforeTheEventIsNotCalled) {
  auto kept = std::make_unique<Owner>();
  auto gone = std::make_unique<Owner>();
  kept->subscription = Subscribe([owner = kept.get()] { ++owner->calls; });
  gone->subscription =
      Subscribe([owner = gone.get()] { ++owner->calls; });  // would touch freed memory
  gone.reset();
  Fire(tw);
  EXPECT_GE(kept->calls, 1);
  const int before = kept->calls;
  kept->subscription.Reset();
  Fire(tw);
  EXPECT_EQ(kept->calls, before) << "a reset handle is called no more";
}

TEST_P(SubscriptionTest, SubscribersLeavingAndJoiningDuringTheWalkAreSafe) {
  std::vector<std::string> calls;
  std::optional<Subscription> first, second, third, joined;
  first = Subscribe([&] {
    calls.push_back("first");
    first.reset();  // its own handle, from inside its own call
    third.reset();  // one later in the walk
  });
  second = Subscribe([&] {
    calls.push_back("second");
    if (!joined) joined = Subscribe([&] { calls.push_back("joined"); });
  });
  third = Subscribe([&] { calls.push_back("third"); });
  Fire(tw);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "first");
  EXPECT_EQ(calls[1], "second");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "first"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "third"), 0);
  calls.clear();
  Fire(tw);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "first"), 0);
  EXPECT_GE(std::count(calls.begin(), calls.end(), "second"), 1);
  EXPECT_GE(std::count(calls.begin(), calls.end(), "joined"), 1);
}

TEST(SubscriptionLife, AHandleThatOutlivesItsWorldDoesNothing) {
  Subscription hook;
  {
    testing_support::TestWorld tw;
    hook = tw.world().AddStageHook(engine::FrameStage::Render, [] {});
    EXPECT_TRUE(hook.active());
  }
  EXPECT_FALSE(hook.active());
  hook.Reset();  // the world and its lists are gone: nothing to touch
}

// A delayed call of a host behaviour, guarded by its owner's handle: an owner gone before the
// call is due is not called, and every call one handle guards ends with it.
TEST(SubscriptionLife, AGuardedDelayedCallEndsWithItsOwner) {
  testing_support::TestWorld tw;
  auto& host = tw.MakeObject("Host").AddComponent<engine_test::OnUpdate>();
  auto kept = std::make_unique<Owner>();
  auto gone = std::make_unique<Owner>();
  host.Invoke(kept->subscription.Guard([owner = kept.get()] { ++owner->calls; }), 0.5f);
  host.Invoke(gone->subscription.Guard([owner = gone.get()] { ++owner->calls; }), 0.5f);
  host.Invoke(gone->subscription.Guard([owner = gone.get()] { ++owner->calls; }), 1.0f);
  gone.reset();
  for (int frame = 0; frame < 90; ++frame) tw.Tick();
  EXPECT_EQ(kept->calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Publishers, SubscriptionTest,
    ::testing::Values(Publisher{"SceneLoaded",
                                [](engine::World& w, std::function<void()> f) {
                                  return w.scenes().sceneLoaded.Subscribe(
                                      [f](const engine::Scene&) { f(); });
                                }},
                      Publisher{"Tweens",
                                [](engine::World& w, std::function<void()> f) {
                                  return w.AddStageHook(engine::FrameStage::Tweens, std::move(f));
                                }},
                      Publisher{"Render",
                                [](engine::World& w, std::function<void()> f) {
                                  return w.AddStageHook(engine::FrameStage::Render, std::move(f));
                                }},
                      Publisher{"BeforeSceneChange",
                                [](engine::World& w, std::function<void()> f) {
                                  return w.AddStageHook(engine::FrameStage::BeforeSceneChange,
                                                        std::move(f));
                                }}),
    [](const ::testing::TestParamInfo<Publisher>& p) { return std::string(p.param.name); });

}  // namespace
