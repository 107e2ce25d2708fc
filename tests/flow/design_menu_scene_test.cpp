// The design menu as the game ships it (data/scenes/DesignSelection.json), played with the
// finger: the page markers after every way the strip can come to rest, and a tap on a lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/module_registrations.h"
#include "flow/scroll_snap_rect.h"
#include "flow/selection_scene.h"
#include "flow_test_support.h"
#include "core/stored_keys.h"
#include "platform/engine/text.h"
#include "platform/render/draw_list.h"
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
    // Every module's components before the world, so the scene file can name them (the shipped
    // menu carries the promotion panels too).
    app::RegisterGameModules();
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

  /// Whether a sound of the menu whose clip is `clip` is playing.
  [[nodiscard]] bool Playing(std::string_view clip) {
    for (engine::AudioSource* source : world().FindObjectsOfType<engine::AudioSource>(true))
      if (source->isPlaying() && source->clip && source->clip->path.ends_with(clip)) return true;
    return false;
  }
  /// The padlock of a lock object: its child "Padlock", or the lock itself when it is one.
  [[nodiscard]] engine::GameObject& PadlockOf(engine::GameObject& lock) {
    engine::GameObject* child = world().FindByPath(lock.Path() + "/Padlock");
    return child != nullptr ? *child : lock;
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

TEST_F(DesignMenuSceneTest, ATapOnALockSaysLockedWigglesItAndShowsWhatOpensIt) {
  // What opens each lock, small on the lock: the design whose completion opens it (finishing 14
  // opens 2, and so on), or for a girl the free-character bar of the completion panel.
  const std::vector<int> designs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15};
  struct Row {
    std::string lock;
    int page;  // the strip's page of a design lock; -1 for a girl's
    std::string hint;
  };
  std::vector<Row> rows;
  for (auto [locked, opener] :
       {std::pair{2, 14}, {3, 12}, {6, 4}, {8, 7}, {10, 9}, {12, 1}, {14, 5}}) {
    const int page =
        static_cast<int>(std::find(designs.begin(), designs.end(), locked) - designs.begin());
    const std::string card =
        "Canvas/DesignScroll/DesignStrip/style" + std::to_string(locked) + "btn";
    rows.push_back({card + "/style" + std::to_string(locked) + "btnLock", page,
                    "hints/design" + std::to_string(opener)});
  }
  for (int girl : {4, 5, 6}) {
    const std::string badge = "Canvas/CharacterRow/Character" + std::to_string(girl);
    rows.push_back({badge + "/char" + std::to_string(girl) + "Lock", -1, "hints/bar"});
  }

  for (const Row& row : rows) {
    SCOPED_TRACE(row.lock);
    if (row.page >= 0) {
      pager->SetPage(row.page);
      tw.Tick();
    }
    engine::GameObject* lock = world().FindByPath(row.lock);
    ASSERT_NE(lock, nullptr);
    const engine::GameObject* hint = world().FindByPath(row.lock + "/Hint");
    ASSERT_NE(hint, nullptr) << "the lock shows nothing of what opens it";
    EXPECT_TRUE(hint->activeInHierarchy());
    const auto* picture = hint->GetComponent<engine::Image>();
    ASSERT_TRUE(picture != nullptr && picture->sprite != nullptr);
    EXPECT_EQ(picture->sprite->path, row.hint);

    engine::GameObject& padlock = PadlockOf(*lock);
    tw.PressOn(*lock);
    tw.ReleaseOn(*lock);
    EXPECT_TRUE(Playing("locked"));
    float widest = 0, biggest = 0;
    for (int frame = 0; frame < 20; ++frame) {
      tw.Tick();
      widest = std::max(widest, std::fabs(padlock.transform().localRotationZ()));
      biggest = std::max(biggest, padlock.transform().localScale().x);
    }
    EXPECT_GT(widest, 8.0f) << "no wiggle a child can see";
    EXPECT_GT(biggest, 1.1f);
    tw.TickSeconds(1.0f);
    EXPECT_EQ(padlock.transform().localRotationZ(), 0.0f);
    EXPECT_EQ(padlock.transform().localScale().x, 1.0f);
    // Nothing is opened or picked by it.
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_EQ(tw.Prefs().GetInt(lock->name), 0);
    EXPECT_FALSE(
        lock->transform().parent()->gameObject().GetComponent<engine::Button>()->enabled());
    EXPECT_EQ(ActiveScene(), "DesignSelection");
  }

  // A drag that starts on a lock pages the strip and leaves the padlock alone.
  pager->SetPage(1);
  tw.TickSeconds(1.0f);
  engine::GameObject& padlock = PadlockOf(*world().FindByPath(rows[0].lock));
  Drag(-0.7f * view->transform().rectSize.x, 6);
  Settle();
  EXPECT_EQ(pager->currentPage(), 2);
  EXPECT_EQ(padlock.transform().localRotationZ(), 0.0f);
  EXPECT_FALSE(Playing("locked"));
}

// The coins she has show in the menu as a number beside a coin, and the number is the stored
// balance each time she comes back from a play.
TEST_F(DesignMenuSceneTest, TheCoinBalanceShowsTheStoredCoinsEachTimeSheComesBack) {
  for (int coins : {0, 60, 1240}) {
    SCOPED_TRACE(coins);
    tw.Prefs().SetInt(core::stored_keys::kTotalCoins, coins);
    Open("Loading");
    Open("DesignSelection");
    const engine::GameObject* amount = world().FindByPath("Canvas/CoinBalance/Amount");
    ASSERT_NE(amount, nullptr);
    const auto* label = amount->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, std::to_string(coins));
    render::DrawList frame;
    render::BuildDrawList(world(), [](const engine::Sprite&) { return Vec2{64, 64}; }, frame);
    EXPECT_TRUE(std::any_of(frame.commands.begin(), frame.commands.end(),
                            [&](const render::DrawCommand& c) { return c.text == label; }))
        << "the number is not drawn";
  }
  // A video's coins that land after she is back in the menu show at once.
  tw.Prefs().SetInt(core::stored_keys::kTotalCoins, 1280);
  tw.Tick();
  EXPECT_EQ(world().FindByPath("Canvas/CoinBalance/Amount")->GetComponent<engine::Text>()->text, "1280");
}

}  // namespace
