/*
 * Tests coroutine tasks and delayed calls as a frame loop drives them. Start runs a task at once
 * up to its first wait; ResumeFrameWaits, called step 6 here, then wakes waits on frames, seconds,
 * conditions and other tasks, and ResumeEndOfFrame, step 10, wakes end-of-frame waits. The fixture
 * moves the time on and calls both by hand, while tasks write marks with frame and step into a
 * Probe, so tests compare whole traces. Tasks belong to an owner; later tests stop, destroy or
 * fail them and count the coroutine frames released.
 */
#include "platform/engine/task_scheduler.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace {

using engine::NextFrame;
using engine::Task;
using engine::TaskHandle;
using engine::WaitForEndOfFrame;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using engine::WaitWhile;

class Owner : public engine::Behaviour {
  GAME_COMPONENT(Owner)
};

// Where the frame is when a task writes down what it did: "3/6" is frame 3, step 6.
struct Probe {
  // Set by the code that drives the frames, not by Mark. A Probe that nobody updates stays at 0/0,
  // so its entries read "after@0/0" however late they were written.
  int frame = 0;
  int step = 0;  // 0 outside a frame, 6 during frame waits, 10 during end-of-frame
  std::vector<std::string> trace;
  int destroyed = 0;  // task frames whose locals were destroyed

  void Mark(const std::string& what) {
    trace.push_back(what + "@" + std::to_string(frame) + "/" + std::to_string(step));
  }
};

// Destroyed with its task's frame: shows that a stopped task does not leak.
struct FrameGuard {
  Probe* probe;
  ~FrameGuard() { ++probe->destroyed; }
};

template <class W>
Task WaitThenMark(Probe* p, W wait) {
  FrameGuard guard{p};
  p->Mark("start");
  co_await std::move(wait);
  p->Mark("after");
}

// A second end-of-frame wait begun during step 10 waits for the next frame's step 10.
Task TwiceAtEndOfFrame(Probe* p) {
  p->Mark("start");
  co_await WaitForEndOfFrame{};
  co_await WaitForEndOfFrame{};
  p->Mark("after");
}

// The scheduler on its own, with a time advanced by hand, so each step of a frame is visible;
// the owners are real behaviours on a world that is never ticked.
class TaskSchedulerTest : public ::testing::Test {
 protected:
  // First, so it outlives the scheduler: tasks still waiting at the end touch it as they go.
  Probe probe;
  engine::World world{std::make_unique<engine::SimulatedClock>()};
  engine::Time time;
  engine::TaskScheduler tasks{time};
  Owner& owner = world.CreateObject("owner").AddComponent<Owner>();

  /// One frame of `dt` real seconds: step 6, then step 10.
  void Frame(double dt = 0.1) {
    // Time moves first, so both resume calls see the new frame's number and length. The probe's
    // step is then set before each call, because tasks write their marks inside those calls.
    time.BeginFrame(dt);
    probe.frame = static_cast<int>(time.frameCount());
    probe.step = 6;
    tasks.ResumeFrameWaits();
    probe.step = 10;
    tasks.ResumeEndOfFrame();
    probe.step = 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

struct WaitCase {
  const char* name;
  float timeScale;
  std::function<Task(Probe*)> make;
  std::string resumedAt;  // empty: still waiting after 20 frames
  double frameSeconds = 0.1;
};

TEST_F(TaskSchedulerTest, EachWaitResumesAtItsFrameAndStep) {
  const std::vector<WaitCase> cases = {
      {"next frame", 1, [](Probe* p) { return WaitThenMark(p, NextFrame{}); }, "after@1/6"},
      {"game seconds", 1, [](Probe* p) { return WaitThenMark(p, WaitForSeconds{0.35f}); },
       "after@4/6"},
      // Ten frames of 0.11 s add up to a hair under 1.1f: the wait must not take an eleventh.
      {"game seconds on a frame boundary", 1,
       [](Probe* p) { return WaitThenMark(p, WaitForSeconds{1.1f}); }, "after@10/6", 0.11},
      {"game seconds at half speed", 0.5f,
       [](Probe* p) { return WaitThenMark(p, WaitForSeconds{0.3f}); }, "after@6/6"},
      {"game seconds with time stopped", 0,
       [](Probe* p) { return WaitThenMark(p, WaitForSeconds{0.1f}); }, ""},
      {"real seconds with time stopped", 0,
       [](Probe* p) { return WaitThenMark(p, WaitForSecondsRealtime{0.3f}); }, "after@3/6"},
      {"zero seconds", 1, [](Probe* p) { return WaitThenMark(p, WaitForSeconds{0}); }, "after@1/6"},
      {"end of frame", 1, [](Probe* p) { return WaitThenMark(p, WaitForEndOfFrame{}); },
       "after@1/10"},
      {"end of frame twice", 1, [](Probe* p) { return TwiceAtEndOfFrame(p); }, "after@2/10"},
      {"until", 1,
       [](Probe* p) { return WaitThenMark(p, WaitUntil{[p] { return p->frame >= 5; }}); },
       "after@5/6"},
      // Already true when it starts: still waits for the next frame.
      {"until already true", 1,
       [](Probe* p) { return WaitThenMark(p, WaitUntil{[] { return true; }}); }, "after@1/6"},
      {"while", 1,
       [](Probe* p) { return WaitThenMark(p, WaitWhile{[p] { return p->frame < 4; }}); },
       "after@4/6"},
      {"until never", 1, [](Probe* p) { return WaitThenMark(p, WaitUntil{[] { return false; }}); },
       ""},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time caseTime;
    caseTime.SetTimeScale(c.timeScale);
    engine::TaskScheduler caseTasks(caseTime);
    Probe p;
    TaskHandle h = caseTasks.Start(owner, c.name, c.make(&p));
    ASSERT_EQ(p.trace, std::vector<std::string>{"start@0/0"})
        << "runs at once up to its first wait";
    for (int f = 1; f <= 20 && h.IsRunning(); ++f) {
      caseTime.BeginFrame(c.frameSeconds);
      p.frame = f;
      p.step = 6;
      caseTasks.ResumeFrameWaits();
      p.step = 10;
      caseTasks.ResumeEndOfFrame();
    }
    std::vector<std::string> expected{"start@0/0"};
    if (!c.resumedAt.empty()) expected.push_back(c.resumedAt);
    EXPECT_EQ(p.trace, expected);
    EXPECT_EQ(h.IsRunning(), c.resumedAt.empty());
  }
}

Task YieldThree(Probe* p) {
  for (int i = 1; i <= 3; ++i) {
    p->Mark("yield " + std::to_string(i));
    // Each yielded value becomes the handle's LastValue, and the task rests until the next frame.
    // The marks therefore fall at the start and in frames 1 and 2, and the task ends in frame 3,
    // after the third yield.
    co_yield i;
  }
}

Task WaitForOther(Probe* p, const TaskHandle* other, int* seen) {
  co_await NextFrame{};  // the handle is filled in once the other task has started
  // Passed as a pointer because the waiter is started first: the handle is assigned between that
  // start and this line, which runs in frame 1.
  co_await *other;
  *seen = other->LastValue().has_value() ? std::any_cast<int>(other->LastValue()) : -1;
  p->Mark("other ended");
}

TEST_F(TaskSchedulerTest, AnotherTaskIsAwaitedAndItsLastValueOutlivesIt) {
  TaskHandle child;
  int seen = 0;
  // Started before the child so that its turn comes first: in frame 3 it still finds the child
  // running, and so it goes on in frame 4.
  TaskHandle waiter = tasks.Start(owner, "waiter", WaitForOther(&probe, &child, &seen));
  child = tasks.Start(owner, "child", YieldThree(&probe));
  Frame();
  EXPECT_EQ(std::any_cast<int>(child.LastValue()), 2);
  Frames(2);
  // The child ended in frame 3 after the waiter's turn; the waiter reads it in frame 4.
  EXPECT_FALSE(child.IsRunning());
  EXPECT_TRUE(waiter.IsRunning());
  Probe early;
  TaskHandle startedMeanwhile = tasks.Start(owner, "early", WaitThenMark(&early, NextFrame{}));
  EXPECT_NE(startedMeanwhile.index(), child.index())
      << "an ended task's slot is not handed on before its waiter ran";
  Frame();
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(probe.trace, (std::vector<std::string>{"yield 1@0/0", "yield 2@1/6", "yield 3@2/6",
                                                   "other ended@4/6"}));
  EXPECT_EQ(std::any_cast<int>(child.LastValue()), 3) << "kept after the task ended";

  // Once the slot is handed to a new task, the old handle reads as ended with nothing yielded.
  Frames(2);
  Probe later;
  TaskHandle reuse = tasks.Start(owner, "reuse", WaitThenMark(&later, NextFrame{}));
  // Both handles now have the same index, so the index alone cannot say which task is meant; the
  // old handle must still read as ended and not as the new task.
  ASSERT_EQ(reuse.index(), child.index()) << "scenario needs the slot reused";
  EXPECT_FALSE(child.IsRunning());
  EXPECT_FALSE(child.LastValue().has_value());
  EXPECT_TRUE(reuse.IsRunning());
  tasks.StopAllOf(owner);  // before the probes local to this test go away
}

Task Inner(Probe* p, int frames) {
  FrameGuard guard{p};
  p->Mark("inner start");
  // With frames at 0 the loop does not wait at all, and the task runs to its end inside the
  // caller's co_await.
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  p->Mark("inner end");
}

Task Outer(Probe* p, int innerFrames) {
  FrameGuard guard{p};
  p->Mark("outer start");
  co_await Inner(p, innerFrames);
  p->Mark("outer after");
}

TEST_F(TaskSchedulerTest, NestedTaskRunsAtOnceAndHandsBackWhenItEnds) {
  TaskHandle outer = tasks.Start(owner, "outer", Outer(&probe, 2));
  EXPECT_EQ(tasks.RunningCount(), 2) << "the nested task runs as a task of the same owner";
  Frames(3);
  // The inner task's end resumes the outer one within the same walk, as a call would return.
  EXPECT_EQ(probe.trace, (std::vector<std::string>{"outer start@0/0", "inner start@0/0",
                                                   "inner end@2/6", "outer after@2/6"}));
  EXPECT_FALSE(outer.IsRunning());
  EXPECT_EQ(probe.destroyed, 2);

  // A nested task that never waits is a plain call: the outer task goes straight on.
  Probe q;
  tasks.Start(owner, "outer", Outer(&q, 0));
  EXPECT_EQ(q.trace, (std::vector<std::string>{"outer start@0/0", "inner start@0/0",
                                               "inner end@0/0", "outer after@0/0"}));
  EXPECT_EQ(tasks.RunningCount(), 0);
  EXPECT_EQ(q.destroyed, 2);
}

TEST_F(TaskSchedulerTest, StoppingEndsTasksAndFreesTheirFrames) {
  struct Row {
    const char* name;
    std::function<void(engine::TaskScheduler&, Owner&, TaskHandle&, TaskHandle&)> stop;
  };
  const std::vector<Row> rows = {
      {"by handle",
       [](engine::TaskScheduler&, Owner&, TaskHandle& a, TaskHandle& b) {
         a.Stop();
         b.Stop();
       }},
      {"by name", [](engine::TaskScheduler& t, Owner& o, TaskHandle&,
                     TaskHandle&) { t.StopNamed(o, "blink"); }},
      {"all of the owner",
       [](engine::TaskScheduler& t, Owner& o, TaskHandle&, TaskHandle&) { t.StopAllOf(o); }},
  };
  Owner& other = world.CreateObject("other").AddComponent<Owner>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Probe p;
    TaskHandle blink = tasks.Start(owner, "blink", WaitThenMark(&p, WaitForSeconds{0.2f}));
    TaskHandle nested =
        tasks.Start(owner, "blink", Outer(&p, 5));  // stopping it stops its inner task
    TaskHandle kept = tasks.Start(other, "blink", WaitThenMark(&p, WaitForSeconds{0.2f}));
    tasks.Start(owner, "spared", WaitThenMark(&p, WaitForSeconds{0.2f}));
    row.stop(tasks, owner, blink, nested);
    EXPECT_FALSE(blink.IsRunning());
    EXPECT_FALSE(nested.IsRunning());
    EXPECT_TRUE(kept.IsRunning()) << "same name, other owner";
    // The owner has four coroutine frames: the timer, Outer, its Inner and "spared". Stopping by
    // handle or by name destroys three of them; stopping everything of the owner destroys the
    // fourth as well.
    const int spared = std::string(row.name) == "all of the owner" ? 0 : 1;
    EXPECT_EQ(p.destroyed, 4 - spared)
        << "stopped frames (the inner task's too) are destroyed at once";
    EXPECT_EQ(tasks.RunningCount(), 1 + spared);
    // Ten frames of 0.1 s outlast the 0.2 s waits, so the tasks left alone finish before p goes
    // out of scope and the next row starts with none running.
    Frames(10);
    const std::vector<std::string> started{"start@0/0", "outer start@0/0", "inner start@0/0",
                                           "start@0/0", "start@0/0"};
    std::vector<std::string> expected = started;
    // Frames updates the fixture's probe and not p, so p still reads 0/0 although these tasks
    // resumed in a later frame. One entry comes from the other owner's task, and one more from
    // "spared" if it was left alone.
    expected.insert(expected.end(), static_cast<size_t>(1 + spared), "after@0/0");
    EXPECT_EQ(p.trace, expected);
    EXPECT_EQ(tasks.RunningCount(), 0);
  }
}

struct SelfStop {
  engine::TaskScheduler* tasks;
  // Known when Start returns, and by then the task has already run to its first wait; so the task
  // reads it through a pointer, after that wait.
  TaskHandle self;
};

Task StopsItself(Probe* p, SelfStop* s) {
  FrameGuard guard{p};
  co_await NextFrame{};
  // The task is running, so its coroutine frame cannot be destroyed under it. The stop takes
  // effect at the next co_await: the mark that follows is written, the last one is not.
  s->tasks->Stop(s->self);
  p->Mark("goes on to its next wait");
  co_await NextFrame{};
  p->Mark("never");
}

Task StopsItsOwner(Probe* p, engine::TaskScheduler* tasks, Owner* owner) {
  FrameGuard guard{p};
  co_await NextFrame{};
  tasks->StopAllOf(*owner);
  p->Mark("stopped its owner");
  co_await NextFrame{};
  p->Mark("never");
}

TEST_F(TaskSchedulerTest, TaskStoppingItselfOrItsOwnerIsSafe) {
  SelfStop s{&tasks, {}};
  s.self = tasks.Start(owner, "self", StopsItself(&probe, &s));
  tasks.Start(owner, "owner", StopsItsOwner(&probe, &tasks, &owner));
  // Waits 0.5 s, more than the four frames below bring, so it is the stop that ends it. Its
  // "start" opens the trace, as the other two tasks mark nothing before their first wait.
  tasks.Start(owner, "bystander", WaitThenMark(&probe, WaitForSeconds{0.5f}));
  Frames(4);
  EXPECT_EQ(probe.trace, (std::vector<std::string>{"start@0/0", "goes on to its next wait@1/6",
                                                   "stopped its owner@1/6"}));
  EXPECT_EQ(probe.destroyed, 3);
  EXPECT_EQ(tasks.RunningCount(), 0);
}

struct Spawner {
  engine::TaskScheduler* tasks;
  Owner* owner;
  std::vector<TaskHandle> spawned;
};

Task SpawnLater(Probe* p, Spawner* s) {
  co_await WaitUntil{[p] { return p->frame >= 4; }};
  s->spawned.push_back(s->tasks->Start(*s->owner, "next frame", WaitThenMark(p, NextFrame{})));
  s->spawned.push_back(
      s->tasks->Start(*s->owner, "end of this frame", WaitThenMark(p, WaitForEndOfFrame{})));
  co_await WaitForEndOfFrame{};
  s->spawned.push_back(
      s->tasks->Start(*s->owner, "end of next frame", WaitThenMark(p, WaitForEndOfFrame{})));
}

TEST_F(TaskSchedulerTest, TaskStartedDuringTheWalkIsNotResumedTwiceThatFrame) {
  Spawner s{&tasks, &owner, {}};
  tasks.Start(owner, "spawner", SpawnLater(&probe, &s));
  // Tasks that end at once free the slots after the spawner, so each walk meets the spawned
  // tasks again on its way.
  Probe quick;
  // These take the three slots behind the spawner and end in frame 1. The spawned tasks then get
  // those slots, ahead of the walk's position, where a walk that did not tell new tasks apart
  // could resume them too soon.
  std::vector<TaskHandle> freed;
  for (int i = 0; i < 3; ++i)
    freed.push_back(tasks.Start(owner, "quick", WaitThenMark(&quick, NextFrame{})));
  Frames(5);
  ASSERT_EQ(s.spawned.size(), 3u);
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(s.spawned[i].index(), freed[i].index()) << "scenario needs the slots ahead";
  // Read by task: the first starts at 4/6 and waits until 5/6; the second starts at 4/6 and
  // resumes at 4/10, since that step is still to come; the third starts at 4/10 and waits until
  // 5/10.
  EXPECT_EQ(probe.trace, (std::vector<std::string>{"start@4/6", "start@4/6", "start@4/10",
                                                   "after@4/10", "after@5/6", "after@5/10"}));
}

TEST_F(TaskSchedulerTest, OwnerDestroyedMidWaitDropsItsTasksSilently) {
  engine::GameObject& obj = world.CreateObject("doomed");
  Owner& doomed = obj.AddComponent<Owner>();
  int checks = 0;
  tasks.Start(doomed, "timer", WaitThenMark(&probe, WaitForSeconds{0.3f}));
  tasks.Start(doomed, "until",
              WaitThenMark(&probe, WaitUntil{[&checks] { return ++checks > 100; }}));
  Frame();
  world.Destroy(obj);
  world.FlushDestroys();
  game_log::LogCapture log;
  const int checksBefore = checks;
  // The timer was due after 0.3 s, within these five frames, so a task that outlived its owner
  // would mark "after".
  Frames(5);
  EXPECT_EQ(checks, checksBefore) << "a dead owner's condition is never called";
  EXPECT_EQ(probe.trace, (std::vector<std::string>{"start@0/0", "start@0/0"}));
  EXPECT_EQ(tasks.RunningCount(), 0);
  EXPECT_EQ(probe.destroyed, 2);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(TaskSchedulerWorldTest, TasksStopWithTheirObject) {
  engine::World world(std::make_unique<engine::SimulatedClock>(0.1));
  engine::GameObject& obj = world.CreateObject("x");
  Owner& b = obj.AddComponent<Owner>();
  Probe p;
  TaskHandle h = b.StartCoroutine(WaitThenMark(&p, WaitForSeconds{0.5f}));
  world.Tick();
  world.Destroy(obj);
  world.Run(10);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(p.trace, std::vector<std::string>{"start@0/0"});
  EXPECT_EQ(world.tasks().RunningCount(), 0);
}

TEST_F(TaskSchedulerTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  int calls = 0;
  time.SetTimeScale(0);
  tasks.Start(owner, "game", WaitThenMark(&probe, WaitForSeconds{0.2f}));
  tasks.Start(owner, "real", WaitThenMark(&probe, WaitForSecondsRealtime{0.2f}));
  tasks.AddDelayedCall(
      owner, "Later", [&calls] { ++calls; }, 0.2f);
  // Ten frames bring 1 s of real time and no game time: the real wait ends in frame 2, while the
  // game wait and the delayed call have used up nothing.
  Frames(10);
  EXPECT_EQ(probe.trace, (std::vector<std::string>{"start@0/0", "start@0/0", "after@2/6"}));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(tasks.HasDelayedCall(owner, "Later"));
  time.SetTimeScale(1);
  // Two frames now bring 0.2 game seconds, the full wait, since the stopped frames counted for
  // nothing; so the task resumes in frame 12.
  Frames(2);
  EXPECT_EQ(probe.trace.back(), "after@12/6");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tasks.HasDelayedCall(owner));
}

TEST_F(TaskSchedulerTest, DelayedCallsRunInDueOrderAndRepeat) {
  std::vector<std::string> ran;
  tasks.AddDelayedCall(
      owner, "C", [&] { ran.push_back("C"); }, 0.3f);
  tasks.AddDelayedCall(
      owner, "A", [&] { ran.push_back("A"); }, 0.1f);
  tasks.AddDelayedCall(
      owner, "B", [&] { ran.push_back("B"); }, 0.2f);
  // One long frame makes the three calls due together, though they were added in the order C, A,
  // B; the due times 0.1, 0.2 and 0.3 must decide the order.
  Frame(0.3);
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C"}));

  // First after 0.25 s, then every 0.5 s: four times in eight frames of 0.25 s.
  int repeats = 0;
  tasks.AddDelayedCall(
      owner, "Tick", [&] { ++repeats; }, 0.25f, 0.5f);
  // Eight frames make 2 s, and the calls fall due at 0.25, 0.75, 1.25 and 1.75 s; the next would
  // be at 2.25 s.
  for (int i = 0; i < 8; ++i) Frame(0.25);
  EXPECT_EQ(repeats, 4);
  EXPECT_TRUE(tasks.HasDelayedCall(owner, "Tick"));
  tasks.CancelDelayedCalls(owner, "Tick");
  Frame(1);
  EXPECT_EQ(repeats, 4);
  EXPECT_FALSE(tasks.HasDelayedCall(owner));
}

TEST_F(TaskSchedulerTest, DelayedCallbacksMayAddAndCancelCalls) {
  std::vector<std::string> ran;
  bool pendingInsideOwnCall = true;
  int selfCancelling = 0;
  tasks.AddDelayedCall(
      owner, "First",
      [&] {
        ran.push_back("First");
        // A one-time call no longer counts as pending once it has started, so this gives false
        // inside it.
        pendingInsideOwnCall = tasks.HasDelayedCall(owner, "First");
        tasks.CancelDelayedCalls(owner, "Second");  // due in this same frame: must not run
        // With delay 0 this is due at once; if the same pass ran it, a callback that adds itself
        // again could keep the pass from ending.
        tasks.AddDelayedCall(
            owner, "Added", [&] { ran.push_back("Added"); }, 0);
        // Enough new calls to move the vector while this callback still runs.
        for (int i = 0; i < 64; ++i)
          tasks.AddDelayedCall(
              owner, "Filler", [] {}, 5);
      },
      0.1f);
  tasks.AddDelayedCall(
      owner, "Second", [&] { ran.push_back("Second"); }, 0.2f);
  tasks.AddDelayedCall(
      owner, "Self",
      [&] {
        if (++selfCancelling == 2) tasks.CancelDelayedCalls(owner, "Self");
      },
      0.1f, 0.1f);
  // At 0.3 s First and Second are both due, so the cancel has to reach a call that this very pass
  // would otherwise run.
  Frame(0.3);
  EXPECT_EQ(ran, std::vector<std::string>{"First"})
      << "a call added in the pass waits for the next frame";
  EXPECT_FALSE(pendingInsideOwnCall);
  Frames(4);
  EXPECT_EQ(ran, (std::vector<std::string>{"First", "Added"}));
  EXPECT_EQ(selfCancelling, 2);
  tasks.CancelDelayedCalls(owner);
  EXPECT_FALSE(tasks.HasDelayedCall(owner));
}

Task Throws(Probe* p) {
  FrameGuard guard{p};
  co_await NextFrame{};
  throw std::runtime_error("comb snapped");
}

Task OuterOfThrowing(Probe* p) {
  // The exception stops at the nested task: this co_await returns as if Throws had ended normally,
  // and the mark is written.
  co_await Throws(p);
  p->Mark("outer goes on");
}

TEST_F(TaskSchedulerTest, ExceptionEndsOnlyTheFailingTaskAndIsLogged) {
  game_log::LogCapture log;
  TaskHandle bad = tasks.Start(owner, "CutHair", Throws(&probe));
  tasks.Start(owner, "outer", OuterOfThrowing(&probe));
  tasks.Start(owner, "fine", WaitThenMark(&probe, WaitForSeconds{0.2f}));
  tasks.AddDelayedCall(
      owner, "Explode", [] { throw std::runtime_error("bubble popped"); }, 0.1f, 0.1f);
  Frames(3);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_EQ(probe.trace, (std::vector<std::string>{"start@0/0", "outer goes on@1/6", "after@2/6"}));
  // Throws ran twice and WaitThenMark once, each with a guard; OuterOfThrowing has none.
  EXPECT_EQ(probe.destroyed, 3);
  EXPECT_EQ(log.Count("comb snapped"), 2);
  EXPECT_TRUE(log.Contains("CutHair"));
  EXPECT_TRUE(log.Contains("Owner"));
  EXPECT_EQ(log.Count("bubble popped"), 1) << "a failing repeating call is dropped";
  EXPECT_FALSE(tasks.HasDelayedCall(owner));
}

// The pieces a stopped condition wait owns (its parameters, its condition) are released once:
// a task stopped mid-wait must neither leak them nor free them twice.
Task HoldsWhileWaiting(std::shared_ptr<int> held, bool until) {
  // A raw pointer, so that the condition does not hold a share of its own; just the parameter adds
  // to use_count.
  int* value = held.get();
  if (until)
    co_await WaitUntil{[value] { return *value > 5; }};
  else
    co_await WaitWhile{[value] { return *value < 5; }};
  co_await WaitForSeconds{1.0f};
}

TEST_F(TaskSchedulerTest, StoppingAConditionWaitReleasesWhatTheTaskHeldOnce) {
  auto held = std::make_shared<int>(0);
  // With the value at 0, "> 5" is false and "< 5" is true, so both conditions keep their tasks
  // waiting.
  tasks.Start(owner, "until", HoldsWhileWaiting(held, true));
  tasks.Start(owner, "while", HoldsWhileWaiting(held, false));
  Frames(2);
  // The test's own pointer and one parameter in each of the two waiting tasks.
  EXPECT_EQ(held.use_count(), 3);
  tasks.StopAllOf(owner);
  EXPECT_EQ(held.use_count(), 1);
  // The condition slots are reused: a new wait after the stop works as before.
  tasks.Start(owner, "again", WaitThenMark(&probe, WaitUntil{[] { return true; }}));
  Frames(2);
  EXPECT_EQ(probe.trace.back(), "after@3/6");
}

}  // namespace
