// The finger's gestures, frame by frame: the pointer events each frame's input receives, and
// when the finger is free to look again.
#include "platform/autoplay/finger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/testing/test_world.h"

namespace {

using Kind = engine::Input::Event::Kind;

struct Touch {
  int frame;  // 1: the first frame after the gesture was queued
  Kind kind;
  engine::Vec2 at;
  bool operator==(const Touch&) const = default;
};

std::string Describe(const std::vector<Touch>& touches) {
  std::string text;
  for (const Touch& t : touches) {
    const char* kind = t.kind == Kind::Down ? "down" : t.kind == Kind::Move ? "move" : "up";
    text += "  frame " + std::to_string(t.frame) + ": " + kind + " (" + std::to_string(t.at.x) +
            ", " + std::to_string(t.at.y) + ")\n";
  }
  return text;
}

struct GestureCase {
  std::string name;
  std::function<void(autoplay::Finger&)> gesture;
  std::vector<Touch> touches;
  int freeAtFrame;  // the first frame whose look finds the finger free
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class FingerGestures : public ::testing::TestWithParam<GestureCase> {};

// What the input takes each frame, played until the finger has been free for a while.
TEST_P(FingerGestures, QueuesThePointerEventsFrameByFrame) {
  const GestureCase& c = GetParam();
  testing_support::TestWorld tw;
  autoplay::Finger finger(tw.world());
  c.gesture(finger);
  std::vector<Touch> seen;
  int freeAt = 0;
  for (int frame = 1; frame <= 120; ++frame) {
    finger.BeforeFrame();
    if (freeAt == 0 && !finger.busy()) freeAt = frame;
    // Taken before the tick, so the frame's routing sees none of them; this test is about what
    // the finger hands the input, the engine's routing has tests of its own.
    for (const engine::Input::Event& e : tw.world().input().BeginFrame())
      seen.push_back(Touch{frame, e.kind, e.position});
    tw.Tick();
  }
  EXPECT_EQ(seen, c.touches) << "seen:\n" << Describe(seen) << "expected:\n" << Describe(c.touches);
  EXPECT_EQ(freeAt, c.freeAtFrame);
  EXPECT_FALSE(finger.down());
}

const engine::Vec2 kP{100, 200};

INSTANTIATE_TEST_SUITE_P(
    Table, FingerGestures,
    ::testing::Values(
        // Down for four frames; the look after the release's frame is free.
        GestureCase{"Tap", [](autoplay::Finger& f) { f.Tap(kP); },
                    {{1, Kind::Down, kP}, {5, Kind::Up, kP}}, 6},
        // Taps in a row are ten frames apart: the finger is up in between.
        GestureCase{"TwoTaps", [](autoplay::Finger& f) { f.Tap(kP, 2); },
                    {{1, Kind::Down, kP}, {5, Kind::Up, kP}, {11, Kind::Down, kP},
                     {15, Kind::Up, kP}},
                    16},
        // Gestures queued one after the other get the same gap.
        GestureCase{"TapThenSwipe",
                    [](autoplay::Finger& f) {
                      f.Tap(kP);
                      f.Swipe({0, 0}, {16, 8});
                    },
                    {{1, Kind::Down, kP},
                     {5, Kind::Up, kP},
                     {11, Kind::Down, {0, 0}},
                     {12, Kind::Move, {2, 1}},
                     {13, Kind::Move, {4, 2}},
                     {14, Kind::Move, {6, 3}},
                     {15, Kind::Move, {8, 4}},
                     {16, Kind::Move, {10, 5}},
                     {17, Kind::Move, {12, 6}},
                     {18, Kind::Move, {14, 7}},
                     {19, Kind::Move, {16, 8}},
                     {20, Kind::Up, {16, 8}}},
                    21},
        // A drag moves 15 units a frame at its default pace and touches every corner.
        GestureCase{"DragAlongAPath",
                    [](autoplay::Finger& f) { f.Drag({{0, 0}, {30, 0}, {30, 45}}); },
                    {{1, Kind::Down, {0, 0}},
                     {2, Kind::Move, {15, 0}},
                     {3, Kind::Move, {30, 0}},
                     {4, Kind::Move, {30, 15}},
                     {5, Kind::Move, {30, 30}},
                     {6, Kind::Move, {30, 45}},
                     {7, Kind::Up, {30, 45}}},
                    8},
        // A short leg still takes a whole frame; a slower pace takes more of them.
        GestureCase{"SlowDragWithAShortLeg",
                    [](autoplay::Finger& f) { f.Drag({{0, 0}, {1, 0}, {1, 20}}, 600); },
                    {{1, Kind::Down, {0, 0}},
                     {2, Kind::Move, {1, 0}},
                     {3, Kind::Move, {1, 10}},
                     {4, Kind::Move, {1, 20}},
                     {5, Kind::Up, {1, 20}}},
                    6},
        GestureCase{"DragOfOnePointIsAPressAndARelease",
                    [](autoplay::Finger& f) { f.Drag({kP}); },
                    {{1, Kind::Down, kP}, {2, Kind::Up, kP}}, 3},
        GestureCase{"EmptyDragDoesNothing", [](autoplay::Finger& f) { f.Drag({}); }, {}, 1},
        // Held 0.1 s: released six frames after the press.
        GestureCase{"Hold", [](autoplay::Finger& f) { f.Hold(kP, 0.1); },
                    {{1, Kind::Down, kP}, {7, Kind::Up, kP}}, 8},
        // The rest starts once the tap is over (after frame 5's tick, at 5/60 s) and keeps the
        // finger still until 5/60 + 0.51 s: the next press comes on frame 37.
        GestureCase{"RestBetweenTwoTaps",
                    [](autoplay::Finger& f) {
                      f.Tap(kP);
                      f.Rest(0.51);
                      f.Tap(kP);
                    },
                    {{1, Kind::Down, kP}, {5, Kind::Up, kP}, {37, Kind::Down, kP},
                     {41, Kind::Up, kP}},
                    42},
        // A rest at the end keeps the finger busy without any event.
        GestureCase{"RestAfterTheLastGesture",
                    [](autoplay::Finger& f) {
                      f.Tap(kP);
                      f.Rest(0.51);
                    },
                    {{1, Kind::Down, kP}, {5, Kind::Up, kP}}, 37}),
    [](const ::testing::TestParamInfo<GestureCase>& param) { return param.param.name; });

TEST(Finger, LiftDropsWhatIsQueuedAndReleasesWhereTheFingerIs) {
  testing_support::TestWorld tw;
  autoplay::Finger finger(tw.world());
  finger.Drag({{0, 0}, {60, 0}});  // 15 units a frame
  finger.Tap(kP);
  std::vector<Kind> kinds;
  std::vector<engine::Vec2> points;
  for (int frame = 1; frame <= 3; ++frame) {
    finger.BeforeFrame();
    for (const engine::Input::Event& e : tw.world().input().BeginFrame()) {
      kinds.push_back(e.kind);
      points.push_back(e.position);
    }
    tw.Tick();
  }
  ASSERT_TRUE(finger.down());
  finger.Lift();
  for (const engine::Input::Event& e : tw.world().input().BeginFrame()) {
    kinds.push_back(e.kind);
    points.push_back(e.position);
  }
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Down, Kind::Move, Kind::Move, Kind::Up}));
  EXPECT_EQ(points.back(), (engine::Vec2{30, 0}));
  EXPECT_FALSE(finger.down());
  EXPECT_TRUE(finger.busy()) << "the release is routed by the coming tick";
  tw.Tick();
  finger.BeforeFrame();
  EXPECT_FALSE(finger.busy());
  EXPECT_TRUE(tw.world().input().BeginFrame().empty()) << "the tap queued after the drag is gone";
}

// Through the real routing: a tap on a button is one click, a swipe that starts on it is none.
TEST(Finger, TapClicksAButtonThroughTheRealPointerPath) {
  testing_support::TestWorld tw;
  engine::GameObject& canvas = tw.MakeObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::Button& button = tw.MakeObject("Go", &canvas).AddComponent<engine::Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  const engine::Vec2 centre{engine::Camera::kDesignWidth / 2, engine::Camera::kDesignHeight / 2};
  autoplay::Finger finger(tw.world());
  finger.Tap(centre);
  finger.Swipe(centre, centre + engine::Vec2{400, 0});
  for (int frame = 0; frame < 40; ++frame) {
    finger.BeforeFrame();
    tw.Tick();
  }
  EXPECT_EQ(clicks, 1);
}

}  // namespace
