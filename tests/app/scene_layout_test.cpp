// What a child sees of every scene file the game ships, as it first shows: every button (and
// every picture of the play that is not a full-screen backdrop) lies inside the 1920 x 1080
// canvas, no button is drawn under another picture, and no two buttons overlap. A few overlaps
// are meant; each is listed below with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_file.h"
#include "platform/testing/test_world.h"
#include "shipped_scenes.h"

namespace {

constexpr float kWidth = engine::Camera::kDesignWidth;
constexpr float kHeight = engine::Camera::kDesignHeight;
/// A button closer to the edge than this looks cut on a screen with rounded corners.
constexpr float kEdgeMargin = 8;
/// Part of a button's area another picture may lie over (a badge, a tick at its corner).
constexpr float kCoverAllowed = 0.2f;

/// Meant overlaps: (scene, picture or button drawn later, the button under it), and why.
struct Meant {
  const char* scene;
  const char* over;
  const char* under;
  const char* why;
};
const Meant kMeant[] = {
    {"MainMenu.json", "Canvas/PopUps/PrivacyPanel", "*",
     "the privacy pop-up of the first launch covers the whole menu and takes its presses until she answers"},
};

bool IsMeant(const std::string& scene, const std::string& over, const std::string& under) {
  return std::any_of(std::begin(kMeant), std::end(kMeant), [&](const Meant& m) {
    return scene == m.scene && over == m.over && (under == m.under || std::string_view(m.under) == "*");
  });
}

struct Box {
  float x0, y0, x1, y1;  // canvas units from the bottom-left corner of the screen
  [[nodiscard]] float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
  [[nodiscard]] float Overlap(const Box& o) const {
    return Box{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}.Area();
  }
};

/// The screen rectangle of a UI object's rect, through its whole transform.
Box BoxOf(const engine::GameObject& o) {
  const engine::GameObject& space = *engine::Canvas::SpaceOf(o);
  const engine::Transform& t = o.transform();
  const float x0 = -t.pivot.x * t.rectSize.x, y0 = -t.pivot.y * t.rectSize.y;
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Vec2 c : {engine::Vec2{x0, y0}, engine::Vec2{x0 + t.rectSize.x, y0},
                               engine::Vec2{x0, y0 + t.rectSize.y}, engine::Vec2{x0 + t.rectSize.x, y0 + t.rectSize.y}}) {
    const engine::Vec3 p = space.transform().InverseTransformPoint(t.TransformPoint({c.x, c.y, 0}));
    box = {std::min(box.x0, p.x + kWidth / 2), std::min(box.y0, p.y + kHeight / 2),
           std::max(box.x1, p.x + kWidth / 2), std::max(box.y1, p.y + kHeight / 2)};
  }
  return box;
}

bool Shows(const engine::GameObject& o) {
  const engine::Vec3 s = o.transform().lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  if (const auto* image = o.GetEnabledComponent<engine::Image>()) return image->color.a > 0.05f;
  if (const auto* raw = o.GetEnabledComponent<engine::RawImage>()) return raw->color.a > 0.05f;
  return false;
}

bool IsButton(const engine::GameObject& o) {
  const auto* button = o.GetEnabledComponent<engine::Button>();
  return button != nullptr && button->interactable && Shows(o);
}

bool InScrollView(const engine::GameObject& o) {
  for (const engine::Transform* t = o.transform().parent(); t != nullptr; t = t->parent())
    if (t->gameObject().GetComponent<engine::ScrollRect>() != nullptr) return true;
  return false;
}

bool IsInside(const engine::GameObject& inner, const engine::GameObject& outer) {
  for (const engine::Transform* t = &inner.transform(); t != nullptr; t = t->parent())
    if (&t->gameObject() == &outer) return true;
  return false;
}

/// The pictures of the UI in the order they are drawn: canvases by sorting order, each in
/// hierarchy order (a canvas inside another is a layer of its own).
std::vector<const engine::GameObject*> DrawnUi(engine::World& world) {
  std::vector<std::pair<int, const engine::GameObject*>> canvases;
  for (const engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>())
    if (c->enabled() && c->gameObject().activeInHierarchy()) canvases.emplace_back(c->sortingOrder, &c->gameObject());
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const engine::GameObject*> drawn;
  for (const auto& [order, canvas] : canvases) {
    std::vector<const engine::GameObject*> stack{canvas};
    while (!stack.empty()) {
      const engine::GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeSelf()) continue;
      if (o != canvas && o->GetEnabledComponent<engine::Canvas>() != nullptr) continue;
      if (Shows(*o) && !InScrollView(*o)) drawn.push_back(o);
      const engine::Transform& t = o->transform();
      for (int i = t.childCount() - 1; i >= 0; --i) stack.push_back(&t.GetChild(i).gameObject());
    }
  }
  return drawn;
}

class SceneLayoutTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneLayoutTest, ButtonsAndPicturesAreInsideTheScreenUncoveredAndApart) {
  testing_support::TestWorld harness(testing_support::TestWorldOptions{.useSourceData = true});
  engine::World& world = harness.world();
  ASSERT_NO_FATAL_FAILURE(app_test::BuildScene(harness, GetParam()));
  // As she sees it once the scene's intro has played (strips and panels slid in).
  harness.TickSeconds(3);

  const std::vector<const engine::GameObject*> drawn = DrawnUi(world);
  for (size_t i = 0; i < drawn.size(); ++i) {
    const engine::GameObject& o = *drawn[i];
    const Box box = BoxOf(o);
    const bool backdrop = box.x1 - box.x0 >= kWidth || box.y1 - box.y0 >= kHeight;
    const bool onScreen = box.x1 > 0 && box.x0 < kWidth && box.y1 > 0 && box.y0 < kHeight;
    const float margin = IsButton(o) ? kEdgeMargin : 0;
    if (!backdrop && onScreen) {
      EXPECT_TRUE(box.x0 >= margin && box.y0 >= margin && box.x1 <= kWidth - margin && box.y1 <= kHeight - margin)
          << o.Path() << " is cut by the edge: " << box.x0 << ".." << box.x1 << " x " << box.y0 << ".." << box.y1;
    }
    if (!IsButton(o)) continue;
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const engine::GameObject& later = *drawn[j];
      if (IsInside(later, o) || IsMeant(GetParam(), later.Path(), o.Path())) continue;
      const float covered = BoxOf(later).Overlap(box) / box.Area();
      if (IsButton(later)) {
        EXPECT_EQ(covered, 0) << later.Path() << " overlaps the button " << o.Path();
      } else {
        EXPECT_LE(covered, kCoverAllowed) << later.Path() << " is drawn over the button " << o.Path();
      }
    }
  }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& file) {
  std::string name = std::filesystem::path(file.param).stem().string();
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(DataScenes, SceneLayoutTest, ::testing::ValuesIn(app_test::SceneFiles()), TestName);

}  // namespace
