// Lifecycle of behaviours: hook order, starts deferred to the next frame, activation cascades
// and deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"
#include "platform/engine/on_update.h"

namespace {

using engine::GameObject;
using Trace = std::vector<std::string>;

// Writes "<object>:<hook>" for every hook it sees.
class Recorder : public engine::Behaviour {
  GAME_COMPONENT(Recorder)
 public:
  // The trace is borrowed and must outlive the component. Without one the hooks still run but
  // record nothing.
  explicit Recorder(Trace* trace = nullptr) : trace_(trace) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Paused" : "Resumed"); }

 private:
  Trace* trace_;
  void Note(const char* hook) {
    if (trace_) trace_->push_back(gameObject().name + ":" + hook);
  }
};

// Counts frames in a timed task and in a repeating delayed call.
class Ticker : public engine::Behaviour {
  // Runs two kinds of timed work side by side, so one deactivation can show that both stop.
  // Nothing starts until Begin is called.
  GAME_COMPONENT(Ticker)
 public:
  int taskFrames = 0;
  int calls = 0;
  void Begin() {
    StartCoroutine(Count());
    // Ping is asked for by name, which is why VisitMethods lists it.
    InvokeRepeating("Ping", 0.05f, 0.05f);
  }
  void Ping() { ++calls; }
  void VisitMethods(engine::MethodVisitor& m) override { GAME_METHOD(m, Ping); }

 private:
  // Counts once before its first wait and then once per resume. The loop has no exit of its own,
  // so the count stops only when the engine stops resuming it.
  engine::Task Count() {
    for (;;) {
      ++taskFrames;
      co_await engine::NextFrame{};
    }
  }
};

using engine_test::OnUpdate;

class LifecycleTest : public ::testing::Test {
 protected:
  Trace trace;  // before the world: its teardown still runs OnDisable/OnDestroy into it
  testing_support::TestWorld tw;
  GameObject& Make(const char* name, GameObject* parent = nullptr) {
    return tw.MakeObject(name, parent);
  }
};

TEST_F(LifecycleTest, HooksRunInOrderOverAnObjectsLife) {
  GameObject& a = Make("A");
  a.AddComponent<Recorder>(&trace);
  EXPECT_EQ(trace, (Trace{"A:Awake", "A:OnEnable"}))
      << "awake and enable run when the behaviour is added";
  // The first frame gives Start, Update and LateUpdate; the second gives only the two updates,
  // since Start does not repeat.
  tw.Tick(2);
  a.SetActive(false);
  // SetActive(false) has already run OnDisable, so destruction adds OnDestroy alone and not a
  // second OnDisable.
  tw.world().Destroy(a);
  EXPECT_EQ(trace.back(), "A:OnDisable") << "destroying is deferred to the end of the frame";
  tw.Tick();
  EXPECT_EQ(trace, (Trace{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate",
                          "A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
}

TEST_F(LifecycleTest, BehaviourAddedDuringAFrameStartsOnTheNextFrame) {
  GameObject& host = Make("Host");
  auto& runner = host.AddComponent<OnUpdate>();
  GameObject& late = Make("Late");
  // OnUpdate clears its action before running it, so the second Tick does not add another
  // Recorder.
  runner.action = [&] { late.AddComponent<Recorder>(&trace); };
  tw.Tick();
  EXPECT_EQ(trace, (Trace{"Late:Awake", "Late:OnEnable"}))
      << "no Start, Update or LateUpdate in the frame it was added";
  tw.Tick();
  EXPECT_EQ(trace,
            (Trace{"Late:Awake", "Late:OnEnable", "Late:Start", "Late:Update", "Late:LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButStartsOnlyOnceEnabled) {
  GameObject& a = Make("A");
  a.SetActive(false);
  auto& r = a.AddComponent<Recorder>(&trace);
  // The order matters: the object is inactive when the Recorder is added, so no hook has run yet.
  // Switching the component off before the object comes alive leaves Awake as the only hook that
  // activation brings.
  r.SetEnabled(false);
  a.SetActive(true);
  tw.Tick();
  EXPECT_EQ(trace, (Trace{"A:Awake"}));
  r.SetEnabled(true);
  tw.Tick();
  EXPECT_EQ(trace, (Trace{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsSubtreeAndStopsTheirTasks) {
  GameObject& parent = Make("P");
  GameObject& child = Make("C", &parent);
  GameObject& sleeper = Make("S", &parent);
  sleeper.SetActive(false);  // already inactive: it was never enabled, so it is not disabled
  child.AddComponent<Recorder>(&trace);
  sleeper.AddComponent<Recorder>(&trace);
  auto& ticker = child.AddComponent<Ticker>();
  ticker.Begin();
  tw.Tick(6);
  const int framesBefore = ticker.taskFrames;
  const int callsBefore = ticker.calls;
  // Without at least one Ping by now, the later check that the count stays the same would prove
  // nothing.
  ASSERT_GT(callsBefore, 0);
  trace.clear();

  parent.SetActive(false);
  EXPECT_EQ(trace, (Trace{"C:OnDisable"})) << "disable runs before SetActive returns";
  EXPECT_FALSE(child.activeInHierarchy());
  // Only the parent's own flag changed. The child keeps its flag and is inactive purely through
  // its ancestor.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(ticker.IsInvoking("Ping"));
  tw.Tick(10);
  EXPECT_EQ(ticker.taskFrames, framesBefore) << "the timed task stopped with its object";
  EXPECT_EQ(ticker.calls, callsBefore) << "the delayed call was cancelled";
  EXPECT_EQ(trace, (Trace{"C:OnDisable"})) << "no update while inactive";
}

TEST_F(LifecycleTest, ReactivationEnablesAgainButWakesAndStartsOnce) {
  GameObject& parent = Make("P");
  parent.SetActive(false);
  GameObject& child = Make("C", &parent);
  child.AddComponent<Recorder>(&trace);
  tw.Tick();
  EXPECT_TRUE(trace.empty()) << "a behaviour on an inactive object does not wake";
  parent.SetActive(true);
  tw.Tick();
  // Off and on again with no frame between: the enable hooks still run at once for each change,
  // while Awake and Start stay at one each.
  parent.SetActive(false);
  parent.SetActive(true);
  tw.Tick();
  EXPECT_EQ(trace, (Trace{"C:Awake", "C:OnEnable", "C:Start", "C:Update", "C:LateUpdate",
                          "C:OnDisable", "C:OnEnable", "C:Update", "C:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
  GameObject& parent = Make("P");
  GameObject& child = Make("C", &parent);
  parent.AddComponent<Recorder>(&trace);
  child.AddComponent<Recorder>(&trace);
  GameObject& killer = Make("K");
  auto& runner = killer.AddComponent<OnUpdate>();
  // The checks after the frame go through this reference, which tests false once the object is
  // gone; the plain parent reference would dangle by then.
  engine::ObjectRef parentRef = parent;
  // Both flags start at the opposite of what is expected, so the test also fails if the action
  // never runs.
  bool sameFrameStillThere = false;
  bool foundAfterDestroy = true;
  runner.action = [&] {
    tw.world().Destroy(parent);
    sameFrameStillThere = static_cast<bool>(parentRef);
    // Looks for the child although only the parent was destroyed: the whole subtree is skipped
    // from that moment.
    foundAfterDestroy = tw.world().Find("C") != nullptr;
  };
  tw.Tick();
  EXPECT_TRUE(sameFrameStillThere) << "the object lives until the end of the frame";
  EXPECT_FALSE(foundAfterDestroy) << "Find skips what is being destroyed";
  EXPECT_FALSE(parentRef);
  // Stepping back four is within bounds, because adding the two recorders already wrote Awake and
  // OnEnable twice. Only the teardown order matters here.
  const Trace tail(trace.end() - 4, trace.end());
  EXPECT_EQ(tail, (Trace{"C:OnDisable", "C:OnDestroy", "P:OnDisable", "P:OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject& a = Make("A");
  a.AddComponent<Recorder>(&trace);
  engine::ObjectRef ref = a;
  // The 0.5 s is still pending after 0.4 s and has passed after 0.4 + 0.15 = 0.55 s.
  tw.world().Destroy(a, 0.5f);
  tw.TickSeconds(0.4f);
  EXPECT_TRUE(ref);
  tw.TickSeconds(0.15f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(trace.back(), "A:OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAComponentRunsItsHooksAndKeepsTheObject) {
  GameObject& a = Make("A");
  auto& r = a.AddComponent<Recorder>(&trace);
  engine::Ref<Recorder> ref = r;
  tw.Tick();
  tw.world().Destroy(r);
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr)
      << "a component being destroyed is no longer found";
  tw.Tick();
  EXPECT_FALSE(ref);
  EXPECT_EQ(trace.back(), "A:OnDestroy");
  EXPECT_TRUE(tw.world().Find("A"));
}

// Objects made and destroyed from inside hooks while the world walks its behaviours.
TEST_F(LifecycleTest, HooksMayCreateAndDestroyWhileTheWorldWalks) {
  std::vector<engine::ObjectRef> victims;
  for (int i = 0; i < 20; ++i) {
    GameObject& v = Make("Victim");
    v.AddComponent<Recorder>(&trace);
    victims.emplace_back(v);
  }
  GameObject& host = Make("Host");
  auto& runner = host.AddComponent<OnUpdate>();
  // In the middle of one update walk, 20 of the 21 objects are marked for destruction and 50 are
  // added, so a walk that relied on a fixed list would be caught out.
  runner.action = [&] {
    for (auto& v : victims) tw.world().Destroy(*v);
    for (int i = 0; i < 50; ++i) tw.MakeObject("Spawn").AddComponent<Recorder>(&trace);
  };
  // The first frame runs the action and removes the victims at its end; the second is needed for
  // the spawned recorders to get their Start.
  tw.Tick(2);
  for (auto& v : victims) EXPECT_FALSE(v);
  EXPECT_EQ(tw.world().FindObjectsOfType<Recorder>().size(), 50u);
  int spawnStarts = 0;
  for (auto& line : trace) spawnStarts += line == "Spawn:Start";
  EXPECT_EQ(spawnStarts, 50);
}

class Thrower : public engine::Behaviour {
  GAME_COMPONENT(Thrower)
 public:
  void Update() override { throw std::runtime_error("comb broke"); }
};

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  Make("Bad").AddComponent<Thrower>();
  // Made after the thrower, so its LateUpdate as the last entry shows that the exception ended
  // neither the update walk nor the later phase of the frame.
  Make("Good").AddComponent<Recorder>(&trace);
  tw.Tick();
  EXPECT_TRUE(tw.Log().Contains("comb broke"));
  EXPECT_EQ(trace.back(), "Good:LateUpdate");
}

// The app going to the background and back reaches every active-and-enabled behaviour once per
// change, early in the frame (before the updates), whatever the platform reported twice.
TEST_F(LifecycleTest, AppPauseAndReturnReachActiveBehavioursOnceBeforeTheirUpdate) {
  GameObject& a = Make("A");
  a.AddComponent<Recorder>(&trace);
  // This disabled recorder and the hidden one below share the trace, so a pause wrongly sent to
  // either would show up in the exact comparisons.
  Make("Off").AddComponent<Recorder>(&trace).SetEnabled(false);
  GameObject& hidden = Make("Hidden");
  hidden.AddComponent<Recorder>(&trace);
  hidden.SetActive(false);
  // Gets Start out of the way, so the traces below hold only pause hooks and updates.
  tw.Tick();
  trace.clear();

  // Minimised: the window loses its focus too, and both are reported.
  tw.world().PushApplicationPause(true);
  tw.world().PushApplicationPause(true);
  tw.Tick();
  EXPECT_EQ(trace, (Trace{"A:Paused", "A:Update", "A:LateUpdate"}));
  EXPECT_TRUE(tw.world().applicationPaused());
  trace.clear();
  tw.Tick();
  EXPECT_EQ(trace, (Trace{"A:Update", "A:LateUpdate"})) << "heard once, not every frame";

  trace.clear();
  // This runs a frame by itself, as the updates in the trace show without a Tick here.
  tw.ResumeApp();
  EXPECT_EQ(trace, (Trace{"A:Resumed", "A:Update", "A:LateUpdate"}));
  EXPECT_FALSE(tw.world().applicationPaused());

  // Away and back between two frames: both are heard, in order.
  trace.clear();
  tw.world().PushApplicationPause(true);
  // The state ends where it began, so comparing it only once per frame would miss both changes;
  // each report has to be kept until the frame handles it.
  tw.world().PushApplicationPause(false);
  tw.Tick();
  EXPECT_EQ(trace, (Trace{"A:Paused", "A:Resumed", "A:Update", "A:LateUpdate"}));

  trace.clear();
  tw.world().PushApplicationPause(false);
  tw.Tick();
  EXPECT_EQ(trace, (Trace{"A:Update", "A:LateUpdate"})) << "a return without a pause is nothing";
}

}  // namespace
