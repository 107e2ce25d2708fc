#include "platform/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using tween::Ease;
using tween::Tween;
using tween::TweenHandle;

// Quarter-second frames: every sample time below is exact in binary.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : world_(std::make_unique<engine::SimulatedClock>(0.25)) {
    game_log::SetConsoleEnabled(false);
  }

  GameObject& Make(const char* name) { return world_.CreateObject(name); }
  void Tick(int frames = 1) { world_.Run(frames); }
  static float X(const GameObject& o) { return o.transform().localPosition().x; }

  engine::World world_;
};

TEST_F(TweenTest, TweensFollowTheirCurveAtSampleTimes) {
  struct Case {
    const char* name;
    bool setEase;
    Ease ease;
  };
  const Case cases[] = {{"default is OutQuad", false, Ease::OutQuad},
                        {"Linear", true, Ease::Linear},
                        {"InBack", true, Ease::InBack},
                        {"OutBack", true, Ease::OutBack},
                        {"OutBounce", true, Ease::OutBounce},
                        {"OutElastic", true, Ease::OutElastic},
                        {"OutSine", true, Ease::OutSine}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = Make(c.name);
    o.transform().SetLocalPosition({2, 5, 0});
    TweenHandle h = Tween::MoveLocal(o, {10, 1, 0}, 1.0f);
    if (c.setEase) h.SetEase(c.ease);
    EXPECT_EQ(X(o), 2.0f) << "a tween does not move anything before its first frame";
    for (int frame = 1; frame <= 4; ++frame) {
      Tick();
      const float e = tween::Evaluate(c.ease, 0.25f * static_cast<float>(frame));
      EXPECT_NEAR(X(o), 2 + 8 * e, 1e-4) << "after frame " << frame;
      EXPECT_NEAR(o.transform().localPosition().y, 5 - 4 * e, 1e-4) << "after frame " << frame;
    }
    EXPECT_EQ(o.transform().localPosition(), Vec3(10, 1, 0));
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  GameObject& o = Make("tool");
  TweenHandle h = Tween::MoveLocal(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Tick();
  EXPECT_EQ(X(o), 0.0f) << "nothing is written while waiting";
  o.transform().SetLocalPosition({6, 0, 0});  // someone moves it during the wait
  Tick();
  EXPECT_EQ(X(o), 6.0f);
  Tick(2);
  EXPECT_FLOAT_EQ(X(o), 8.0f);
  Tick(2);
  EXPECT_EQ(X(o), 10.0f);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, WorldMoveAndScaleWriteTheirTargets) {
  GameObject& parent = Make("parent");
  parent.transform().SetLocalPosition({100, 0, 0});
  GameObject& child = world_.CreateObject("child", &parent);
  Tween::Move(child, {104, 8, 0}, 1.0f).SetEase(Ease::Linear);
  Tween::Scale(child, {3, 3, 3}, 1.0f).SetEase(Ease::Linear);
  Tick(2);
  EXPECT_NEAR(child.transform().position().x, 102, 1e-4);
  EXPECT_NEAR(child.transform().localPosition().x, 2, 1e-4);
  EXPECT_NEAR(child.transform().localScale().y, 2, 1e-4);
  Tick(2);
  EXPECT_NEAR(child.transform().position().y, 8, 1e-4);
  EXPECT_EQ(child.transform().localScale(), Vec3(3, 3, 3));
}

TEST_F(TweenTest, YoyoPlaysGoThereAndBackThenComplete) {
  GameObject& o = Make("arrow");
  int completions = 0;
  Tween::MoveLocal(o, {4, 0, 0}, 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(3, true)
      .SetOnComplete([&] { ++completions; });
  const float expected[] = {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4};
  for (int frame = 0; frame < 12; ++frame) {
    Tick();
    EXPECT_FLOAT_EQ(X(o), expected[frame]) << "after frame " << frame + 1;
    EXPECT_EQ(completions, frame == 11 ? 1 : 0) << "after frame " << frame + 1;
  }
  Tick(4);
  EXPECT_EQ(X(o), 4.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenTest, AnEvenNumberOfYoyoPlaysEndsAtTheStart) {
  GameObject& o = Make("pulse");
  o.transform().SetLocalScale({89, 89, 89});
  Tween::Scale(o, {89.1f, 89.1f, 89}, 0.5f).SetEase(Ease::InBack).SetLoops(2, true);
  Tick(4);
  EXPECT_EQ(o.transform().localScale(), Vec3(89, 89, 89));
  EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  GameObject& bob = Make("bob");
  GameObject& spin = Make("restart");
  bool completed = false;
  TweenHandle yoyo = Tween::MoveLocal(bob, {4, 0, 0}, 1.0f)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, true)
                         .SetOnComplete([&] { completed = true; });
  Tween::MoveLocal(spin, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
  Tick(41);  // 10.25 s: play 11 runs forwards
  EXPECT_FLOAT_EQ(X(bob), 1.0f);
  EXPECT_FLOAT_EQ(X(spin), 1.0f);
  Tick(4);  // 11.25 s: play 12 runs backwards
  EXPECT_FLOAT_EQ(X(bob), 3.0f);
  EXPECT_FLOAT_EQ(X(spin), 1.0f);
  EXPECT_TRUE(yoyo.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, PausingOneObjectLeavesTheOthersRunning) {
  GameObject& held = Make("held");
  GameObject& other = Make("other");
  Tween::MoveLocal(held, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tween::Scale(held, {5, 5, 5}, 1.0f).SetEase(Ease::Linear);
  Tween::MoveLocal(other, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tick();
  Tween::PauseAll(held);
  Tick(2);
  EXPECT_FLOAT_EQ(X(held), 1.0f);
  EXPECT_FLOAT_EQ(held.transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(X(other), 3.0f);
  EXPECT_TRUE(Tween::IsTweening(held)) << "paused tweens are still there";
  Tween::ResumeAll(held);
  Tick();
  EXPECT_FLOAT_EQ(X(held), 2.0f) << "resumes where it stopped, without a jump";
  EXPECT_FLOAT_EQ(held.transform().localScale().x, 3.0f);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectStopsSilently) {
  GameObject& doomed = Make("doomed");
  GameObject& child = world_.CreateObject("child", &doomed);
  int calls = 0;
  int updates = 0;
  TweenHandle move = Tween::MoveLocal(doomed, {4, 0, 0}, 1.0f).SetOnComplete([&] { ++calls; });
  Tween::Scale(child, {2, 2, 2}, 1.0f).SetOnComplete([&] { ++calls; });
  Tween::Value(doomed, 0, 1, 1.0f, [&](float) { ++updates; }).SetOnComplete([&] { ++calls; });
  Tick();
  EXPECT_EQ(updates, 1);
  world_.Destroy(doomed);
  Tick(8);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(world_.Extension<tween::TweenManager>().ActiveCount(), 0u);
}

// The frame loop keeps the last object it resolved; a callback that destroys that object must
// still stop the tweens behind it in the same frame, on the loop's common and uncommon paths.
TEST_F(TweenTest, AnUpdateCallbackThatDestroysItsObjectStopsTheTweensBehindIt) {
  GameObject& doomed = Make("doomed");
  std::vector<int> calls(4, 0);
  Tween::Value(doomed, 0, 1, 4.0f, [&](float) { ++calls[0]; });
  Tween::Value(doomed, 0, 1, 4.0f, [&](float) {
    if (++calls[1] == 2) world_.Destroy(doomed);
  });
  Tween::Value(doomed, 0, 1, 4.0f, [&](float) { ++calls[2]; });
  Tween::Value(doomed, 0, 1, 4.0f, [&](float) { ++calls[3]; }).SetIgnoreTimeScale();
  Tick(4);
  EXPECT_EQ(calls, (std::vector<int>{2, 2, 1, 1}));
  EXPECT_EQ(world_.Extension<tween::TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenTest, ACompletionCallbackCanKillOtherTweensAndStartNewOnes) {
  GameObject& before = Make("before");  // its tween sits ahead of the callback's in the store
  GameObject& first = Make("first");
  GameObject& after = Make("after");  // and this one behind it
  GameObject& next = Make("next");
  Tween::MoveLocal(before, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  TweenHandle started;
  TweenHandle doomedNew;
  Tween::MoveLocal(first, {1, 0, 0}, 0.5f).SetOnComplete([&] {
    Tween::KillAll(before);
    Tween::KillAll(after);
    started = Tween::MoveLocal(next, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    doomedNew = Tween::Scale(next, {9, 9, 9}, 1.0f);
    doomedNew.Kill();  // a tween started and killed within the same callback
  });
  bool afterCompleted = false;
  Tween::MoveLocal(after, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetOnComplete([&] {
    afterCompleted = true;
  });
  Tick(2);
  EXPECT_FLOAT_EQ(X(before), 2.0f);
  EXPECT_FLOAT_EQ(X(after), 1.0f) << "killed before it ran in the frame of the callback";
  EXPECT_EQ(X(next), 0.0f) << "a tween started by a callback first moves on the next frame";
  EXPECT_TRUE(started.IsActive());
  EXPECT_FALSE(doomedNew.IsActive());
  Tick(4);
  EXPECT_FLOAT_EQ(X(before), 2.0f);
  EXPECT_FLOAT_EQ(X(after), 1.0f);
  EXPECT_FALSE(afterCompleted);
  EXPECT_EQ(X(next), 4.0f);
  EXPECT_EQ(next.transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, ACallbackCanKillItsOwnObjectsTweens) {
  GameObject& clip = Make("clip");
  bool longCompleted = false;
  Tween::Scale(clip, {2, 2, 2}, 0.25f).SetOnComplete([&] { Tween::KillAll(clip); });
  Tween::MoveLocal(clip, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetOnComplete([&] {
    longCompleted = true;
  });
  Tick(6);
  EXPECT_EQ(clip.transform().localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(X(clip), 0.0f) << "the move, behind the scale, was killed before it advanced";
  EXPECT_FALSE(longCompleted);
  EXPECT_FALSE(Tween::IsTweening(clip));
}

TEST_F(TweenTest, AnUpdateCallbackCanKillItsOwnTween) {
  GameObject& owner = Make("owner");
  std::vector<float> seen;
  int completions = 0;
  TweenHandle self;
  self = Tween::Value(owner, 0, 1, 1.0f, [&](float v) {
           seen.push_back(v);
           if (seen.size() == 2) self.Kill();
         }).SetEase(Ease::Linear);
  TweenHandle completing;
  std::vector<float> seenCompleting;
  completing = Tween::Value(owner, 0, 8, 1.0f, [&](float v) {
                 seenCompleting.push_back(v);
                 if (seenCompleting.size() == 1) completing.Kill(true);
               })
                   .SetEase(Ease::Linear)
                   .SetOnComplete([&] { ++completions; });
  Tick(6);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f}));
  EXPECT_EQ(seenCompleting, (std::vector<float>{2.0f, 8.0f})) << "completing jumps to the end";
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
  GameObject& game = Make("game");
  GameObject& real = Make("real");
  Tween::MoveLocal(game, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tween::MoveLocal(real, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Tick();
  world_.time().SetTimeScale(0);
  Tick(2);
  EXPECT_FLOAT_EQ(X(game), 1.0f);
  EXPECT_FLOAT_EQ(X(real), 3.0f);
  world_.time().SetTimeScale(1);
  Tick();
  EXPECT_FLOAT_EQ(X(game), 2.0f);
  EXPECT_EQ(X(real), 4.0f);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
  struct Case {
    float from, to;
    float quarter, half;  // expected angles (mod 360) a quarter and half of the way
  };
  const Case cases[] = {{350, 10, 355, 0}, {10, 350, 5, 0}, {-170, 170, -175, 180},
                        {0, 90, 22.5f, 45}, {5, -5, 2.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    GameObject& o = Make("rotor");
    o.transform().SetRotationZ(c.from);
    Tween::Rotate(o, c.to, 1.0f).SetEase(Ease::Linear);
    Tick();
    EXPECT_NEAR(engine::mathf::DeltaAngle(c.quarter, o.transform().rotationZ()), 0, 1e-3);
    Tick();
    EXPECT_NEAR(engine::mathf::DeltaAngle(c.half, o.transform().rotationZ()), 0, 1e-3);
    Tick(2);
    EXPECT_EQ(o.transform().rotationZ(), c.to) << "lands on the angle asked for";
  }
}

TEST_F(TweenTest, SpeedBasedRotationTakesItsDurationFromTheDistance) {
  GameObject& wobble = Make("wobble");
  wobble.transform().SetLocalRotationZ(5);
  Tween::RotateLocal(wobble, -5, 10.0f).SetSpeedBased().SetEase(Ease::Linear).SetLoops(-1, true);
  Tick(2);  // 10 degrees at 10 degrees a second: half way
  EXPECT_NEAR(wobble.transform().localRotationZ(), 0, 1e-4);
  Tick(4);  // 1.5 s: back half way on the return leg
  EXPECT_NEAR(wobble.transform().localRotationZ(), 0, 1e-4);
  Tick(2);
  EXPECT_NEAR(wobble.transform().localRotationZ(), 5, 1e-4);
}

TEST_F(TweenTest, ColourAlphaAndFillTweens) {
  GameObject& bubble = Make("bubble");
  auto& image = bubble.AddComponent<engine::Image>();
  image.fillAmount = 0;
  GameObject& arrow = Make("arrow");
  auto& sprite = arrow.AddComponent<engine::SpriteRenderer>();
  sprite.color = {0.2f, 0.4f, 0.6f, 1};
  Tween::Color(bubble, {1, 0, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tween::FillAmount(image, 0.8f, 1.0f).SetEase(Ease::Linear);
  Tween::Alpha(arrow, 0, 1.0f).SetEase(Ease::Linear);
  Tick(2);
  EXPECT_FLOAT_EQ(image.color.g, 0.5f);
  EXPECT_FLOAT_EQ(image.color.a, 0.5f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.4f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
  EXPECT_FLOAT_EQ(sprite.color.b, 0.6f) << "an alpha tween leaves the colour alone";
  Tick(2);
  EXPECT_EQ(image.color, (Color{1, 0, 0, 0}));
  EXPECT_EQ(image.fillAmount, 0.8f);
  EXPECT_EQ(sprite.color.a, 0.0f);
}

TEST_F(TweenTest, ColourTweenWithoutAPictureIsRefusedAndARemovedOneStops) {
  game_log::LogCapture log;
  GameObject& bare = Make("bare");
  EXPECT_TRUE(Tween::Color(bare, Color::clear(), 1.0f).IsNull());
  EXPECT_TRUE(log.Contains("bare"));

  GameObject& fading = Make("fading");
  auto& image = fading.AddComponent<engine::Image>();
  bool completed = false;
  TweenHandle h = Tween::Alpha(image, 0, 1.0f).SetOnComplete([&] { completed = true; });
  Tick();
  world_.Destroy(image);
  Tick(6);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheFirstFrameAndCompletes) {
  GameObject& o = Make("snap");
  bool completed = false;
  Tween::MoveLocal(o, {7, 0, 0}, 0.0f).SetOnComplete([&] { completed = true; });
  EXPECT_FALSE(completed);
  Tick();
  EXPECT_EQ(X(o), 7.0f);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallback) {
  GameObject& o = Make("o");
  int completions = 0;
  Tween::MoveLocal(o, {4, 0, 0}, 1.0f).SetOnComplete([&] { ++completions; });
  Tween::Scale(o, {2, 2, 2}, 1.0f).SetDelay(5).SetLoops(2, true).SetOnComplete([&] {
    ++completions;
  });
  Tick();
  o.transform().SetLocalScale({3, 3, 3});
  Tween::KillAll(o, true);
  EXPECT_EQ(X(o), 4.0f);
  EXPECT_EQ(o.transform().localScale(), Vec3(3, 3, 3)) << "two yoyo plays end where they began";
  EXPECT_EQ(completions, 2);
  Tick(30);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, AStaleHandleDoesNotTouchTheTweenThatReusedItsPlace) {
  GameObject& o = Make("o");
  TweenHandle old = Tween::MoveLocal(o, {1, 0, 0}, 0.25f);
  Tick(2);
  EXPECT_FALSE(old.IsActive());
  TweenHandle fresh = Tween::MoveLocal(o, {5, 0, 0}, 1.0f).SetEase(Ease::Linear);
  old.Kill();
  old.Pause();
  old.SetEase(Ease::InBack);
  Tick(2);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FLOAT_EQ(X(o), 3.0f);
  EXPECT_FALSE(TweenHandle().IsActive());
}

}  // namespace
