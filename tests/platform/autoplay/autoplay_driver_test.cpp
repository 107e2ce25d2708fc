// The driver: a player per scene made as the scenes change, scenes without one waited through,
// steps and waits that run out, plays counted from the hub back to the hub. Small scenes built
// in code with players of their own, played through the real pointer path.
#include "platform/autoplay/autoplay_driver.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/autoplay/scene_player_registry.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/testing/test_world.h"

namespace {

// Presses "Canvas/Go" once a second until the scene changes.
class PressGoPlayer final : public autoplay::ScenePlayer {
 public:
  // The step never reports itself finished. Either the button changes the scene, which ends this
  // player, or the 2 s limit runs out and the driver is stuck.
  explicit PressGoPlayer(autoplay::PlayerContext c) : ScenePlayer(c) {
    AddStep("press Go", 2, [this] {
      Press("Canvas/Go", 1.0);
      return false;
    });
  }
};

// The hub: seeing it ends the play under way; pressing Go begins the next.
class HubPlayer final : public autoplay::ScenePlayer {
 public:
  explicit HubPlayer(autoplay::PlayerContext c) : ScenePlayer(c) {
    // A player is built when its scene is seen, so returning to the hub is what closes a play. On
    // the first visit no play is under way yet.
    session().EndPlay();
    // After the last play no step is added, so Go is not pressed again.
    if (session().finished()) return;
    AddStep("press Go in the hub", 2, [this] {
      // The play begins only when a press really happened, not on the frames between two presses.
      if (Press("Canvas/Go", 1.0)) session().BeginPlay();
      return false;
    });
  }
};

// Done after one look, in a scene that never ends.
class QuickPlayer final : public autoplay::ScenePlayer {
 public:
  explicit QuickPlayer(autoplay::PlayerContext c) : ScenePlayer(c) {
    AddStep("look once", 2, [] { return true; });
  }
};

// Holds Go down far longer than its scene lasts.
class HoldPlayer final : public autoplay::ScenePlayer {
 public:
  // The 5 s hold fits within the 10 s step, so neither ends before the scene leaves after 0.5 s.
  explicit HoldPlayer(autoplay::PlayerContext c) : ScenePlayer(c) {
    AddStep("hold Go", 10, [this] {
      Hold("Canvas/Go", 5.0);
      return false;
    });
  }
};

// A scene that passes by itself, as the splash does.
class LeavesAfter final : public engine::Behaviour {
  GAME_COMPONENT(LeavesAfter)
 public:
  // An empty name means the object never leaves.
  std::string next;
  float seconds = 1;
  void Update() override {
    seconds -= world().time().deltaTime();
    if (seconds <= 0 && !next.empty()) {
      world().scenes().LoadScene(next);
      // Cleared so that the load is requested once, even if Update runs again before the scene has
      // changed.
      next.clear();
    }
  }
};

// The registry lasts for the whole process and refuses a second player for a scene, while the
// fixture is built anew for each test. The once flag keeps repeated calls from registering twice.
void RegisterPlayers() {
  static std::once_flag once;
  std::call_once(once, [] {
    autoplay::RegisterScenePlayer<HubPlayer>("DriverTest.Hub");
    autoplay::RegisterScenePlayer<PressGoPlayer>("DriverTest.Play");
    autoplay::RegisterScenePlayer<PressGoPlayer>("DriverTest.Hidden");
    autoplay::RegisterScenePlayer<QuickPlayer>("DriverTest.Quick");
    autoplay::RegisterScenePlayer<HoldPlayer>("DriverTest.Hold");
  });
}

engine::GameObject& AddGoButton(engine::World& w, const std::string& loads) {
  engine::GameObject& canvas = w.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& go = w.CreateObject("Go", &canvas);
  engine::Button& button = go.AddComponent<engine::Button>();
  engine::World* world = &w;
  // The scene name is captured by value, because the listener runs long after this call has
  // returned.
  button.AddListener([world, loads] { world->scenes().LoadScene(loads); });
  return go;
}

void AddLeaver(engine::World& w, const std::string& next, float seconds) {
  auto& leaver = w.CreateObject("Leaver").AddComponent<LeavesAfter>();
  leaver.next = next;
  leaver.seconds = seconds;
}

// Registers a small set of scenes anew in each test's world. Hub, Play and Pass form a ring; the
// others each hold one way for a run to get stuck or be interrupted.
class AutoplayDriverTest : public ::testing::Test {
 protected:
  AutoplayDriverTest() {
    RegisterPlayers();
    engine::SceneManager& scenes = tw.world().scenes();
    int index = 0;
    // The builder is copied into the registered function, which runs later, each time the scene is
    // loaded. The counter gives each scene its own index.
    auto add = [&](const std::string& name, std::function<void(engine::World&)> build) {
      scenes.Register(name, index++, [build](engine::World& w, std::string&) {
        build(w);
        return true;
      });
    };
    add("DriverTest.Hub", [](engine::World& w) { AddGoButton(w, "DriverTest.Play"); });
    add("DriverTest.Play", [](engine::World& w) { AddGoButton(w, "DriverTest.Pass"); });
    add("DriverTest.Pass", [](engine::World& w) { AddLeaver(w, "DriverTest.Hub", 1); });
    add("DriverTest.Hidden",
        [](engine::World& w) { AddGoButton(w, "DriverTest.Hub").SetActive(false); });
    // Quick and Lingers are both empty scenes. The difference is that Quick has a registered
    // player and Lingers has none, so the driver waits under a different step name.
    add("DriverTest.Quick", [](engine::World&) {});
    add("DriverTest.Lingers", [](engine::World&) {});
    // Go would lead to the hub when released, but the leaver changes to Lingers after 0.5 s, while
    // the finger is still down.
    add("DriverTest.Hold", [](engine::World& w) {
      AddGoButton(w, "DriverTest.Hub");
      AddLeaver(w, "DriverTest.Lingers", 0.5f);
    });
  }

  /// Plays from `first` until the bot has finished (or `frames` have run).
  void Play(autoplay::AutoplayDriver& bot, const std::string& first, int frames = 3000) {
    tw.world().scenes().LoadScene(first);
    // The frame limit keeps a bot that never finishes from hanging the test: 3000 frames are 50 s
    // at 60 frames a second. BeforeFrame comes before Tick so that the frame sees the input the
    // bot has just given.
    for (int i = 0; i < frames && !bot.finished(); ++i) {
      bot.BeforeFrame();
      tw.Tick();
    }
  }

  testing_support::TestWorld tw;
};

// One run and its full expected ending. The designs list has one entry per play, so {4, 7} means
// two plays, and history lists the scenes in the order they were loaded.
struct RunCase {
  std::string name;
  std::string first;
  std::vector<int> designs;
  autoplay::Outcome outcome;
  std::string step;
  std::string logged;
  std::vector<std::string> history;
};

// GoogleTest finds this by its name and prints the case's name when a test fails, in place of the
// raw bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class DriverRuns : public AutoplayDriverTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(DriverRuns, EndAsTheirScenesAndPlayersSay) {
  const RunCase& c = GetParam();
  autoplay::AutoplayDriver bot(tw.world(), {c.designs, 1});
  Play(bot, c.first);
  EXPECT_EQ(bot.outcome(), c.outcome);
  EXPECT_EQ(bot.stepName(), c.step);
  EXPECT_TRUE(tw.Log().Contains(c.logged)) << "no line with: " << c.logged;
  EXPECT_EQ(tw.world().scenes().history(), c.history);
  // However the run ended, the bot must not leave the pointer pressed.
  EXPECT_FALSE(bot.finger().down());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverRuns,
    ::testing::Values(
        // Two plays: hub, play scene, a scene passing alone, the hub again, twice.
        RunCase{"TwoPlaysFromTheHubBackToIt", "DriverTest.Hub", {4, 7},
                autoplay::Outcome::Done, "done", "autoplay: play 2 of 2 (design 7) over",
                {"DriverTest.Hub", "DriverTest.Play", "DriverTest.Pass", "DriverTest.Hub",
                 "DriverTest.Play", "DriverTest.Pass", "DriverTest.Hub"}},
        RunCase{"WhatMustBePressedIsHidden", "DriverTest.Hidden", {1},
                autoplay::Outcome::Stuck, "press Go", "'Canvas/Go' is hidden (step 'press Go')",
                {"DriverTest.Hidden"}},
        RunCase{"ASceneWithoutAPlayerNeverEnds", "DriverTest.Lingers", {1},
                autoplay::Outcome::Stuck, "wait through DriverTest.Lingers",
                "autoplay: stuck at 'wait through DriverTest.Lingers'", {"DriverTest.Lingers"}},
        RunCase{"ASceneStaysAfterItsPlayerIsDone", "DriverTest.Quick", {1},
                autoplay::Outcome::Stuck, "leave DriverTest.Quick",
                "autoplay: stuck at 'leave DriverTest.Quick'", {"DriverTest.Quick"}}),
    [](const ::testing::TestParamInfo<RunCase>& param) { return param.param.name; });

TEST_F(AutoplayDriverTest, StepsAndWaitsRunOutAtTheirOwnLimits) {
  autoplay::AutoplayDriver hidden(tw.world(), {{1}, 1});
  Play(hidden, "DriverTest.Hidden");
  // The step's limit is 2 s; the scene was built on the first frame.
  EXPECT_NEAR(static_cast<double>(tw.world().time().frameCount()) / 60.0, 2.0, 0.1);

  // A second world starts its own frame count, so the first run does not add to this measurement.
  testing_support::TestWorld other;
  other.world().scenes().Register("Lingers", 0, [](engine::World&, std::string&) { return true; });
  autoplay::AutoplayDriver lingering(other.world(), {{1}, 1});
  other.world().scenes().LoadScene("Lingers");
  // There is no frame limit here: the loop ends because the driver gives up after
  // kWaitThroughSeconds.
  while (!lingering.finished()) {
    lingering.BeforeFrame();
    other.Tick();
  }
  EXPECT_NEAR(static_cast<double>(other.world().time().frameCount()) / 60.0,
              autoplay::AutoplayDriver::kWaitThroughSeconds, 0.1);
}

TEST_F(AutoplayDriverTest, ASceneChangeLiftsTheFingerItsPlayerHeldDown) {
  autoplay::AutoplayDriver bot(tw.world(), {{1}, 1});
  tw.world().scenes().LoadScene("DriverTest.Hold");
  bool wasHeld = false;
  while (tw.world().scenes().GetActiveScene().name != "DriverTest.Lingers") {
    bot.BeforeFrame();
    tw.Tick();
    // Remembers a press seen on any frame, because the check comes only after the loop.
    wasHeld = wasHeld || tw.world().input().GetMouseButton(0);
    // The scene leaves after about 30 frames, so 120 is a wide margin that still stops a loop that
    // would never end.
    ASSERT_LT(tw.world().time().frameCount(), 120) << "the hold scene never ended";
  }
  // Without a real press beforehand, finding the button up afterwards would prove nothing.
  ASSERT_TRUE(wasHeld);
  bot.BeforeFrame();  // the bot sees the new scene and lets go
  // The release reaches the world's input with the next frame, so the button is read after this
  // tick.
  tw.Tick();
  EXPECT_FALSE(tw.world().input().GetMouseButton(0));
  EXPECT_FALSE(bot.finger().down());
  EXPECT_EQ(bot.stepName(), "wait through DriverTest.Lingers");
}

TEST(ScenePlayerRegistry, KeepsTheFirstPlayerOfAScene) {
  RegisterPlayers();
  game_log::LogCapture log;
  // The refused registration must leave HubPlayer in place, which the run at the end of this test
  // confirms.
  EXPECT_FALSE(autoplay::RegisterScenePlayer<QuickPlayer>("DriverTest.Hub"));
  EXPECT_TRUE(log.Contains("scene 'DriverTest.Hub' already has a player"));
  // A missing factory is refused and leaves no entry behind, so the scene still counts as having
  // no player.
  EXPECT_FALSE(autoplay::RegisterScenePlayer("DriverTest.Empty", nullptr));
  EXPECT_FALSE(autoplay::HasScenePlayer("DriverTest.Empty"));
  EXPECT_TRUE(autoplay::HasScenePlayer("DriverTest.Hub"));

  // The hub still gets its own player: it ends a play it sees under way.
  testing_support::TestWorld tw;
  // Go loads the same scene again: the press begins a play, and the reload builds a new HubPlayer
  // that ends it. QuickPlayer begins no play, so the run could not end as Done with it.
  tw.world().scenes().Register("DriverTest.Hub", 0, [](engine::World& w, std::string&) {
    AddGoButton(w, "DriverTest.Hub");
    return true;
  });
  autoplay::AutoplayDriver bot(tw.world(), {{3}, 1});
  tw.world().scenes().LoadScene("DriverTest.Hub");
  // 200 frames are a little over 3 s, enough for one press and one reload.
  for (int i = 0; i < 200 && !bot.finished(); ++i) {
    bot.BeforeFrame();
    tw.Tick();
  }
  EXPECT_EQ(bot.outcome(), autoplay::Outcome::Done);
}

}  // namespace
