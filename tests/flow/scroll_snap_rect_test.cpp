/*
 * Drives a paged scroll strip with simulated presses, button clicks and direct calls, then checks
 * which page it reports and where the strip rests. MakeStrip builds the objects, lets the test set
 * the pager's fields and runs one frame so that the pager starts. Swipe then feeds the pointer,
 * and Settle runs frames until the snap is over, which has to come before a position is compared
 * after a swipe or a button click. The view and strip pointers are null until a test has built its
 * scene.
 */
#include "flow/scroll_snap_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow_test_support.h"

namespace {

using engine::Vec2;

constexpr float kPage = 800;
// Presses start here so that they land on the view in both shapes, 800 x 400 and 400 x 600.
constexpr Vec2 kCentre{960, 540};  // the view sits at the canvas centre

class ScrollSnapRectTest : public flow_test::FlowTest {
 protected:
  /// A view of `pages` pages of 800 (or 600 tall) units: a scroll view with its strip, and the
  /// pager, started.
  flow::ScrollSnapRect& MakeStrip(int pages, bool horizontal = true,
                                  const std::function<void(flow::ScrollSnapRect&)>& setUp = {}) {
    engine::GameObject& canvas = MakeCanvas();
    view = &tw.MakeObject("View", &canvas);
    view->transform().rectSize = horizontal ? Vec2{kPage, 400} : Vec2{400, 600};
    strip = &tw.MakeObject("Strip", view);
    // The pages get no position here; spacing them out is the pager's work when it starts.
    for (int i = 0; i < pages; ++i) tw.MakeObject("Page" + std::to_string(i), strip);
    auto& scroll = view->AddComponent<engine::ScrollRect>();
    scroll.content = strip->ref();
    scroll.horizontal = horizontal;
    scroll.vertical = !horizontal;
    auto& pager = view->AddComponent<flow::ScrollSnapRect>();
    // Fields such as startingPage have to be set between AddComponent and the tick below, because
    // the pager reads them as it starts.
    if (setUp) setUp(pager);
    tw.Tick();
    return pager;
  }

  [[nodiscard]] Vec2 StripAt() const { return strip->transform().localPosition().xy(); }

  /// Runs frames until the snap is over (bounded: a snap that never ends fails the test).
  void Settle(flow::ScrollSnapRect& pager) {
    // A pager that is not snapping leaves the loop at once, without a frame being run.
    for (int i = 0; i < 600 && pager.snapping(); ++i) tw.Tick();
    EXPECT_FALSE(pager.snapping()) << "the snap never ended";
  }

  /// Press at the centre, move by `by` in `steps` moves, holding `holdFrames` frames between
  /// moves, release.
  void Swipe(Vec2 by, int steps, int holdFrames) {
    tw.PressScreen(kCentre);
    // Each point is measured from the centre, not from the last point, so rounding does not add
    // up. With `by` = {-160, 0} and four steps, x goes 920, 880, 840, 800.
    for (int s = 1; s <= steps; ++s) {
      tw.DragScreen(kCentre + by * (static_cast<float>(s) / static_cast<float>(steps)));
      // The hold also follows the last move, before the release. Six frames after each of four
      // moves make 24 frames, 0.4 s at 60 frames a second, which is what makes a swipe slow.
      tw.Tick(holdFrames);
    }
    tw.ReleaseScreen(kCentre + by);
  }

  engine::GameObject* view = nullptr;
  engine::GameObject* strip = nullptr;
};

TEST_F(ScrollSnapRectTest, LaysPagesOutOneViewApartAndShowsTheStartingPage) {
  auto& pager = MakeStrip(4, true, [](flow::ScrollSnapRect& p) { p.startingPage = 2; });
  EXPECT_EQ(pager.pageCount(), 4);
  EXPECT_EQ(pager.currentPage(), 2);
  // Going forward moves the strip to the left, so page 2 puts it at x = -1600.
  EXPECT_EQ(StripAt(), (Vec2{-2 * kPage, 0}));
  EXPECT_FLOAT_EQ(strip->transform().rectSize.x, 4 * kPage);
  // Page centres lie half a view in from each page's start: 400, 1200, 2000 and 2800.
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(strip->transform().GetChild(i).localPosition().x, static_cast<float>(i) * kPage + kPage / 2);
}

struct SwipeCase {
  const char* name;
  bool horizontal;
  int startPage;
  Vec2 by;         // screen units
  int holdFrames;  // between the moves of a four-move drag
  int expectedPage;
};

// Joins the strip helpers with the parameter source, so that a TEST_P body can call MakeStrip,
// Swipe and Settle.
class ScrollSnapSwipeTest : public ScrollSnapRectTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ScrollSnapSwipeTest, EndsOnTheRightPage) {
  const SwipeCase& c = GetParam();
  auto& pager = MakeStrip(4, c.horizontal, [&](flow::ScrollSnapRect& p) { p.startingPage = c.startPage; });
  Swipe(c.by, 4, c.holdFrames);
  Settle(pager);
  EXPECT_EQ(pager.currentPage(), c.expectedPage);
  // The two axes run in opposite senses: page 1 is at x = -800 in a horizontal strip but at y =
  // +600 in a vertical one.
  const float size = c.horizontal ? kPage : 600;
  const Vec2 expected = c.horizontal ? Vec2{-size * static_cast<float>(c.expectedPage), 0}
                                     : Vec2{0, size * static_cast<float>(c.expectedPage)};
  EXPECT_EQ(StripAt(), expected);
}

// The slow cases turn on the halfway mark of 400: a drag of 700 goes on to page 1, one of 300
// falls back to page 0, and one of 2000, two and a half pages, ends on page 2. The names become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Swipes, ScrollSnapSwipeTest,
    ::testing::Values(
        // Quick (a few frames), further than 100 units and under a page: exactly one page.
        SwipeCase{"QuickLeftPagesForward", true, 0, {-160, 0}, 0, 1},
        SwipeCase{"QuickRightPagesBack", true, 2, {160, 0}, 0, 1},
        SwipeCase{"QuickUpPagesForwardVertically", false, 0, {0, 160}, 0, 1},
        // Quick but too short to count as a swipe: back to the nearest page.
        SwipeCase{"QuickShortStays", true, 1, {-80, 0}, 0, 1},
        // Slow (over 0.3 s): the nearest page, however far it went.
        SwipeCase{"SlowPastHalfSnapsForward", true, 0, {-700, 0}, 6, 1},
        SwipeCase{"SlowUnderHalfSnapsBack", true, 0, {-300, 0}, 6, 0},
        SwipeCase{"SlowLongGoesTwoPages", true, 0, {-2000, 0}, 6, 2},
        // Past either end the strip is held at the end page.
        SwipeCase{"QuickPastTheFirstPage", true, 0, {160, 0}, 0, 0},
        SwipeCase{"QuickPastTheLastPage", true, 3, {-160, 0}, 0, 3}),
    [](const ::testing::TestParamInfo<SwipeCase>& p) { return std::string(p.param.name); });

TEST_F(ScrollSnapRectTest, ButtonsPageAndClampAtBothEnds) {
  engine::GameObject* nextObject = nullptr;
  engine::GameObject* prevObject = nullptr;
  // The buttons are made inside the set-up call so that they exist and are assigned before the
  // pager starts.
  auto& pager = MakeStrip(3, true, [&](flow::ScrollSnapRect& p) {
    nextObject = &tw.MakeObject("Next");
    prevObject = &tw.MakeObject("Prev");
    nextObject->AddComponent<engine::Button>();
    prevObject->AddComponent<engine::Button>();
    p.nextButton = nextObject->ref();
    p.prevButton = prevObject->ref();
  });
  auto& next = *nextObject->GetComponent<engine::Button>();
  auto& prev = *prevObject->GetComponent<engine::Button>();

  // The strip is already on page 0, so this click must change nothing.
  prev.Click();
  EXPECT_EQ(pager.currentPage(), 0);
  // From page 0 the first two clicks reach page 2 and the other three are clamped. The page is
  // read before Settle, so currentPage names the target even while the strip is still on its way.
  for (int i = 0; i < 5; ++i) next.Click();
  EXPECT_EQ(pager.currentPage(), 2);
  Settle(pager);
  EXPECT_EQ(StripAt(), (Vec2{-2 * kPage, 0}));
  prev.Click();
  Settle(pager);
  EXPECT_EQ(StripAt(), (Vec2{-kPage, 0}));
}

TEST_F(ScrollSnapRectTest, PageIconsFollowThePageOnScreen) {
  const engine::SpriteRef off = world().resources().MakeSprite("test/off", 10, 10, nullptr);
  const engine::SpriteRef on = world().resources().MakeSprite("test/on", 30, 30, nullptr);
  std::vector<engine::Image*> icons;
  auto& pager = MakeStrip(3, true, [&](flow::ScrollSnapRect& p) {
    engine::GameObject& row = tw.MakeObject("Icons");
    for (int i = 0; i < 3; ++i) icons.push_back(&tw.MakeObject("Icon", &row).AddComponent<engine::Image>());
    p.pageSelectionIcons = row.ref();
    p.unselectedPage = off;
    p.selectedPage = on;
  });
  // Collects every lit icon, so a second one left on by mistake fails the comparison too.
  const auto selected = [&] {
    std::vector<int> out;
    for (size_t i = 0; i < icons.size(); ++i)
      if (icons[i]->sprite == on) out.push_back(static_cast<int>(i));
    return out;
  };
  EXPECT_EQ(selected(), std::vector<int>{0});

  // The second call comes while the first snap has had no frame to run, and must still count as a
  // page of its own.
  pager.NextScreen();
  pager.NextScreen();
  Settle(pager);
  EXPECT_EQ(selected(), std::vector<int>{2});
  EXPECT_EQ(icons[0]->sprite, off);
  EXPECT_EQ(icons[2]->transform().rectSize, (Vec2{30, 30}));  // native size of the sprite
}

TEST_F(ScrollSnapRectTest, IconsOfTheWrongCountAreDroppedAndPagingStillWorks) {
  const engine::SpriteRef off = world().resources().MakeSprite("test/off", 10, 10, nullptr);
  const engine::SpriteRef on = world().resources().MakeSprite("test/on", 30, 30, nullptr);
  std::vector<engine::Image*> icons;
  auto& pager = MakeStrip(3, true, [&](flow::ScrollSnapRect& p) {
    engine::GameObject& row = tw.MakeObject("Icons");
    // Two icons for three pages is the mismatch under test.
    for (int i = 0; i < 2; ++i) icons.push_back(&tw.MakeObject("Icon", &row).AddComponent<engine::Image>());
    p.pageSelectionIcons = row.ref();
    p.unselectedPage = off;
    p.selectedPage = on;
  });
  EXPECT_TRUE(tw.Log().Contains("Different count of pages and selection icons - will not show page selection"));

  Swipe({-160, 0}, 4, 0);
  Settle(pager);
  EXPECT_EQ(pager.currentPage(), 1);
  // A null sprite shows that the pager left the icons alone, and did not light the two it could
  // have matched.
  for (engine::Image* icon : icons) EXPECT_EQ(icon->sprite, nullptr);
}

TEST_F(ScrollSnapRectTest, BothDirectionsAtOnceWarnsAndPagesHorizontally) {
  // Built by hand because MakeStrip always turns on exactly one of the two axes.
  engine::GameObject& canvas = MakeCanvas();
  view = &tw.MakeObject("View", &canvas);
  view->transform().rectSize = {kPage, 400};
  strip = &tw.MakeObject("Strip", view);
  for (int i = 0; i < 2; ++i) tw.MakeObject("Page", strip);
  auto& scroll = view->AddComponent<engine::ScrollRect>();
  scroll.content = strip->ref();
  scroll.horizontal = true;
  scroll.vertical = true;
  auto& pager = view->AddComponent<flow::ScrollSnapRect>();
  tw.Tick();
  EXPECT_TRUE(tw.Log().Contains("Confusing setting of horizontal/vertical direction. Default set to horizontal."));
  // SetPage places the strip at once: the position is read with no frame in between, and it has
  // moved along x, not y.
  pager.SetPage(1);
  EXPECT_EQ(StripAt(), (Vec2{-kPage, 0}));
}

}  // namespace
