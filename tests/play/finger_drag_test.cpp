// The three held things (a spa tool, the braid brush, a placed hair pin) under the finger, the
// way the pointer reaches them: a normal drag, a press that comes before the drag's start (the
// drag was given in the same frame, by an earlier tap), and a finger already down when the drag
// was given. Only a press the drag saw moves the thing, and a thing let go is back at its own
// drawing order, at rest (tool, brush) or where it was let go (pin).
#include "play/finger_drag.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "braid/braid_drag.h"
#include "braid/stickers_drag_pain.h"
#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"
#include "spa/bath_drag.h"
#include "support/main_camera.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

enum class Thing { Tool, Brush, Pin };
enum class Gesture { Drag, TapBeforeStart, PressBeforeStart, FingerAlreadyDown };

constexpr Vec3 kRest{100, 50, 0};
constexpr int kOrder = 12;
/// Where the scene puts the thing's order while a finger it never saw rests on it.
constexpr int kLifted = 30;
constexpr Vec2 kGrip{130, 70};
constexpr Vec2 kFinger{-70, 120};
/// The thing under kFinger, held at kGrip.
constexpr Vec2 kFollowed{-100, 100};

void GiveDrag(GameObject& thing, Thing kind) {
  switch (kind) {
    case Thing::Tool:
      thing.AddComponent<spa::BathDrag>();
      break;
    case Thing::Brush:
      thing.AddComponent<braid::BraidDrag>();
      break;
    case Thing::Pin:
      thing.AddComponent<braid::StickersDragPain>();
      break;
  }
}

/// Gives the drag when a tap on its object ends, as a scene does when a tapped thing lands.
class GivesDragOnTap final : public engine::Behaviour {
  GAME_COMPONENT(GivesDragOnTap)

 public:
  std::function<void()> give;
  void OnMouseUp() override {
    if (give) std::exchange(give, nullptr)();
  }
};

struct Row {
  const char* name;
  Thing thing;
  Gesture gesture;
  /// Where the thing is after the drag frame; nullopt where no drag frame comes.
  std::optional<Vec2> dragged;
  Vec3 end;
  int endOrder;
  /// What this drag did here before they shared one base.
  const char* before;
};

class FingerDragTest : public ::testing::TestWithParam<Row> {};

TEST_P(FingerDragTest, OnlyAPressTheDragSawMovesTheThingAndItIsLetGoAtItsOwnOrder) {
  const Row& r = GetParam();
  testing_support::TestWorld tw;
  test_support::MakeMainCamera(tw);
  GameObject& thing = tw.MakeObject("Held");
  thing.transform().SetLocalPosition(kRest);
  thing.AddComponent<engine::BoxCollider2D>().size = {100, 100};
  auto& sprite = thing.AddComponent<engine::SpriteRenderer>();
  sprite.sortingOrder = kOrder;
  engine::Input& input = tw.world().input();
  const Vec2 grip = tw.WorldToScreen(kGrip);

  switch (r.gesture) {
    case Gesture::Drag:
      GiveDrag(thing, r.thing);
      tw.Tick();
      tw.PressAt(kGrip);
      EXPECT_EQ(sprite.sortingOrder, play::FingerDrag::kHeldOrder) << r.before;
      tw.DragTo(kFinger);
      break;
    case Gesture::TapBeforeStart:
    case Gesture::PressBeforeStart:
      thing.AddComponent<GivesDragOnTap>().give = [&] { GiveDrag(thing, r.thing); };
      tw.Tick();
      // One frame: a tap that gives the drag, and the next press reaching it before its start.
      input.PushPointerDown(grip);
      input.PushPointerUp(grip);
      input.PushPointerDown(grip);
      if (r.gesture == Gesture::TapBeforeStart) input.PushPointerUp(grip);
      tw.Tick();
      if (r.gesture == Gesture::PressBeforeStart) tw.DragTo(kFinger);
      break;
    case Gesture::FingerAlreadyDown:
      tw.PressAt(kGrip);
      GiveDrag(thing, r.thing);
      tw.Tick();
      sprite.sortingOrder = kLifted;
      tw.DragTo(kFinger);
      break;
  }
  if (r.dragged) {
    const Vec3 at = thing.transform().position();
    EXPECT_NEAR(at.x, r.dragged->x, 0.01f) << r.before;
    EXPECT_NEAR(at.y, r.dragged->y, 0.01f) << r.before;
  }
  if (r.gesture != Gesture::TapBeforeStart) tw.ReleaseAt(kFinger);
  tw.Tick();
  const Vec3 end = thing.transform().position();
  EXPECT_NEAR(end.x, r.end.x, 0.01f) << r.before;
  EXPECT_NEAR(end.y, r.end.y, 0.01f) << r.before;
  EXPECT_EQ(end.z, r.end.z) << r.before;
  EXPECT_EQ(sprite.sortingOrder, r.endOrder) << r.before;
}

constexpr Vec3 kLetGo{kFollowed.x, kFollowed.y, 1};  // a pin lies at depth 1

INSTANTIATE_TEST_SUITE_P(
    Gestures, FingerDragTest,
    ::testing::Values(
        Row{"ToolDrag", Thing::Tool, Gesture::Drag, kFollowed, kRest, kOrder,
            "all three did this before"},
        Row{"BrushDrag", Thing::Brush, Gesture::Drag, kFollowed, kRest, kOrder,
            "all three did this before"},
        Row{"PinDrag", Thing::Pin, Gesture::Drag, kFollowed, kLetGo, kOrder,
            "all three did this before"},
        Row{"ToolTapBeforeStart",
            Thing::Tool,
            Gesture::TapBeforeStart,
            {},
            kRest,
            kOrder,
            "all three did this before"},
        Row{"BrushTapBeforeStart",
            Thing::Brush,
            Gesture::TapBeforeStart,
            {},
            kRest,
            kOrder,
            "the brush jumped to the scene's origin at order 0"},
        Row{"PinTapBeforeStart",
            Thing::Pin,
            Gesture::TapBeforeStart,
            {},
            kRest,
            kOrder,
            "the pin was let go at order 0"},
        Row{"ToolPressBeforeStart", Thing::Tool, Gesture::PressBeforeStart, kFollowed, kRest,
            kOrder, "the start took the held order for the resting one: 400 after"},
        Row{"BrushPressBeforeStart", Thing::Brush, Gesture::PressBeforeStart, kFollowed, kRest,
            kOrder, "the start took the held order for the resting one: 400 after"},
        Row{"PinPressBeforeStart", Thing::Pin, Gesture::PressBeforeStart, kFollowed, kLetGo, kOrder,
            "the start took the held order for the resting one: 400 after"},
        Row{"ToolFingerAlreadyDown", Thing::Tool, Gesture::FingerAlreadyDown, Vec2{100, 50}, kRest,
            kLifted, "all three did this before"},
        Row{"BrushFingerAlreadyDown", Thing::Brush, Gesture::FingerAlreadyDown, Vec2{100, 50},
            kRest, kLifted,
            "the brush followed a press it never saw and its release put it back at order 12"},
        Row{"PinFingerAlreadyDown", Thing::Pin, Gesture::FingerAlreadyDown, Vec2{100, 50}, kRest,
            kLifted,
            "the pin followed a press it never saw, was left under the finger at order 12"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
