// Pointer routing through the frame loop: UI first and topmost first, world areas after; a
// press owns the gesture (drags every frame, the release wherever it happens); buttons tap,
// scroll views drag and glide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kCentre{960, 540};  // screen centre = canvas (0, 0) = world (0, 0)

/// Counts the pointer hooks of a world area's object.
class MouseLog : public engine::Behaviour {
  GAME_COMPONENT(MouseLog)
 public:
  int downs = 0, drags = 0, ups = 0;
  // Where Input put the pointer as each hook ran.
  Vec2 downAt{}, dragAt{}, upAt{};
  void OnMouseDown() override {
    ++downs;
    downAt = world().input().mousePosition();
  }
  void OnMouseDrag() override {
    ++drags;
    dragAt = world().input().mousePosition();
  }
  void OnMouseUp() override {
    ++ups;
    upAt = world().input().mousePosition();
  }
};

/// Counts the UI pointer events of an object.
class UiLog : public engine::Behaviour,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler {
  GAME_COMPONENT(UiLog)
 public:
  int downs = 0, ups = 0;
  void OnPointerDown(engine::PointerEventData&) override { ++downs; }
  void OnPointerUp(engine::PointerEventData&) override { ++ups; }
};

class PointerTest : public ::testing::Test {
 protected:
  engine::World world{std::make_unique<engine::SimulatedClock>()};
  GameObject* canvas = nullptr;

  void SetUp() override {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->transform().rectSize = {1920, 1080};
  }

  GameObject& Ui(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent ? parent : canvas);
    o.transform().SetLocalPosition(at);
    o.transform().rectSize = size;
    o.AddComponent<engine::Image>();
    return o;
  }
  GameObject& Area(const std::string& name, Vec2 at, int sortingOrder = 0) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetLocalPosition(at);
    o.AddComponent<engine::SpriteRenderer>().sortingOrder = sortingOrder;
    o.AddComponent<engine::BoxCollider2D>();
    o.AddComponent<MouseLog>();
    return o;
  }
  Vec2 ScreenOf(Vec2 worldPoint) {
    return engine::Camera::main(world)->WorldToScreenPoint(Vec3(worldPoint.x, worldPoint.y, 0));
  }
  void Press(Vec2 screen) {
    world.input().PushPointerDown(screen);
    world.Tick();
  }
  void MoveTo(Vec2 screen) {
    world.input().PushPointerMove(screen);
    world.Tick();
  }
  void Release(Vec2 screen) {
    world.input().PushPointerUp(screen);
    world.Tick();
  }
};

TEST_F(PointerTest, UiTakesThePressBeforeTheWorld) {
  GameObject& area = Area("area", {0, 0});
  GameObject& panel = Ui("panel", {0, 0}, {200, 200});
  auto& ui = panel.AddComponent<UiLog>();

  Press(kCentre);
  Release(kCentre);
  EXPECT_EQ(ui.downs, 1);
  EXPECT_EQ(ui.ups, 1);
  EXPECT_EQ(area.GetComponent<MouseLog>()->downs, 0);

  // A picture that does not take the pointer lets it through.
  panel.GetComponent<engine::Image>()->raycastTarget = false;
  Press(kCentre);
  Release(kCentre);
  EXPECT_EQ(ui.downs, 1);
  EXPECT_EQ(area.GetComponent<MouseLog>()->downs, 1);
}

TEST_F(PointerTest, TopmostUiObjectIsTheLastDrawn) {
  GameObject& back = Ui("back", {0, 0}, {400, 400});
  Ui("front", {0, 0}, {100, 100});
  GameObject& label = world.CreateObject("label", canvas);  // text does not take the pointer
  label.transform().rectSize = {100, 100};
  label.AddComponent<engine::Text>();
  GameObject& bar = Ui("bar", {-180, 0}, {300, 20}, &back);
  bar.transform().SetLocalRotationZ(90);  // stands upright: x -190..-170, y -150..150
  // A second canvas earlier in the hierarchy but with a higher sorting order draws on top.
  GameObject& popup = world.CreateObject("Popup");
  popup.transform().SetSiblingIndex(0);
  popup.AddComponent<engine::Canvas>().sortingOrder = 1;
  Ui("badge", {300, 300}, {100, 100}, &popup);
  Ui("under badge", {300, 300}, {100, 100});
  // A canvas inside another is a layer above it, laid out in the outer canvas's units: the
  // child of a moved object is hit where it is drawn, over what comes after it.
  GameObject& tray = Ui("tray", {-500, -300}, {10, 10});
  GameObject& held = Ui("held", {100, 0}, {60, 60}, &tray);
  held.AddComponent<engine::Canvas>().sortingOrder = 1;
  Ui("after held", {-400, -300}, {100, 100});

  struct Case {
    Vec2 canvasPoint;
    const char* hit;
  } cases[] = {
      {{0, 0}, "front"},     {{150, 0}, "back"},    {{-180, 120}, "bar"},
      {{-120, 180}, "back"}, {{300, 300}, "badge"}, {{700, 0}, nullptr},
      {{-400, -300}, "held"}, {{-440, -300}, "after held"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.canvasPoint.x << ", " << c.canvasPoint.y);
    GameObject* hit = world.pointer().UiHit(c.canvasPoint + kCentre).Get();
    EXPECT_EQ(hit ? hit->name : "(nothing)", c.hit ? c.hit : "(nothing)");
  }
}

// A group scaled to nothing across (as scenes put things away) takes no press, nor anything
// under it however large; flat in depth only it still does; what comes after it still does.
TEST_F(PointerTest, UiScaledAwayIsHitNowhere) {
  Ui("back", {0, 0}, {400, 400});
  GameObject& group = world.CreateObject("group", canvas);
  GameObject& dot = Ui("dot", {0, 0}, {100, 100}, &group);
  Ui("after", {300, 0}, {100, 100});
  struct Case {
    const char* name;
    Vec3 groupScale, dotScale;
    Vec2 canvasPoint;
    const char* hit;
  } cases[] = {
      {"as built", {1, 1, 1}, {1, 1, 1}, {0, 0}, "dot"},
      {"group flat across", {0, 1, 1}, {1, 1, 1}, {0, 0}, "back"},
      {"group flat upwards, dot huge", {1, 0, 1}, {1000, 1000, 1}, {0, 0}, "back"},
      {"group flat in depth only", {1, 1, 0}, {1, 1, 1}, {0, 0}, "dot"},
      {"group back, twice over", {2, 2, 1}, {1, 1, 1}, {80, 0}, "dot"},
      {"group flat, what comes after it", {0, 0, 1}, {1, 1, 1}, {300, 0}, "after"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    group.transform().SetLocalScale(c.groupScale);
    dot.transform().SetLocalScale(c.dotScale);
    GameObject* hit = world.pointer().UiHit(c.canvasPoint + kCentre).Get();
    EXPECT_EQ(hit ? hit->name : "(nothing)", c.hit);
  }
}

// The canvases the hit test looks through follow them as they are switched, re-hung,
// re-ordered, added and destroyed while the scene runs.
TEST_F(PointerTest, CanvasesCountFromTheMomentTheyChange) {
  Ui("base", {0, 0}, {200, 200});
  GameObject& holder = world.CreateObject("Holder");
  GameObject& over = world.CreateObject("Over", &holder);
  auto& overCanvas = over.AddComponent<engine::Canvas>();
  Ui("over", {0, 0}, {200, 200}, &over);
  GameObject* late = nullptr;
  struct Step {
    const char* name;
    std::function<void()> change;
    const char* hit;
  } steps[] = {
      {"equal orders: the later in the hierarchy", [] {}, "over"},
      {"moved before the first canvas", [&] { holder.transform().SetAsFirstSibling(); }, "base"},
      {"a higher sorting order", [&] { overCanvas.sortingOrder = 2; }, "over"},
      {"grandparent switched off", [&] { holder.SetActive(false); }, "base"},
      {"grandparent switched on", [&] { holder.SetActive(true); }, "over"},
      {"canvas switched off", [&] { overCanvas.SetEnabled(false); }, "base"},
      {"canvas switched on", [&] { overCanvas.SetEnabled(true); }, "over"},
      {"re-hung under the first canvas, which it then belongs to",
       [&] { over.transform().SetParent(&canvas->transform()); }, "over"},
      {"grandparent destroyed", [&] { world.Destroy(*canvas); }, nullptr},
      {"a canvas added while the scene runs",
       [&] {
         late = &world.CreateObject("Late");
         late->AddComponent<engine::Canvas>();
         Ui("late", {0, 0}, {200, 200}, late);
       },
       "late"},
      {"its canvas removed", [&] { world.Destroy(*late->GetComponent<engine::Canvas>()); },
       nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    world.Tick();
    GameObject* hit = world.pointer().UiHit(kCentre).Get();
    EXPECT_EQ(hit ? hit->name : "(nothing)", s.hit ? s.hit : "(nothing)");
  }
}

TEST_F(PointerTest, HigherSortingOrderWinsAmongAreas) {
  GameObject& high = Area("high", {0, 0}, 3);
  GameObject& low = Area("low", {0.3f, 0}, 0);  // later in the hierarchy, but drawn below

  Press(kCentre);
  Release(kCentre);
  EXPECT_EQ(high.GetComponent<MouseLog>()->downs, 1);
  EXPECT_EQ(low.GetComponent<MouseLog>()->downs, 0);
}

TEST_F(PointerTest, PressedAreaDragsEveryFrameAndHearsTheReleaseAnywhere) {
  GameObject& tool = Area("tool", {0, 0});
  GameObject& hair = Area("hair", {3, 0});
  auto& log = *tool.GetComponent<MouseLog>();

  Press(ScreenOf({0, 0}));
  EXPECT_TRUE(world.input().GetMouseButtonDown(0));
  EXPECT_EQ(log.downs, 1);
  EXPECT_EQ(log.drags, 0);

  world.Run(4);  // held still: a drag each frame all the same
  EXPECT_EQ(log.drags, 4);
  EXPECT_TRUE(world.input().GetMouseButton(0));
  EXPECT_FALSE(world.input().GetMouseButtonDown(0));

  MoveTo(ScreenOf({3, 0}));
  Release(ScreenOf({3, 0}));  // over another area
  EXPECT_EQ(log.drags, 5);
  EXPECT_EQ(log.ups, 1);
  EXPECT_TRUE(world.input().GetMouseButtonUp(0));
  EXPECT_FALSE(world.input().GetMouseButton(0));
  const auto& other = *hair.GetComponent<MouseLog>();
  EXPECT_EQ(other.downs + other.drags + other.ups, 0);

  world.Run(2);
  EXPECT_EQ(log.drags, 5);
}

// A tool under the finger moves to where the pointer is in the frame it moved, not a frame late:
// every hook reads this frame's position.
TEST_F(PointerTest, PointerHooksReadTheFramesOwnPosition) {
  GameObject& tool = Area("tool", {0, 0});
  auto& log = *tool.GetComponent<MouseLog>();
  const Vec2 press = ScreenOf({0.2f, 0.1f});
  Press(press);
  EXPECT_EQ(log.downAt, press);
  MoveTo({1200, 700});
  EXPECT_EQ(log.dragAt, (Vec2{1200, 700}));
  Release({1300, 200});
  EXPECT_EQ(log.upAt, (Vec2{1300, 200}));
}

TEST_F(PointerTest, AreaDestroyedMidDragEndsTheGestureQuietly) {
  GameObject& tool = Area("tool", {0, 0});
  GameObject& hair = Area("hair", {0, 0}, -1);
  Press(kCentre);
  world.Destroy(tool);
  world.Run(3);
  Release(kCentre);
  const auto& other = *hair.GetComponent<MouseLog>();
  EXPECT_EQ(other.downs + other.drags + other.ups, 0);
}

// The back key is Escape: down in the frame of its press, held until its release, up in the
// frame of the release. A repeated press while held and a release without a press are no edges.
TEST_F(PointerTest, BackKeyIsAPressAndARelease) {
  struct Case {
    const char* what;
    std::vector<std::string> frames;  // per frame, the key's events: 'd' down, 'u' up
    std::vector<std::string> seen;    // per frame, what the game reads: "D" down, "H" held, "U" up
  };
  const Case cases[] = {
      {"press then release", {"d", "", "u", ""}, {"DH", "H", "U", ""}},
      {"held with repeats", {"d", "d", "dd", "u"}, {"DH", "H", "H", "U"}},
      {"release without a press", {"u", ""}, {"", ""}},
      {"press and release in one frame", {"du", ""}, {"DU", ""}},
      {"a second press after the release", {"d", "u", "d", "u"}, {"DH", "U", "DH", "U"}},
  };
  const engine::KeyCode key = engine::KeyCode::Escape;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World fresh{std::make_unique<engine::SimulatedClock>()};
    engine::Input& input = fresh.input();
    for (size_t f = 0; f < c.frames.size(); ++f) {
      for (const char e : c.frames[f]) e == 'd' ? input.PushBackKeyDown() : input.PushBackKeyUp();
      fresh.Tick();
      const std::string seen = std::string(input.GetKeyDown(key) ? "D" : "") +
                               (input.GetKey(key) ? "H" : "") + (input.GetKeyUp(key) ? "U" : "");
      EXPECT_EQ(seen, c.seen[f]) << "frame " << f;
    }
  }
}

struct Tap {
  const char* what;
  std::vector<Vec2> path;  // canvas points: press, moves..., release
  bool interactable;
  int clicks;
};

TEST_F(PointerTest, ButtonClicksOnlyWhenReleasedOverIt) {
  const Tap cases[] = {
      {"tap", {{0, 0}, {0, 0}}, true, 1},
      {"small wobble", {{0, 0}, {30, 10}, {30, 10}}, true, 1},
      {"dragged off", {{0, 0}, {400, 0}, {400, 0}}, true, 0},
      {"off and back", {{0, 0}, {400, 0}, {10, 0}, {10, 0}}, true, 1},
      {"not interactable", {{0, 0}, {0, 0}}, false, 0},
  };
  for (const Tap& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& o = Ui(std::string("button ") + c.what, {0, 0}, {200, 100});
    auto& button = o.AddComponent<engine::Button>();
    button.interactable = c.interactable;
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    Press(c.path.front() + kCentre);
    for (size_t i = 1; i + 1 < c.path.size(); ++i) MoveTo(c.path[i] + kCentre);
    Release(c.path.back() + kCentre);
    EXPECT_EQ(clicks, c.clicks);
    o.SetActive(false);
  }
}

/// A behaviour a scene file points a button at.
class Menu : public engine::Behaviour {
  GAME_COMPONENT(Menu)
 public:
  std::vector<std::string>* calls = nullptr;
  void Pick(int n) { calls->push_back("Pick " + std::to_string(n)); }
  void VisitMethods(engine::MethodVisitor& m) override { GAME_METHOD(m, Pick); }
};

TEST_F(PointerTest, ButtonListenersMayRemoveListenersOrDestroyTheButton) {
  std::vector<std::string> calls;
  GameObject& menu = world.CreateObject("menu");
  menu.AddComponent<Menu>().calls = &calls;
  GameObject& o = Ui("next", {0, 0}, {200, 100});
  auto& button = o.AddComponent<engine::Button>();
  button.onClickCalls.push_back({menu.ref(), "Pick", "3"});
  int second = 0;
  button.AddListener([&] {
    calls.push_back("first");
    button.RemoveListener(second);
  });
  second = button.AddListener([&] { calls.push_back("second"); });
  button.AddListener([&] {
    calls.push_back("third");
    world.Destroy(o);
  });

  Press(kCentre);
  Release(kCentre);
  EXPECT_EQ(calls, (std::vector<std::string>{"Pick 3", "first", "third"}));
  EXPECT_EQ(world.Find("next"), nullptr);

  Press(kCentre);  // nothing left there to hear it
  Release(kCentre);
  EXPECT_EQ(calls.size(), 3u);
}

/// Another behaviour that takes the same call (a menu swapped for its replacement).
class OtherMenu : public engine::Behaviour {
  GAME_COMPONENT(OtherMenu)
 public:
  std::vector<std::string>* calls = nullptr;
  void Pick(int n) { calls->push_back("Other " + std::to_string(n)); }
  void VisitMethods(engine::MethodVisitor& m) override { GAME_METHOD(m, Pick); }
};

// From tap to tap, the call goes to the first live behaviour of the target that declares it,
// whatever came and went there in between.
TEST_F(PointerTest, ButtonCallsReachTheFirstLiveBehaviourThatTakesThem) {
  std::vector<std::string> calls;
  GameObject& menu = world.CreateObject("menu");
  auto* first = &menu.AddComponent<Menu>();
  first->calls = &calls;
  GameObject& o = Ui("next", {0, 0}, {200, 100});
  o.AddComponent<engine::Button>().onClickCalls.push_back({menu.ref(), "Pick", "1"});
  const auto tap = [&] {
    Press(kCentre);
    Release(kCentre);
  };
  tap();
  menu.AddComponent<OtherMenu>().calls = &calls;  // added after: the first still takes it
  tap();
  world.Destroy(*first);
  world.Tick();
  tap();
  menu.AddComponent<Menu>().calls = &calls;  // after the other: the other keeps it
  tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"Pick 1", "Pick 1", "Other 1", "Other 1"}));
}

class ScrollTest : public PointerTest {
 protected:
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  engine::ScrollRect* scroll = nullptr;

  void SetUp() override {
    PointerTest::SetUp();
    view = &Ui("list", {0, 0}, {400, 100});
    content = &world.CreateObject("content", view);
    content->transform().rectSize = {2000, 100};
    content->transform().pivot = {0, 0.5f};
    scroll = &view->AddComponent<engine::ScrollRect>();
    scroll->content = content->ref();
  }
  float ContentX() const { return content->transform().localPosition().x; }
  void DragLeft(int frames, float pixelsPerFrame) {
    Press(kCentre);
    Vec2 at = kCentre;
    for (int i = 0; i < frames; ++i) {
      at.x -= pixelsPerFrame;
      MoveTo(at);
    }
  }
};

TEST_F(ScrollTest, DragMovesContentThenItGlidesAndSlowsDown) {
  DragLeft(4, 20);
  // The first 20 px only tell a drag from a tap; the content follows the three moves after.
  EXPECT_FLOAT_EQ(ContentX(), -60);
  EXPECT_TRUE(scroll->dragging());
  Release(kCentre + Vec2{-80, 0});
  EXPECT_FALSE(scroll->dragging());
  EXPECT_LT(scroll->velocity.x, 0);

  std::vector<float> steps;
  float last = ContentX();
  for (int i = 0; i < 5; ++i) {
    world.Tick();
    steps.push_back(last - ContentX());
    last = ContentX();
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GT(steps[i], 0) << "frame " << i;
    if (i > 0) {
      EXPECT_LT(steps[i], steps[i - 1]) << "frame " << i;
    }
  }
  world.Run(600);
  EXPECT_EQ(scroll->velocity.x, 0);
  const float rest = ContentX();
  world.Run(10);
  EXPECT_EQ(ContentX(), rest);
  EXPECT_GE(rest, -1600);
}

TEST_F(ScrollTest, HeldStillAfterDraggingItDoesNotGlide) {
  DragLeft(4, 20);
  world.Run(60);  // a drag every frame with no movement lets the measured speed fall away
  Release(kCentre + Vec2{-80, 0});
  const float at = ContentX();
  world.Run(30);
  EXPECT_NEAR(ContentX(), at, 1.0f);
}

TEST_F(ScrollTest, ButtonInsideAListDoesNotClickWhenDragged) {
  GameObject& row = Ui("row", {100, 0}, {150, 100}, content);
  auto& button = row.AddComponent<engine::Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  Press(kCentre + Vec2{100, 0});
  MoveTo(kCentre + Vec2{70, 0});
  MoveTo(kCentre + Vec2{60, 0});
  EXPECT_FLOAT_EQ(ContentX(), -10);
  Release(kCentre + Vec2{60, 0});  // still over the row, which moved with the content
  EXPECT_EQ(clicks, 0);
}

// The content outside the list's rectangle is not drawn, so it is not there to press either:
// what lies under it on screen takes the pointer (the menu's arrow beside a page strip).
TEST_F(ScrollTest, ContentOutsideTheListIsNotThereToPress) {
  GameObject& next = Ui("next", {250, 0}, {100, 100});  // 200..300, under the list's content
  next.transform().SetSiblingIndex(0);
  Ui("row", {175, 0}, {150, 100}, content);  // 100..250: its last 50 stick out of the list
  // A list in the list's content (-280..-180, mostly outside the outer list) whose own
  // content runs on to the right, over the row and out of both lists.
  GameObject& inner = Ui("inner", {-230, 0}, {100, 100}, content);
  GameObject& innerContent = world.CreateObject("inner content", &inner);
  inner.AddComponent<engine::ScrollRect>().content = innerContent.ref();
  Ui("deep", {450, 0}, {1000, 100}, &innerContent);  // -280..720
  struct Case {
    float x;
    const char* hit;
  } cases[] = {
      {150, "row"},   {230, "next"},  {280, "next"},   {0, "list"},
      {-150, "list"}, {-190, "deep"}, {-210, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    GameObject* hit = world.pointer().UiHit(kCentre + Vec2{c.x, 0}).Get();
    EXPECT_EQ(hit ? hit->name : "(nothing)", c.hit ? c.hit : "(nothing)");
  }

  // A switched-off list (the menu's, while its strip slides in) hides its outside all the same.
  scroll->SetEnabled(false);
  int nextClicks = 0;
  next.AddComponent<engine::Button>().AddListener([&] { ++nextClicks; });
  Press(kCentre + Vec2{230, 0});
  Release(kCentre + Vec2{230, 0});
  EXPECT_EQ(nextClicks, 1);
}

TEST_F(ScrollTest, ContentStaysWithinTheList) {
  content->transform().SetLocalPosition({-1590, 0, 0});
  scroll->velocity = {-3000, 0};
  scroll->Advance(0.1f);
  EXPECT_FLOAT_EQ(ContentX(), -1600);
  EXPECT_EQ(scroll->velocity.x, 0);

  // Dragging past the start holds at the start.
  content->transform().SetLocalPosition({0, 0, 0});
  Press(kCentre);
  MoveTo(kCentre + Vec2{20, 0});
  MoveTo(kCentre + Vec2{200, 0});
  EXPECT_FLOAT_EQ(ContentX(), 0);
  Release(kCentre + Vec2{200, 0});
}

}  // namespace
