// Game time against real time as the world advances frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Reads one value of a built-in in its Update, and again in a task resumed later in the same
// frame: the built-ins step in between.
class StepProbe : public engine::Behaviour {
  GAME_COMPONENT(StepProbe)
 public:
  std::function<float()> read;
  std::vector<float> inUpdate, inTask;
  void Start() override { StartCoroutine(Watch()); }
  void Update() override { inUpdate.push_back(read()); }

 private:
  engine::Task Watch() {
    for (;;) {
      co_await engine::NextFrame{};
      inTask.push_back(read());
    }
  }
};

// Each built-in advances once a frame, after Update and before the timed tasks, on its own
// clock: animations and effects on game time (frozen by time scale 0), sounds and scroll
// views on real time (a paused game's menus still scroll and its sounds still end).
TEST(WorldTime, BuiltinsStepBetweenUpdateAndTasksOnTheirOwnClock) {
  struct Case {
    const char* builtin;
    bool realTime;
    std::function<std::function<float()>(testing_support::TestWorld&, engine::GameObject&)> make;
  };
  const Case cases[] = {
      {"Animation", false,
       [](testing_support::TestWorld&, engine::GameObject& o) {
         auto& anim = o.AddComponent<engine::Animation>();
         anim.clips.push_back({"idle", 100.0f, false, {}, {}});
         anim.Play("idle");
         return std::function<float()>([&anim] { return anim.clipTime(); });
       }},
      {"ParticleSystem", false,
       [](testing_support::TestWorld&, engine::GameObject& o) {
         auto& effect = o.AddComponent<engine::ParticleSystem>();
         effect.duration = 100.0f;
         effect.Play();
         return std::function<float()>([&effect] { return effect.time(); });
       }},
      {"AudioSource", true,
       [](testing_support::TestWorld&, engine::GameObject& o) {
         auto& sound = o.AddComponent<engine::AudioSource>();
         auto clip = std::make_shared<engine::AudioClip>();
         clip->length = 100.0f;
         sound.clip = clip;
         sound.Play();
         return std::function<float()>([&sound] { return sound.time(); });
       }},
      {"ScrollRect", true,
       [](testing_support::TestWorld& tw, engine::GameObject& o) {
         engine::GameObject& content = tw.MakeObject("Content", &o);
         auto& scroll = o.AddComponent<engine::ScrollRect>();
         scroll.content = content.ref();
         scroll.clamped = false;
         scroll.decelerationRate = 1.0f;  // glides on at one speed
         scroll.velocity = {60, 0};
         return std::function<float()>(
             [&content] { return content.transform().localPosition().x; });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.builtin);
    testing_support::TestWorld tw;
    engine::GameObject& o = tw.MakeObject(c.builtin);
    auto& probe = o.AddComponent<StepProbe>();
    probe.read = c.make(tw, o);
    tw.Tick(3);
    tw.world().time().SetTimeScale(0);
    tw.Tick(2);
    // One step a frame: 1/60 s of clip time, or one unit of a 60-units-a-second glide.
    const float step = std::string(c.builtin) == "ScrollRect" ? 1.0f : 1.0f / 60.0f;
    const float frozen = c.realTime ? step : 0.0f;
    const std::vector<float> updates{0, step, 2 * step, 3 * step, 3 * step + frozen};
    const std::vector<float> tasks{2 * step, 3 * step, 3 * step + frozen, 3 * step + 2 * frozen};
    ASSERT_EQ(probe.inUpdate.size(), updates.size());
    ASSERT_EQ(probe.inTask.size(), tasks.size());
    for (size_t i = 0; i < updates.size(); ++i)
      EXPECT_NEAR(probe.inUpdate[i], updates[i], 1e-4f) << "Update of frame " << i + 1;
    for (size_t i = 0; i < tasks.size(); ++i)
      EXPECT_NEAR(probe.inTask[i], tasks[i], 1e-4f) << "task in frame " << i + 2;
  }
}

}  // namespace
