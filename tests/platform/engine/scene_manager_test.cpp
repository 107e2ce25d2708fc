// Scene loading: deferred to the next frame, background loads with held activation, kept
// objects, unknown and failing scenes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"
#include "platform/engine/on_update.h"

namespace {

using engine::GameObject;
using engine::World;

// Counts its own OnDestroy calls in a counter that the test owns. With the pointer left null
// nothing is counted; once set, the counter must outlive the component.
class Goodbye : public engine::Behaviour {
  GAME_COMPONENT(Goodbye)
 public:
  int* destroyed = nullptr;
  void OnDestroy() override {
    if (destroyed) ++*destroyed;
  }
};

using engine_test::OnUpdate;

class SceneManagerTest : public ::testing::Test {
 protected:
  int destroyed = 0;  // before the world: its teardown still runs OnDestroy
  testing_support::TestWorld tw;
  // Bound to the world inside tw, so it has to be declared after it: members are initialised in
  // declaration order.
  engine::SceneManager& scenes = tw.world().scenes();

  void SetUp() override {
    // Each scene has one root object named after it.
    for (auto [name, index] : {std::pair{"Splash", 0}, {"Menu", 1}, {"Spa", 2}})
      scenes.Register(name, index, [this, n = std::string(name)](World& w, std::string&) {
        // The counter is hooked up as soon as the component exists, so each registered scene adds
        // exactly one to destroyed when its root goes. The fixture's three scenes share that one
        // counter.
        w.CreateObject(n + "Root").AddComponent<Goodbye>().destroyed = &destroyed;
        return true;
      });
  }
};

TEST_F(SceneManagerTest, LoadTakesEffectNextFrameAndKeptObjectsSurvive) {
  scenes.LoadScene("Splash");
  EXPECT_EQ(tw.world().Find("SplashRoot"), nullptr) << "nothing happens before the next frame";
  tw.Tick();
  ASSERT_NE(tw.world().Find("SplashRoot"), nullptr);
  GameObject& keeper = tw.MakeObject("GameManager");
  tw.world().DontDestroyOnLoad(keeper);

  bool ranAfterLoad = false;
  // The runner sits on the root of the scene that is about to be replaced, so the request below
  // comes from an object which that same load will remove.
  auto& runner = tw.world().Find("SplashRoot")->AddComponent<OnUpdate>();
  tw.Tick();  // the runner starts
  runner.action = [&] {
    scenes.LoadScene("Menu");
    ranAfterLoad = true;
  };
  tw.Tick();
  EXPECT_TRUE(ranAfterLoad) << "code after a load request still runs";
  EXPECT_NE(tw.world().Find("SplashRoot"), nullptr)
      << "the old scene stays for the rest of the frame";
  tw.Tick();
  EXPECT_EQ(tw.world().Find("SplashRoot"), nullptr);
  // Only SplashRoot's component has gone by now: MenuRoot carries a live one, and the kept
  // GameManager never had one.
  EXPECT_EQ(destroyed, 1) << "the old scene's behaviours saw OnDestroy";
  EXPECT_NE(tw.world().Find("MenuRoot"), nullptr);
  EXPECT_NE(tw.world().Find("GameManager"), nullptr) << "a kept object survives the load";
  EXPECT_EQ(scenes.GetActiveScene().name, "Menu");
  EXPECT_EQ(scenes.history(), (std::vector<std::string>{"Splash", "Menu"}));
}

TEST_F(SceneManagerTest, LoadsByBuildIndexAndLogsUnknownScenes) {
  EXPECT_EQ(scenes.sceneCountInBuildSettings(), 3);
  // Index 2 is Spa in the fixture's table, so a load by index must end in the same scene as one by
  // name.
  scenes.LoadScene(2);
  tw.Tick();
  EXPECT_EQ(scenes.GetActiveScene().name, "Spa");
  EXPECT_EQ(scenes.GetActiveScene().buildIndex, 2);

  scenes.LoadScene("Nowhere");
  scenes.LoadScene(9);
  // Even for an unknown name the returned operation is usable: the failure is read from it after
  // the tick.
  auto op = scenes.LoadSceneAsync("Nowhere");
  tw.Tick();
  EXPECT_EQ(scenes.GetActiveScene().name, "Spa") << "an unknown scene changes nothing";
  EXPECT_NE(tw.world().Find("SpaRoot"), nullptr);
  EXPECT_TRUE(op->failed());
  // Three bad requests were made but two matches are expected, for the two that used a name. The
  // one by index is looked for by its number instead.
  EXPECT_EQ(tw.Log().Count("not registered"), 2);
  EXPECT_TRUE(tw.Log().Contains("build index 9"));
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  scenes.LoadScene("Splash");
  tw.Tick();
  auto op = scenes.LoadSceneAsync("Menu");
  // Cleared before the first tick, since the load could otherwise activate in the next frame and
  // never be seen holding.
  op->allowSceneActivation = false;
  // Several frames, to show that the load stays at 0.9 rather than merely passing through it.
  tw.Tick(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(tw.world().Find("SplashRoot"), nullptr);
  op->allowSceneActivation = true;
  EXPECT_FALSE(op->isDone()) << "activation waits for the start of the next frame";
  tw.Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_NE(tw.world().Find("MenuRoot"), nullptr);
  EXPECT_EQ(tw.world().Find("SplashRoot"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadParsesAFileInTheBackground) {
  const auto file = tw.dataDir() / "bath.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the load can read it.
  std::ofstream(file)
      << R"({"name": "Bath", "objects": [{"name": "Tub", "children": [{"name": "Duck"}]}]})";
  scenes.RegisterFile("Bath", 3, file.string());
  auto op = scenes.LoadSceneAsync("Bath");
  // The parse runs on a worker thread; simulated frames take no real time, so wait for it.
  for (int i = 0; i < 500 && op->progress() < 0.9f; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait gives up after 500 sleeps of 10 ms, about 5 s. An assert, because the checks below
  // mean nothing if the parse never finished.
  ASSERT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(tw.world().FindByPath("Tub"), nullptr) << "parsed is not built: that waits for a frame";
  // allowSceneActivation was never touched in this test, so one tick activating the scene also
  // shows that it starts out allowed.
  tw.Tick();
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_NE(tw.world().FindByPath("Tub/Duck"), nullptr);
}

TEST_F(SceneManagerTest, OnASimulatedClockABackgroundParseIsDoneByTheNextFrame) {
  // A scene file big enough that reading it takes far longer on the wall than a simulated
  // frame's logic: a headless run must still see it loaded after the same number of frames.
  const auto file = tw.dataDir() / "big.json";
  {
    std::ofstream out(file);
    out << R"({"name": "Big", "objects": [)";
    // The comma goes before every entry but the first, which keeps the JSON valid. Names run from
    // Bubble0 to Bubble19999.
    for (int i = 0; i < 20000; ++i) out << (i ? "," : "") << R"({"name": "Bubble)" << i << R"("})";
    out << "]}";
  }
  scenes.RegisterFile("Big", 5, file.string());
  auto op = scenes.LoadSceneAsync("Big");
  op->allowSceneActivation = true;
  // No sleeping loop here, unlike the test above: this one tick has to cover both the parse and
  // the activation.
  tw.Tick();
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  // The last entry written is the one looked up, so a file read only in part would not pass.
  EXPECT_NE(tw.world().FindByPath("Bubble19999"), nullptr);
}

TEST_F(SceneManagerTest, FailedBuildIsLoggedAndLeavesAnEmptyScene) {
  scenes.Register("Broken", 4, [](World& w, std::string& error) {
    // An object is made before the failure is reported, so there is something half built that must
    // not remain in the world.
    w.CreateObject("HalfMade");
    error = "the mirror is missing";
    return false;
  });
  const auto badFile = tw.dataDir() / "bad.json";
  std::ofstream(badFile) << "{ not json";
  scenes.RegisterFile("BadFile", 5, badFile.string());
  GameObject& keeper = tw.MakeObject("Keeper");
  tw.world().DontDestroyOnLoad(keeper);
  // Gives the failing load a real scene to replace, so the test can show that the old scene goes
  // even though the new one fails.
  scenes.LoadScene("Splash");
  tw.Tick();

  scenes.LoadScene("Broken");
  tw.Tick();
  EXPECT_TRUE(tw.Log().Contains("the mirror is missing"));
  EXPECT_EQ(tw.world().Find("HalfMade"), nullptr);
  EXPECT_EQ(tw.world().Find("SplashRoot"), nullptr);
  EXPECT_NE(tw.world().Find("Keeper"), nullptr);

  scenes.LoadScene("BadFile");
  tw.Tick();
  EXPECT_TRUE(tw.Log().Contains("'BadFile' failed"));
  // Compares the whole root list, not just one name: after two failed loads in a row the kept
  // object is the only root left.
  EXPECT_EQ(tw.world().RootObjects(), std::vector<GameObject*>{&keeper});
}

// A scene whose files are still downloading (a web page's play scene) waits for them while
// the scene it leaves plays on, through a failed download and its retry, whichever way it was
// asked for; its file is read only once it is here, and the scene then comes whole.
TEST_F(SceneManagerTest, ASceneWaitsForItsFilesAndComesWholeOnceTheyAreHere) {
  struct Way {
    const char* name;
    bool background;
  };
  // Both ways run in the same world, one after the other, so each round sets up its own file,
  // registration and query, and returns to Splash first.
  for (const Way way : {Way{"a background load, activation allowed", true}, Way{"a load now", false}}) {
    SCOPED_TRACE(way.name);
    const auto file = tw.dataDir() / (std::string("salon") + (way.background ? "A" : "B") + ".json");
    // With no file on disk, a read that came too early would fail and leave a log line, which the
    // check for "'Salon' failed" would catch.
    std::filesystem::remove(file);
    scenes.RegisterFile("Salon", 6, file.string());
    engine::SceneFiles answer = engine::SceneFiles::Coming;
    // The query holds answer by reference, so assigning to it later changes what the scene manager
    // is told without setting a new query. Other scenes are always reported as here, which lets
    // Splash load.
    scenes.SetSceneFilesQuery([&](std::string_view scene) {
      return scene == "Salon" ? answer : engine::SceneFiles::Here;
    });
    scenes.LoadScene("Splash");
    tw.Tick();
    // Stays null for the plain load, so the checks on progress and completion are made only for
    // the background one.
    std::shared_ptr<engine::AsyncOperation> op;
    if (way.background) {
      op = scenes.LoadSceneAsync("Salon");
      op->allowSceneActivation = true;
    } else {
      scenes.LoadScene("Salon");
    }
    // Failed stands between two spells of Coming to act out a download that breaks and is retried.
    // Each spell lasts 30 frames, 90 in all.
    for (engine::SceneFiles meanwhile : {engine::SceneFiles::Coming, engine::SceneFiles::Failed,
                                         engine::SceneFiles::Coming}) {
      answer = meanwhile;
      tw.Tick(30);
      EXPECT_EQ(scenes.GetActiveScene().name, "Splash") << "the scene it leaves plays on";
      EXPECT_NE(tw.world().Find("SplashRoot"), nullptr);
      if (op) {
        EXPECT_FLOAT_EQ(op->progress(), 0.0f) << "no progress while the files are away";
        EXPECT_FALSE(op->isDone());
        EXPECT_FALSE(op->failed()) << "a failed download is tried again, not a scene that failed";
      }
    }
    EXPECT_TRUE(tw.Log().Contains("scene 'Salon' waits for its files, still downloading"));
    EXPECT_TRUE(tw.Log().Contains("scene 'Salon' waits for its files: their download failed"));
    EXPECT_FALSE(tw.Log().Contains("'Salon' failed")) << "nothing was read before the files came";

    std::ofstream(file) << R"({"name": "Salon", "objects": [{"name": "Chair", "children": [{"name": "Mirror"}]}]})";
    answer = engine::SceneFiles::Here;
    tw.Tick(2);
    EXPECT_EQ(scenes.GetActiveScene().name, "Salon");
    EXPECT_NE(tw.world().FindByPath("Chair/Mirror"), nullptr) << "the scene came whole";
    EXPECT_EQ(tw.world().Find("SplashRoot"), nullptr);
    if (op) {
      EXPECT_TRUE(op->isDone());
      EXPECT_FALSE(op->failed());
    }
    // The 1.5 s is the 90 waiting frames above at 60 frames a second, so changing the number of
    // spells or their ticks changes this text.
    EXPECT_TRUE(tw.Log().Contains("scene 'Salon': its files are here after 1.5 s"));
    // Without this the second round could match lines logged by the first, and its checks would
    // prove nothing.
    tw.Log().Clear();
  }
}

// The frontend takes its picture of a scene that is left here: the hook sees the old scene's
// objects still standing, once per change, and nothing when there is nothing to leave.
TEST_F(SceneManagerTest, BeforeSceneChangeHookSeesTheOldSceneStillStanding) {
  std::vector<std::string> seen;
  // The hook lasts only as long as this handle. Declared after seen, it is destroyed first, so the
  // callback cannot outlive the vector it writes to.
  const engine::Subscription hook =
      tw.world().AddStageHook(engine::FrameStage::BeforeSceneChange, [&] {
        std::string roots;
        for (GameObject* root : tw.world().RootObjects()) roots += root->name + " ";
        // Recording the counter at the moment of the call shows the order: the leaving scene's own
        // component must not be counted yet.
        seen.push_back(roots + "(" + std::to_string(destroyed) + " destroyed)");
      });
  scenes.LoadScene("Splash");
  tw.Tick();
  EXPECT_TRUE(seen.empty()) << "the first scene leaves nothing behind";
  scenes.LoadScene("Menu");
  tw.Tick();
  scenes.LoadScene("Spa");
  // The two extra frames have no load pending, so a hook that ran every frame would add entries
  // and fail the comparison.
  tw.Tick(3);
  // Leaving Splash finds 0 destroyed; leaving Menu finds 1, which is Splash's component from the
  // change before.
  EXPECT_EQ(seen, (std::vector<std::string>{"SplashRoot (0 destroyed)", "MenuRoot (1 destroyed)"}));
}

}  // namespace
