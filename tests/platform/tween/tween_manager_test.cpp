/*
 * Runs tweens in a world with a simulated clock and compares what they write, and which callbacks
 * they call, with values worked out by hand or taken from tween::Evaluate. A test makes objects
 * through the fixture, starts tweens through the static Tween calls, adjusts them through the
 * returned TweenHandle and then steps whole frames with Tick. Start order matters: the frame loop
 * visits tweens in that order, so a callback can still change one behind it in the same frame, but
 * not one ahead. Callbacks capture test locals by reference, so a tween must not be ticked once
 * those locals are gone.
 */
#include "platform/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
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
  // The world takes ownership of the clock. At 0.25 s a frame, a one-second tween takes four ticks
  // and its samples fall at 0.25, 0.5, 0.75 and 1.
  TweenTest() : world_(std::make_unique<engine::SimulatedClock>(0.25)) {
    game_log::SetConsoleEnabled(false);
  }

  GameObject& Make(const char* name) { return world_.CreateObject(name); }
  void Tick(int frames = 1) { world_.Run(frames); }
  // Reads the local position, so for an object under a parent it differs from the world position
  // by the parent's offset.
  static float X(const GameObject& o) { return o.transform().localPosition().x; }

  engine::World world_;
};

TEST_F(TweenTest, TweensFollowTheirCurveAtSampleTimes) {
  struct Case {
    const char* name;
    bool setEase;
    Ease ease;
  };
  // The first row never calls SetEase, so it pins the default curve; its ease field serves only to
  // compute the expected values.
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
      // The start is (2, 5) and the target (10, 1), so x is 2 + 8e and y is 5 - 4e. Linear at
      // frame 2 has e = 0.5, which gives x = 6 and y = 3. The two axes run in opposite directions,
      // so a mix-up of start and target shows on both.
      const float e = tween::Evaluate(c.ease, 0.25f * static_cast<float>(frame));
      EXPECT_NEAR(X(o), 2 + 8 * e, 1e-4) << "after frame " << frame;
      EXPECT_NEAR(o.transform().localPosition().y, 5 - 4 * e, 1e-4) << "after frame " << frame;
    }
    // The landing is compared exactly while the frames before it get a tolerance, so a rounding
    // error left by the curve's last value would fail here.
    EXPECT_EQ(o.transform().localPosition(), Vec3(10, 1, 0));
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  GameObject& o = Make("tool");
  // The 0.5 s delay covers two ticks and the move itself takes four more.
  TweenHandle h = Tween::MoveLocal(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Tick();
  EXPECT_EQ(X(o), 0.0f) << "nothing is written while waiting";
  o.transform().SetLocalPosition({6, 0, 0});  // someone moves it during the wait
  Tick();
  // The delay ends on this second tick and the start is read as 6, not the 0 the object had when
  // the tween was made. Half a second later x is 6 + (10 - 6) * 0.5 = 8; a start read too early
  // would give 5.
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
  // The target is in world space. With the parent at x = 100, world 104 is local 4, so half way
  // the child must read 102 in world space and 2 locally. A move that wrote the target as a local
  // position would fail both checks.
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
  // Three plays of four frames each, one unit a frame: up to 4, back to 0, up to 4 again. The
  // completion belongs to the whole tween, so it may fire on the twelfth frame only and not at the
  // turns after frames 4 and 8.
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
  // Four more frames, a whole play's worth, show that the finished tween neither turns back again
  // nor completes twice.
  Tick(4);
  EXPECT_EQ(X(o), 4.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenTest, AnEvenNumberOfYoyoPlaysEndsAtTheStart) {
  GameObject& o = Make("pulse");
  o.transform().SetLocalScale({89, 89, 89});
  // Two plays of 0.5 s fill the four ticks. The final comparison is exact, so the last play has to
  // land on the recorded start of 89; a value worked back from the target through InBack could be
  // slightly off.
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
  // Without yoyo each play starts over from 0, so this object reads 1 a quarter of the way into
  // every play. The yoyo object reads 1 on a forward play and 4 - 1 = 3 on a backward one, which
  // is how the test tells the direction.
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
  // One tick has brought the held object to x = 1 and scale 1 + 4 * 0.25 = 2. PauseAll has to hold
  // both of its tweens, the move and the scale, while the other object goes on to 3.
  Tween::PauseAll(held);
  Tick(2);
  EXPECT_FLOAT_EQ(X(held), 1.0f);
  EXPECT_FLOAT_EQ(held.transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(X(other), 3.0f);
  EXPECT_TRUE(Tween::IsTweening(held)) << "paused tweens are still there";
  Tween::ResumeAll(held);
  // One frame after resuming adds exactly one step: x goes from 1 to 2 and scale from 2 to 3. If
  // the two paused frames counted as elapsed time, x would jump to 4.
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
  // The child is never destroyed by name. It goes with its parent, and its tween must stop just as
  // those of the parent do.
  Tween::Scale(child, {2, 2, 2}, 1.0f).SetOnComplete([&] { ++calls; });
  Tween::Value(doomed, 0, 1, 1.0f, [&](float) { ++updates; }).SetOnComplete([&] { ++calls; });
  Tick();
  EXPECT_EQ(updates, 1);
  world_.Destroy(doomed);
  // Eight frames outlast the three that were left of each one-second tween, so a completion that
  // was going to fire would have fired by now.
  Tick(8);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(world_.Extension<tween::TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenTest, APausedTweenOfADestroyedObjectLeavesTheStore) {
  GameObject& held = Make("held");
  // An endless tween can't leave the store by finishing, so only the destruction of its object can
  // remove it here.
  TweenHandle pulse = Tween::Scale(held, {2, 2, 2}, 1.0f).SetLoops(-1);
  Tween::Value(held, 0, 1, 1.0f, [](float) {});
  Tick();
  world_.Extension<tween::TweenManager>().PauseAll(held);
  Tick();
  world_.Destroy(held);
  // A paused tween doesn't advance, yet the frame loop must still notice that its object is gone.
  // If paused records were skipped before that check, both would be counted by ActiveCount for
  // good.
  Tick(2);
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_EQ(world_.Extension<tween::TweenManager>().ActiveCount(), 0u);
}

// The frame loop keeps the last object it resolved; a callback that destroys that object must
// still stop the tweens behind it in the same frame, on the loop's common and uncommon paths.
TEST_F(TweenTest, AnUpdateCallbackThatDestroysItsObjectStopsTheTweensBehindIt) {
  GameObject& doomed = Make("doomed");
  std::vector<int> calls(4, 0);
  // The tweens last sixteen frames and only four are ticked, so none of them ends by itself and
  // the counts depend on the destruction alone.
  Tween::Value(doomed, 0, 1, 4.0f, [&](float) { ++calls[0]; });
  Tween::Value(doomed, 0, 1, 4.0f, [&](float) {
    if (++calls[1] == 2) world_.Destroy(doomed);
  });
  Tween::Value(doomed, 0, 1, 4.0f, [&](float) { ++calls[2]; });
  // This tween runs on real time while the three before it follow game time. It must be stopped by
  // the same destruction even though its time step comes from a different source.
  Tween::Value(doomed, 0, 1, 4.0f, [&](float) { ++calls[3]; }).SetIgnoreTimeScale();
  Tick(4);
  // Frame 1 calls all four. In frame 2 the first two are called, the second destroys the object,
  // and the two behind it are passed over, so they stay at 1. Frames 3 and 4 add nothing.
  EXPECT_EQ(calls, (std::vector<int>{2, 2, 1, 1}));
  EXPECT_EQ(world_.Extension<tween::TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenTest, ACompletionCallbackCanKillOtherTweensAndStartNewOnes) {
  GameObject& before = Make("before");  // its tween sits ahead of the callback's in the store
  GameObject& first = Make("first");
  GameObject& after = Make("after");  // and this one behind it
  GameObject& next = Make("next");
  Tween::MoveLocal(before, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  // Both handles are declared outside the callback because it fills them by reference, and the
  // test reads them after the frame has ended.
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
  // Frame 1 moves before and after to 1. In frame 2 the first tween takes before to 2, then the
  // callback kills it, and the one behind loses its turn and stays at 1.
  Tick(2);
  EXPECT_FLOAT_EQ(X(before), 2.0f);
  EXPECT_FLOAT_EQ(X(after), 1.0f) << "killed before it ran in the frame of the callback";
  EXPECT_EQ(X(next), 0.0f) << "a tween started by a callback first moves on the next frame";
  EXPECT_TRUE(started.IsActive());
  EXPECT_FALSE(doomedNew.IsActive());
  // Four frames are exactly the duration of the tween the callback started, so it must land on 4.
  // The scale that was killed in that callback must not have touched next at all.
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
  // The scale lasts a single frame, so its completion runs in the first tick, ahead of the move.
  // KillAll then covers the very tween whose callback is running as well as the one behind it, and
  // the loop has to cope with both.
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
  // The handle is declared first because the callback refers to it. It is assigned when the
  // statement returns, and the callback isn't called before the first tick, so Kill acts on a
  // valid handle.
  TweenHandle self;
  self = Tween::Value(owner, 0, 1, 1.0f, [&](float v) {
           seen.push_back(v);
           if (seen.size() == 2) self.Kill();
         }).SetEase(Ease::Linear);
  TweenHandle completing;
  std::vector<float> seenCompleting;
  completing = Tween::Value(owner, 0, 8, 1.0f, [&](float v) {
                 seenCompleting.push_back(v);
                 // Completing calls this callback again with the end value. The size is 2 by then,
                 // so the test for 1 keeps it from asking for completion a second time.
                 if (seenCompleting.size() == 1) completing.Kill(true);
               })
                   .SetEase(Ease::Linear)
                   .SetOnComplete([&] { ++completions; });
  Tick(6);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f}));
  // The first frame gives 8 * 0.25 = 2, then the kill delivers 8 at once. Nothing follows in the
  // other five frames.
  EXPECT_EQ(seenCompleting, (std::vector<float>{2.0f, 8.0f})) << "completing jumps to the end";
  EXPECT_EQ(completions, 1);
}

// Plain-number tweens of neighbouring records are stepped together, a loop per curve; the store
// below breaks those runs every way it can (another curve, another target, another owner, a
// paused tween, no callback) and every tween must still follow its own curve.
TEST_F(TweenTest, PlainNumbersOnEveryCurveFollowItThroughTheFrameLoop) {
  struct Watched {
    Ease ease;
    std::vector<float> seen;
  };
  // Each record lives on the heap because its tween's callback holds a reference to it. Growing
  // the vector moves the pointers but not the records they point to.
  std::vector<std::unique_ptr<Watched>> watched;
  std::vector<std::pair<GameObject*, Ease>> movers;
  int silentCompletions = 0;
  int pausedCalls = 0;
  auto watch = [&](GameObject& owner, Ease ease) {
    auto& w = *watched.emplace_back(std::make_unique<Watched>(Watched{ease, {}}));
    Tween::Value(owner, 0, 1, 1.0f, [&w](float v) { w.seen.push_back(v); }).SetEase(ease);
  };
  // Walks the curves by number from 0 up to InOutBack, so a curve numbered after it isn't covered
  // unless this bound moves along.
  for (int c = 0; c <= static_cast<int>(Ease::InOutBack); ++c) {
    const auto ease = static_cast<Ease>(c);
    GameObject& owner = Make("owner");
    watch(owner, ease);
    watch(owner, ease);
    Tween::MoveLocal(owner, {1, 0, 0}, 1.0f).SetEase(ease);
    movers.emplace_back(&owner, ease);
    // Paused before its first frame, so its callback must never run although its neighbours on the
    // same curve are stepped.
    Tween::Value(owner, 0, 1, 1.0f, [&](float) { ++pausedCalls; }).SetEase(ease).Pause();
    watch(Make("other owner"), ease);
    Tween::Value(owner, 0, 1, 1.0f, nullptr).SetEase(ease).SetOnComplete([&] {
      ++silentCompletions;
    });
  }
  // Long runs, short runs and neighbours on different curves, all of one owner.
  GameObject& many = Make("many");
  // All 47 of these tweens belong to one object: twelve OutQuad, twelve Linear, twenty that change
  // curve from one to the next, and three OutElastic.
  std::vector<Ease> sequence(12, Ease::OutQuad);
  sequence.insert(sequence.end(), 12, Ease::Linear);
  for (int k = 0; k < 5; ++k)
    sequence.insert(sequence.end(), {Ease::InBack, Ease::OutBounce, Ease::InBack, Ease::Linear});
  sequence.insert(sequence.end(), 3, Ease::OutElastic);
  for (const Ease ease : sequence) watch(many, ease);
  const size_t curves = movers.size();
  for (int frame = 1; frame <= 4; ++frame) {
    Tick();
    const float t = 0.25f * static_cast<float>(frame);
    for (const auto& w : watched) {
      SCOPED_TRACE(testing::Message()
                   << "curve " << static_cast<int>(w->ease) << ", frame " << frame);
      // This has to be an ASSERT: if a tween was never called, the vector would be empty and
      // back() below would be undefined.
      ASSERT_EQ(w->seen.size(), static_cast<size_t>(frame));
      EXPECT_FLOAT_EQ(w->seen.back(), tween::Evaluate(w->ease, t));
    }
    for (const auto& [mover, ease] : movers)
      EXPECT_NEAR(X(*mover), tween::Evaluate(ease, t), 1e-6) << static_cast<int>(ease);
  }
  EXPECT_EQ(pausedCalls, 0);
  // Each pass over a curve starts one tween without an update callback, and it lasts four frames,
  // so the completions must equal the number of curves.
  EXPECT_EQ(silentCompletions, static_cast<int>(curves));
}

// While the plain numbers of a run are stepped, the callback of one of them changes another of
// the same run. The one it changes follows its new state from its own turn in that frame on;
// one ahead of it in the store had its turn already.
TEST_F(TweenTest, ACallbackThatChangesAPlainNumberFurtherOnIsSeenAtItsTurn) {
  struct Case {
    const char* name;
    bool victimAhead;       // started before the tween whose callback acts
    bool victimOtherOwner;  // and belonging to another object
    float timeScale;        // from the second frame on
    // Runs inside the acting tween's callback, in the middle of the frame loop. The handle comes
    // by reference because the victim may be started after that callback is created.
    std::function<void(TweenHandle&, GameObject& victimOwner, engine::World&)> act;
    std::vector<float> expected;  // what the victim's callback gets over three frames
    int completions;
  };
  // The victim never sets a curve, so it runs on the default OutQuad. These are its values after
  // one, two and three undisturbed frames.
  const float q = tween::Evaluate(Ease::OutQuad, 0.25f);
  const float h = tween::Evaluate(Ease::OutQuad, 0.5f);
  const float tq = tween::Evaluate(Ease::OutQuad, 0.75f);
  // The action falls in frame 2. A victim behind the actor is paused before its second turn and
  // gets {q}, while one ahead has had that turn and gets {q, h}. A switch to Linear shows at once
  // as 0.5 instead of h. In the half-speed case, game time would put the second sample at 0.375 s;
  // ignoring the time scale from its turn on keeps it at 0.5 s, hence h.
  const Case cases[] = {
      {"pause", false, false, 1, [](TweenHandle& v, GameObject&, engine::World&) { v.Pause(); },
       {q}, 0},
      {"pause one ahead", true, false, 1,
       [](TweenHandle& v, GameObject&, engine::World&) { v.Pause(); }, {q, h}, 0},
      {"pause all of its owner", false, true, 1,
       [](TweenHandle&, GameObject& o, engine::World&) { Tween::PauseAll(o); }, {q}, 0},
      {"kill", false, false, 1, [](TweenHandle& v, GameObject&, engine::World&) { v.Kill(); },
       {q}, 0},
      {"kill and complete", false, false, 1,
       [](TweenHandle& v, GameObject&, engine::World&) { v.Kill(true); }, {q, 1.0f}, 1},
      {"another curve", false, false, 1,
       [](TweenHandle& v, GameObject&, engine::World&) { v.SetEase(Ease::Linear); },
       {q, 0.5f, 0.75f}, 1},
      {"another curve, other owner", false, true, 1,
       [](TweenHandle& v, GameObject&, engine::World&) { v.SetEase(Ease::Linear); },
       {q, 0.5f, 0.75f}, 1},
      {"real time while the game runs at half speed", false, false, 0.5f,
       [](TweenHandle& v, GameObject&, engine::World&) { v.SetIgnoreTimeScale(); }, {q, h, tq},
       1},
      {"its owner destroyed", false, true, 1,
       [](TweenHandle&, GameObject& o, engine::World& w) { w.Destroy(o); }, {q}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The half-speed case leaves the time scale at 0.5, so each case sets it back before its first
    // frame.
    world_.time().SetTimeScale(1);
    GameObject& actorOwner = Make("actor");
    GameObject& victimOwner = c.victimOtherOwner ? Make("victim") : actorOwner;
    std::vector<float> seen;
    int completions = 0;
    TweenHandle victim;
    auto startVictim = [&] {
      victim = Tween::Value(victimOwner, 0, 1, 1.0f, [&](float v) { seen.push_back(v); })
                   .SetLoops(1)
                   .SetOnComplete([&] { ++completions; });
    };
    // Starting the victim before or after the actor is what places it ahead of or behind the actor
    // in the store.
    if (c.victimAhead) startVictim();
    int calls = 0;
    Tween::Value(actorOwner, 0, 1, 4.0f, [&](float) {
      if (++calls == 2) c.act(victim, victimOwner, world_);
    });
    if (!c.victimAhead) startVictim();
    Tick();
    world_.time().SetTimeScale(c.timeScale);
    Tick(2);
    EXPECT_EQ(seen, c.expected);
    // The samples are compared after three frames. The four that follow let a surviving one-second
    // victim finish, so the completion count is final.
    Tick(4);
    EXPECT_EQ(completions, c.completions);
    // The actor lasts 4 s and has run only seven frames, and a paused victim may be left as well.
    // Their callbacks refer to locals of this pass, so they have to go before the next pass ticks
    // the world.
    Tween::KillEverything(world_);
  }
}

// A play that ends inside a run is finished on the spot (the next play, or the landing and the
// completion) and the run goes on behind it in the same frame.
TEST_F(TweenTest, PlaysOfPlainNumbersEndInTheMiddleOfARun) {
  GameObject& owner = Make("owner");
  std::vector<float> yoyo, endless, after;
  int yoyoCompletions = 0;
  Tween::Value(owner, 0, 1, 0.5f, [&](float v) { yoyo.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoops(2, true)
      .SetOnComplete([&] { ++yoyoCompletions; });
  // Three frames a play, one unit a frame. On the frame that ends a play the next one begins, so
  // the callback gets 0 and never the end value 3.
  Tween::Value(owner, 0, 3, 0.75f, [&](float v) { endless.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoops(-1);
  Tween::Value(owner, 0, 4, 2.0f, [&](float v) { after.push_back(v); }).SetEase(Ease::Linear);
  Tick(5);
  EXPECT_EQ(yoyo, (std::vector<float>{0.5f, 1, 0.5f, 0}));
  // The yoyo finishes in frame 4 after 0.5, 1, 0.5, 0 and gets no call in frame 5, while the two
  // behind it still have five samples each. A run broken off at the finished tween would leave
  // them short.
  EXPECT_EQ(yoyoCompletions, 1);
  EXPECT_EQ(endless, (std::vector<float>{1, 2, 0, 1, 2}));
  EXPECT_EQ(after, (std::vector<float>{0.5f, 1, 1.5f, 2, 2.5f}));
}

// Tweens name their object by its slot in the world, which a new object takes over once the old
// one is freed, possibly while the old one's tweens have not yet noticed it is gone.
TEST_F(TweenTest, ATweenOfAFreedObjectNeverTouchesTheObjectThatTakesItsSlot) {
  for (const bool fromACallback : {false, true}) {
    SCOPED_TRACE(fromACallback ? "new object made in a tween callback" : "made between frames");
    // The spawner tween of the pass before lasts 10 s and its callback refers to that pass's
    // locals, so it's killed before the world ticks again.
    Tween::KillEverything(world_);
    Tick();
    GameObject& spawner = Make("spawner");
    GameObject& old = Make("old");
    GameObject* fresh = nullptr;
    TweenHandle freshScale;
    const uint32_t slot = old.slotIndex();
    auto spawn = [&] {
      fresh = &Make("fresh");
      freshScale = Tween::Scale(*fresh, {3, 3, 3}, 1.0f).SetEase(Ease::Linear);
    };
    // Ahead of the old object's tween in the store, so its callback runs before the frame loop
    // reaches that tween.
    int spawnerCalls = 0;
    Tween::Value(spawner, 0, 1, 10.0f, [&](float) {
      // The third call falls in the frame right after the one that freed the old object, when its
      // slot can be taken over. The spawner's turn comes before that of the old move.
      if (++spawnerCalls == 3 && fromACallback) spawn();
    });
    bool oldCompleted = false;
    TweenHandle oldMove = Tween::MoveLocal(old, {4, 0, 0}, 1.0f).SetOnComplete([&] {
      oldCompleted = true;
    });
    Tick();
    world_.Destroy(old);
    Tick();  // the old object is freed at the end of this frame
    if (!fromACallback) spawn();
    Tick();
    ASSERT_NE(fresh, nullptr);
    // The rest of the pass only means something if the slot really was reused, so a mismatch ends
    // the test here.
    ASSERT_EQ(fresh->slotIndex(), slot) << "the world hands the freed slot on";
    EXPECT_FALSE(oldMove.IsActive());
    EXPECT_EQ(X(*fresh), 0.0f) << "the old move never moves the new object";
    EXPECT_TRUE(Tween::IsTweening(*fresh));
    Tick();
    const float scale = fresh->transform().localScale().x;
    // The exact scale depends on the case: made between frames, the new object has had two steps
    // and stands at 2; made in the callback, it has had one and stands at 1.5. Both are above the
    // starting 1.
    EXPECT_GT(scale, 1.0f);
    Tween::PauseAll(*fresh);
    Tick();
    EXPECT_EQ(fresh->transform().localScale().x, scale);
    Tween::KillAll(*fresh);
    EXPECT_FALSE(Tween::IsTweening(*fresh));
    EXPECT_FALSE(oldCompleted);
    EXPECT_EQ(X(*fresh), 0.0f);
  }
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
  GameObject& game = Make("game");
  GameObject& real = Make("real");
  Tween::MoveLocal(game, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tween::MoveLocal(real, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Tick();
  // With the time scale at 0, game time stops but frames go on. The real-time tween takes two more
  // steps from 1 to 3, and the other stays at 1 and later carries on from there.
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
  // From 350 to 10 the short way is +20 degrees, so a quarter is 355 and half is 360, which is 0.
  // From -170 to 170 it's -20 degrees, giving -175 and then -180, the same angle as 180.
  const Case cases[] = {{350, 10, 355, 0}, {10, 350, 5, 0}, {-170, 170, -175, 180},
                        {0, 90, 22.5f, 45}, {5, -5, 2.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    GameObject& o = Make("rotor");
    o.transform().SetRotationZ(c.from);
    Tween::Rotate(o, c.to, 1.0f).SetEase(Ease::Linear);
    Tick();
    // The difference is taken modulo 360, since the transform may report an equivalent angle on
    // the way.
    EXPECT_NEAR(engine::mathf::DeltaAngle(c.quarter, o.transform().rotationZ()), 0, 1e-3);
    Tick();
    EXPECT_NEAR(engine::mathf::DeltaAngle(c.half, o.transform().rotationZ()), 0, 1e-3);
    Tick(2);
    // The landing must be the literal target. Adding the short way to the start would give 370 for
    // 350 to 10, an equal direction but not the number asked for.
    EXPECT_EQ(o.transform().rotationZ(), c.to) << "lands on the angle asked for";
  }
}

TEST_F(TweenTest, SpeedBasedRotationTakesItsDurationFromTheDistance) {
  GameObject& wobble = Make("wobble");
  wobble.transform().SetLocalRotationZ(5);
  // SetSpeedBased makes the 10 mean degrees a second. The distance from 5 to -5 is 10 degrees, so
  // a play lasts 1 s; read as a duration, the 10 would leave the angle at 4.5 after two frames.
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
  // This call names the object and has to find its Image itself; the alpha tween below does the
  // same with a SpriteRenderer. The image gets no colour here, so the expected halves rely on
  // green and alpha starting at 1.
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
  // With no picture on the object there's nothing to tween: the call returns a null handle and the
  // log names the object.
  EXPECT_TRUE(Tween::Color(bare, Color::clear(), 1.0f).IsNull());
  EXPECT_TRUE(log.Contains("bare"));

  GameObject& fading = Make("fading");
  auto& image = fading.AddComponent<engine::Image>();
  bool completed = false;
  TweenHandle h = Tween::Alpha(image, 0, 1.0f).SetOnComplete([&] { completed = true; });
  Tick();
  // Only the component is destroyed and its object lives on, so the tween has to watch the image
  // itself. Six frames outlast the three it had left, so a wrong completion would show.
  world_.Destroy(image);
  Tick(6);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheFirstFrameAndCompletes) {
  GameObject& o = Make("snap");
  bool completed = false;
  Tween::MoveLocal(o, {7, 0, 0}, 0.0f).SetOnComplete([&] { completed = true; });
  // Even with no duration nothing happens inside the call; the landing and the completion both
  // wait for the first tick.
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
  // The scale is still in its 5 s delay, so its start is read only now, as 3. Two yoyo plays end
  // at the start, hence 3: a start taken at creation would give 1, and jumping to the target would
  // give 2.
  Tween::KillAll(o, true);
  EXPECT_EQ(X(o), 4.0f);
  EXPECT_EQ(o.transform().localScale(), Vec3(3, 3, 3)) << "two yoyo plays end where they began";
  EXPECT_EQ(completions, 2);
  // Thirty frames are 7.5 s, more than the 5 s delay and two 1 s plays, so a tween that survived
  // the kill would have completed again.
  Tick(30);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, AStaleHandleDoesNotTouchTheTweenThatReusedItsPlace) {
  GameObject& o = Make("o");
  TweenHandle old = Tween::MoveLocal(o, {1, 0, 0}, 0.25f);
  Tick(2);
  EXPECT_FALSE(old.IsActive());
  TweenHandle fresh = Tween::MoveLocal(o, {5, 0, 0}, 1.0f).SetEase(Ease::Linear);
  // The old tween is finished, so these calls must do nothing. If one reached the new tween, it
  // would be killed, held at 1 or put on another curve, instead of standing half way from 1 to 5
  // at 3.
  old.Kill();
  old.Pause();
  old.SetEase(Ease::InBack);
  Tick(2);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FLOAT_EQ(X(o), 3.0f);
  EXPECT_FALSE(TweenHandle().IsActive());
}

}  // namespace
