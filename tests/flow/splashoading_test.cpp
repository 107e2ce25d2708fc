/*
 * Covers the start-up pieces: a bar that fills and opens the next scene, a logo built up step by
 * step, a delayed canvas swap and a load by build index. The fixture registers the splash scene
 * and the design menu at index 1, and the splash builder renews `bar` each time that scene opens.
 * The logo, swap and loader tests put their objects straight into the test world and move it on by
 * ticking.
 */
#include "flow/splashoading.h"

#include <gtest/gtest.h>

#include "flow/load_new_panle.h"
#include "flow/load_scene.h"
#include "flow/new_loading_twinkbrook_script.h"
#include "flow_test_support.h"

namespace {

class SplashTest : public flow_test::FlowTest {
 protected:
  SplashTest() {
    RegisterScene("Splash", 0, [this](engine::World& w) {
      engine::GameObject& root = w.CreateObject("Splash");
      bar = &w.CreateObject("Bar", &root).AddComponent<engine::Image>();
      bar->fillAmount = 0;
      // The bar is assigned straight after the component is added, before a frame can use it.
      root.AddComponent<flow::Splashoading>().Bar = bar;
    });
    RegisterScene("DesignSelection", 1);
  }
  engine::Image* bar = nullptr;
};

TEST_F(SplashTest, FillsByAFixedStepPerFrameThenOpensTheDesignMenuOnce) {
  // Switched on first, so that finding it off after Open shows the splash did it.
  world().input().multiTouchEnabled = true;
  Open("Splash");
  EXPECT_FALSE(world().input().multiTouchEnabled);
  int frames = 0;
  float last = bar->fillAmount;
  // The limit of 400 frames ends the loop even if the next scene never opens.
  while (ActiveScene() == "Splash" && frames < 400) {
    tw.Tick();
    ++frames;
    // `bar` belongs to the splash scene, so it is read only while that scene is active; `last`
    // keeps the final fill for the check after the loop.
    if (ActiveScene() == "Splash") {
      EXPECT_LE(bar->fillAmount, 1.0f);
      last = bar->fillAmount;
    }
  }
  EXPECT_EQ(ActiveScene(), "DesignSelection");
  EXPECT_FLOAT_EQ(last, 1.0f);
  // 0.008 a frame: about 125 frames whatever the frame time.
  EXPECT_GE(frames, 125);
  // 1 / 0.008 is 125 steps; the three spare frames leave room for starting up and changing scene.
  EXPECT_LE(frames, 128);
  EXPECT_EQ(tw.Log().Count("else"), 1);
}

TEST_F(SplashTest, StaysStillInTheLoadingScene) {
  // The same component with an empty bar, as in the splash scene; here it must neither fill nor
  // leave, even after five seconds.
  RegisterScene("Loading", 2, [this](engine::World& w) {
    engine::GameObject& root = w.CreateObject("Splash");
    bar = &root.AddComponent<engine::Image>();
    bar->fillAmount = 0;
    root.AddComponent<flow::Splashoading>().Bar = bar;
  });
  Open("Loading");
  tw.TickSeconds(5);
  EXPECT_EQ(ActiveScene(), "Loading");
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
}

TEST_F(SplashTest, LogoStepsFollowEachOtherAndEndWithTheCaption) {
  engine::GameObject& back = tw.MakeObject("Back");
  // The backdrop starts far to the left and the other pieces at scale 0, so reaching the origin
  // and scale 1 can only come from the script.
  back.transform().SetLocalPosition({-1900, 0, 0});
  std::vector<engine::GameObject*> pops;
  for (const char* name : {"Girl", "L1", "L2", "L3"}) {
    pops.push_back(&tw.MakeObject(name));
    pops.back()->transform().SetLocalScale({0, 0, 0});
  }
  engine::GameObject& caption = tw.MakeObject("Caption");
  caption.SetActive(false);
  auto& logo = tw.MakeObject("Logo").AddComponent<flow::NewLoadingTwinkbrookScript>();
  logo.BlueBackGround = back.ref();
  logo.Girl = pops[0]->ref();
  logo.LogoLetter1 = pops[1]->ref();
  logo.LogoLetter2 = pops[2]->ref();
  logo.LogoLetter3 = pops[3]->ref();
  logo.LogoCaption = caption.ref();

  tw.TickSeconds(1.2f);  // the backdrop is in, the girl is on her way
  EXPECT_EQ(back.transform().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(pops[1]->transform().localScale(), (engine::Vec3{0, 0, 0})) << "letters wait for the girl";
  EXPECT_FALSE(caption.activeSelf());
  tw.TickSeconds(1.5f);  // 0.4 + 3 x 0.3 s later
  for (engine::GameObject* o : pops) EXPECT_EQ(o->transform().localScale(), (engine::Vec3{1, 1, 1})) << o->name;
  EXPECT_TRUE(caption.activeSelf());
}

TEST_F(SplashTest, CanvasSwapWaitsOneAndAHalfSecondsOfGameTime) {
  engine::GameObject& oldCanvas = tw.MakeObject("Old");
  engine::GameObject& newCanvas = tw.MakeObject("New");
  // The old canvas starts hidden and the new one shown, the reverse of what the swap should leave.
  oldCanvas.SetActive(false);
  auto& swap = tw.MakeObject("Swap").AddComponent<flow::LoadNewPanle>();
  swap.OldCanvse = oldCanvas.ref();
  swap.NewCanvse = newCanvas.ref();
  swap.CallMethod("ShowOldCanvse");
  // The two checks sit on either side of the delay, at 1.4 s and 1.6 s.
  tw.TickSeconds(1.4f);
  EXPECT_FALSE(oldCanvas.activeSelf());
  tw.TickSeconds(0.2f);
  EXPECT_TRUE(oldCanvas.activeSelf());
  EXPECT_FALSE(newCanvas.activeSelf());
}

TEST_F(SplashTest, LoadMeOpensBuildIndexOne) {
  auto& loader = tw.MakeObject("Loader").AddComponent<flow::LoadScene>();
  loader.CallMethod("LoadMe");
  tw.Tick();
  // Build index 1 is the design menu that the fixture's constructor registered.
  EXPECT_EQ(ActiveScene(), "DesignSelection");
}

}  // namespace
