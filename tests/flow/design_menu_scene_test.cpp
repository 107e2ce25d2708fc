// The design menu as the game ships it (data/scenes/DesignSelection.json), played with the
// finger: the page markers after every way the strip can come to rest, and a tap on a lock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flow/register_flow_components.h"
#include "flow/scroll_snap_rect.h"
#include "flow/selection_scene.h"
#include "flow_test_support.h"
#include "platform/store/key_value_store.h"

namespace {

using engine::Vec2;

class DesignMenuSceneTest : public flow_test::FlowTest {
 protected:
  DesignMenuSceneTest() : FlowTest(Options()) {
    world().scenes().RegisterFile("DesignSelection", 2,
                                  (tw.resourceDir() / "scenes" / "DesignSelection.json").string());
    RegisterScene("Loading", 1);
    Open("DesignSelection");
    tw.TickSeconds(2.2f);  // the strip slides in; then the pager has it
    menu = flow::SelectionScene::instance.Get();
    view = world().FindByPath("Canvas/DesignScroll");
    pager = view != nullptr ? view->GetComponent<flow::ScrollSnapRect>() : nullptr;
  }

  static testing_support::TestWorldOptions Options() {
    flow::RegisterFlowComponents();  // before the world, so the scene file can name them
    testing_support::TestWorldOptions o;
    o.useSourceData = true;
    return o;
  }

  void SetUp() override {
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(pager, nullptr);
    ASSERT_TRUE(pager->enabled());
  }

  /// The middle of the design view on screen (the view's pivot is its left edge).
  [[nodiscard]] Vec2 ViewCentre() {
    return tw.ScreenPointOf(*view) + Vec2{view->transform().rectSize.x / 2, 0};
  }
  /// A finger drag across the strip by `dx` in six moves, each held `holdFrames` frames.
  void Drag(float dx, int holdFrames) {
    const Vec2 from = ViewCentre();
    tw.PressScreen(from);
    for (int s = 1; s <= 6; ++s) {
      tw.DragScreen(from + Vec2{dx * static_cast<float>(s) / 6, 0});
      tw.Tick(holdFrames);
    }
    tw.ReleaseScreen(from + Vec2{dx, 0});
  }
  void Tap(const char* path) {
    const engine::GameObject* button = world().FindByPath(path);
    ASSERT_NE(button, nullptr) << path;
    tw.Click(*button->GetComponent<engine::Button>());
  }
  void Settle() {
    for (int i = 0; i < 600 && pager->snapping(); ++i) tw.Tick();
    ASSERT_FALSE(pager->snapping()) << "the strip never came to rest";
  }

  [[nodiscard]] static std::vector<int> Shown(const std::vector<engine::ObjectRef>& list) {
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }

  flow::SelectionScene* menu = nullptr;
  engine::GameObject* view = nullptr;
  flow::ScrollSnapRect* pager = nullptr;
};

TEST_F(DesignMenuSceneTest, MarkersShowThePageTheStripRestsOnHoweverItGotThere) {
  const float page = view->transform().rectSize.x;
  struct Step {
    const char* what;
    std::function<void()> act;
    int page;
  };
  const std::vector<Step> steps = {
      {"slow drag on", [&] { Drag(-0.7f * page, 6); }, 1},
      {"Next", [&] { Tap("Canvas/NextButton"); }, 2},
      {"quick swipe back", [&] { Drag(0.3f * page, 0); }, 1},
      {"slow drag two pages on", [&] { Drag(-2.2f * page, 6); }, 3},
      {"Previous", [&] { Tap("Canvas/PrevButton"); }, 2},
      {"slow drag too short to page", [&] { Drag(0.35f * page, 6); }, 2},
      {"slow drag back past the first", [&] { Drag(4.5f * page, 6); }, 0},
      {"Next from the first", [&] { Tap("Canvas/NextButton"); }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Settle();
    ASSERT_EQ(pager->currentPage(), step.page);
    EXPECT_EQ(Shown(menu->Numbers), std::vector<int>{step.page});
    std::vector<int> trail;
    for (int i = 0; i <= step.page; ++i) trail.push_back(i);
    EXPECT_EQ(Shown(menu->RedDots), trail);
  }
}

}  // namespace
