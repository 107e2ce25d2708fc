// Trigger areas: start, continued and end of touch on both objects, what touches nothing,
// rotation, and callbacks that change the scene while contacts are being delivered.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

/// Writes "<object> enter|stay|exit <other>" for every contact it hears.
class ContactLog : public engine::Behaviour {
  GAME_COMPONENT(ContactLog)
 public:
  explicit ContactLog(std::vector<std::string>* out) : out_(out) {}
  // Optional hook that runs after the line is written, so the log shows the contact even when the
  // hook destroys one of the two objects.
  std::function<void(const char* kind, Collider2D& other)> onContact;
  void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }

 private:
  void Note(const char* kind, Collider2D& other) {
    out_->push_back(gameObject().name + " " + kind + " " + other.gameObject().name);
    if (onContact) onContact(kind, other);
  }
  std::vector<std::string>* out_;
};

// Fixture with one world and one log shared by the objects that Box and Circle make, so a single
// list shows who heard what and in which order. Tests that loop over a table of cases build a
// fresh world for each, so contacts cannot leak from one case into the next.
class TriggerTest : public ::testing::Test {
 protected:
  engine::World world{std::make_unique<engine::SimulatedClock>()};
  std::vector<std::string> log;

  GameObject& Box(const std::string& name, Vec3 at, Vec2 size = {1, 1}) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetLocalPosition(at);
    o.AddComponent<BoxCollider2D>().size = size;
    o.AddComponent<ContactLog>(&log);
    return o;
  }
  GameObject& Circle(const std::string& name, Vec3 at, float radius) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetLocalPosition(at);
    o.AddComponent<CircleCollider2D>().radius = radius;
    o.AddComponent<ContactLog>(&log);
    return o;
  }
  // Runs one physics step directly, outside the frame loop, and returns a copy of just that step's
  // events, because the log is emptied first. Objects passed to Destroy stay pending until the
  // test calls FlushDestroys.
  std::vector<std::string> Step() {
    log.clear();
    world.physics().Step();
    return log;
  }
};

using Lines = std::vector<std::string>;

TEST_F(TriggerTest, StartContinuesEachStepThenEndsOnBothObjects) {
  Box("a", {0, 0, 0});
  // The circle's left edge is at 0.8 - 0.5 = 0.3, inside the box, whose right edge is at 0.5. At x
  // = 3 that edge is at 2.5 and the two are apart.
  GameObject& b = Circle("b", {0.8f, 0, 0}, 0.5f);

  EXPECT_EQ(Step(), (Lines{"a enter b", "b enter a"}));
  EXPECT_EQ(Step(), (Lines{"a stay b", "b stay a"}));
  EXPECT_EQ(Step(), (Lines{"a stay b", "b stay a"}));
  EXPECT_EQ(world.physics().ContactCount(), 1);

  b.transform().SetLocalPosition({3, 0, 0});
  EXPECT_EQ(Step(), (Lines{"a exit b", "b exit a"}));
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(world.physics().ContactCount(), 0);

  b.transform().SetLocalPosition({0.8f, 0, 0});
  EXPECT_EQ(Step(), (Lines{"a enter b", "b enter a"}));
}

TEST_F(TriggerTest, EveryActiveBehaviourOnTheObjectHearsIt) {
  GameObject& a = Box("a", {0, 0, 0});
  // Object a ends up with three logs: the fixture's, a second enabled one and a disabled one.
  // Separate lists show which of them was called.
  std::vector<std::string> second, off;
  a.AddComponent<ContactLog>(&second);
  a.AddComponent<ContactLog>(&off).SetEnabled(false);
  Box("b", {0.5f, 0.5f, 0});

  Step();
  EXPECT_EQ(second, Lines{"a enter b"});
  EXPECT_TRUE(off.empty());
}

TEST_F(TriggerTest, StandingStillKeepsTouchingWithoutRetest) {
  // Two areas that never move, in a crowd of others: the pair must still report "stay"
  // every step after a third area moved through.
  Box("a", {0, 0, 0});
  Box("b", {0.5f, 0, 0});
  GameObject& c = Box("c", {10, 0, 0});
  // The first step uses up the enter events, so the loop expects only stay. Area c starts with its
  // left edge at x = 9.5, far from the pair, which ends at x = 1.
  Step();
  for (int i = 0; i < 3; ++i) {
    c.transform().SetLocalPosition({10.0f + static_cast<float>(i), 0, 0});
    EXPECT_EQ(Step(), (Lines{"a stay b", "b stay a"}));
  }
}

struct Untouchable {
  const char* what;
  // Applied to the box's object after both areas are set up around the origin, so the change it
  // makes is the sole reason for no contact.
  std::function<void(GameObject&)> spoil;
};

TEST_F(TriggerTest, AreasThatTouchNothing) {
  const Untouchable cases[] = {
      {"zero scale",
       [](GameObject& o) {
         o.transform().SetLocalScale({0, 0, 1});
       }},
      {"zero scale on one axis",
       [](GameObject& o) {
         o.transform().SetLocalScale({1, 0, 1});
       }},
      {"zero size box",
       [](GameObject& o) {
         o.GetComponent<BoxCollider2D>()->size = {0, 1};
       }},
      {"disabled area", [](GameObject& o) { o.GetComponent<BoxCollider2D>()->SetEnabled(false); }},
      {"inactive object", [](GameObject& o) { o.SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World w{std::make_unique<engine::SimulatedClock>()};
    std::vector<std::string> heard;
    GameObject& a = w.CreateObject("a");
    a.AddComponent<BoxCollider2D>();
    a.AddComponent<ContactLog>(&heard);
    GameObject& b = w.CreateObject("b");
    b.AddComponent<CircleCollider2D>().radius = 1.0f;
    b.AddComponent<ContactLog>(&heard);
    c.spoil(a);
    w.physics().Step();
    w.physics().Step();
    EXPECT_EQ(heard, Lines{});
    EXPECT_FALSE(a.GetComponent<BoxCollider2D>()->OverlapPoint({0, 0}));
  }
  // A circle scaled to nothing, too.
  GameObject& dot = Circle("dot", {0, 0, 0}, 1.0f);
  dot.transform().SetLocalScale({0, 0, 0});
  Box("box", {0, 0, 0});
  EXPECT_EQ(Step(), Lines{});
}

// One bar setup against a ball of radius 0.05 at (0.6, 0.6), about 0.85 from the origin. A bar 2
// long reaches 1 from its centre, so at 45 degrees it covers the ball; scaled by 0.5 it reaches
// only 0.5. The offset box, when turned, lands at 0.85 * cos 45 = 0.6 on both axes. A turn of 225
// degrees works like 45, because the bar is symmetric about its centre.
struct Turned {
  float rotation;
  float parentRotation;
  Vec3 scale;
  Vec2 offset;
  Vec2 size;
  bool touches;
};

TEST_F(TriggerTest, BoxesTurnWithTheirObject) {
  // A thin bar along x reaches (0.6, 0.6) only when it is turned by 45 degrees, by itself or
  // by its parent; a small box offset along x lands there only when the offset turns too.
  const Turned cases[] = {
      {0, 0, {1, 1, 1}, {0, 0}, {2, 0.2f}, false},
      {45, 0, {1, 1, 1}, {0, 0}, {2, 0.2f}, true},
      {-45, 0, {1, 1, 1}, {0, 0}, {2, 0.2f}, false},
      {225, 0, {1, 1, 1}, {0, 0}, {2, 0.2f}, true},
      {0, 45, {1, 1, 1}, {0, 0}, {2, 0.2f}, true},
      {45, 0, {0.5f, 1, 1}, {0, 0}, {2, 0.2f}, false},  // shortened by its scale
      {45, 0, {1, 1, 1}, {0.85f, 0}, {0.2f, 0.2f}, true},
      {0, 0, {1, 1, 1}, {0.85f, 0}, {0.2f, 0.2f}, false},
  };
  for (const Turned& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " parent " << c.parentRotation
                                    << " scale.x " << c.scale.x << " offset.x " << c.offset.x);
    engine::World w{std::make_unique<engine::SimulatedClock>()};
    std::vector<std::string> heard;
    GameObject& parent = w.CreateObject("parent");
    parent.transform().SetLocalRotationZ(c.parentRotation);
    GameObject& bar = w.CreateObject("bar", &parent);
    bar.transform().SetLocalRotationZ(c.rotation);
    bar.transform().SetLocalScale(c.scale);
    auto& box = bar.AddComponent<BoxCollider2D>();
    box.size = c.size;
    box.offset = c.offset;
    bar.AddComponent<ContactLog>(&heard);
    GameObject& ball = w.CreateObject("ball");
    ball.transform().SetLocalPosition({0.6f, 0.6f, 0});
    ball.AddComponent<CircleCollider2D>().radius = 0.05f;

    w.physics().Step();
    // Only the bar carries a log, so the list is non-empty exactly when the bar touched the ball.
    EXPECT_EQ(!heard.empty(), c.touches);
    EXPECT_EQ(box.OverlapPoint({0.6f, 0.6f}), c.touches);
    // The ball lies under this point too, so the list is searched for the box instead of being
    // tested for emptiness.
    const auto under = w.physics().OverlapPointAll({0.6f, 0.6f});
    EXPECT_EQ(std::find(under.begin(), under.end(), &box) != under.end(), c.touches);
  }
}

TEST_F(TriggerTest, SwitchingAnAreaOffEndsItsContacts) {
  GameObject& a = Box("a", {0, 0, 0});
  GameObject& b = Box("b", {0.5f, 0, 0});
  Step();

  a.GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Step(), (Lines{"a exit b", "b exit a"}));
  a.GetComponent<BoxCollider2D>()->SetEnabled(true);
  EXPECT_EQ(Step(), (Lines{"a enter b", "b enter a"}));

  // An inactive object's behaviours are off, so only the other side hears the end.
  b.SetActive(false);
  EXPECT_EQ(Step(), (Lines{"a exit b"}));

  // A removed area ends its contacts on both sides that are still there.
  b.SetActive(true);
  Step();
  world.Destroy(*a.GetComponent<BoxCollider2D>());
  world.FlushDestroys();
  // Step() would clear the log, and the exit may already have been written during the flush. The
  // log also holds the enter lines of the step before, so the test searches it instead of
  // comparing it whole.
  world.physics().Step();
  EXPECT_EQ(world.physics().ContactCount(), 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "b exit a"), log.end());
}

TEST_F(TriggerTest, CallbacksMayDestroyMoveAndAddAreas) {
  GameObject& a = Box("a", {0, 0, 0});
  GameObject& b = Box("b", {0.5f, 0, 0});
  GameObject& c = Box("c", {-0.6f, 0, 0});  // clear of b
  // On touching b, a destroys b, pushes c away and makes a new area on top of itself.
  a.GetComponent<ContactLog>()->onContact = [&](const char* kind, Collider2D& other) {
    // Both checks matter: the exit from b and the enter of d reach this hook in the next step, and
    // acting on them would make further areas.
    if (std::string(kind) != "enter" || other.gameObject().name != "b") return;
    // Destroy silences b at once, but b stays until FlushDestroys, so the next step can still name
    // it in a's exit line.
    world.Destroy(b);
    c.transform().SetLocalPosition({-5, 0, 0});
    Box("d", {0, 0, 0});
  };

  // b is destroyed before it hears anything; c still hears this step's start (events were
  // gathered before the callbacks ran).
  EXPECT_EQ(Step(), (Lines{"a enter b", "a enter c", "c enter a"}));
  // Next step: the survivor hears b leave, c has moved away, d arrived.
  EXPECT_EQ(Step(), (Lines{"a exit b", "a exit c", "c exit a", "a enter d", "d enter a"}));
  world.FlushDestroys();
  EXPECT_EQ(Step(), (Lines{"a stay d", "d stay a"}));
  EXPECT_EQ(world.physics().ContactCount(), 1);
}

TEST_F(TriggerTest, DestroyedObjectTellsOnlyTheSurvivor) {
  Box("a", {0, 0, 0});
  GameObject& b = Box("b", {0.5f, 0, 0});
  Step();
  // Drops the enter lines, so what the log holds after the flush was delivered by the flush
  // itself.
  log.clear();
  world.Destroy(b);
  world.FlushDestroys();  // the end of the frame, before any other step
  EXPECT_EQ(log, Lines{"a exit b"});
  EXPECT_EQ(Step(), Lines{});
}

// Frame lengths in seconds and the number of physics steps they should cause. The counts fit a
// fixed step of 0.02 s with the rest carried over: one frame of 0.05 s gives 2, two of 0.01 s add
// up to 1, and six of 1/60 s give 5.
struct Frames {
  float timeScale;
  std::vector<float> frames;
  int steps;
};

TEST_F(TriggerTest, FixedStepsFollowGameTime) {
  const Frames cases[] = {
      {1, {0.05f}, 2},
      {1, {0.01f, 0.01f}, 1},
      {1, {1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, 2},
      {1, {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, 5},
      {0, {0, 0, 0}, 0},
  };
  for (const Frames& c : cases) {
    SCOPED_TRACE(testing::Message() << "frames " << c.frames.size() << " scale " << c.timeScale);
    engine::World w{std::make_unique<engine::SimulatedClock>()};
    std::vector<std::string> heard;
    GameObject& a = w.CreateObject("a");
    a.AddComponent<BoxCollider2D>();
    a.AddComponent<ContactLog>(&heard);
    w.CreateObject("b").AddComponent<BoxCollider2D>();
    for (float dt : c.frames) w.physics().Simulate(dt * c.timeScale);
    // The pair overlaps throughout and only a has a log, so each step adds exactly one line: an
    // enter first, then stays.
    EXPECT_EQ(static_cast<int>(heard.size()), c.steps);
  }
}

TEST_F(TriggerTest, TimeScaleZeroRunsNoStepsInTheFrameLoop) {
  Box("a", {0, 0, 0});
  Box("b", {0.5f, 0, 0});
  world.time().SetTimeScale(0);
  // Even the first enter has to wait for game time to move, although the areas overlap from the
  // start.
  world.Run(30);
  EXPECT_EQ(log, Lines{});
  world.time().SetTimeScale(1);
  world.Run(3);  // 0.05 s of game time: two steps
  EXPECT_EQ(log, (Lines{"a enter b", "b enter a", "a stay b", "b stay a"}));
}

// Two overlapping areas and the name of the one expected on top. The cases fix the precedence:
// sorting order first, then the smaller z, then the later place in the hierarchy, which also puts
// a child over its parent.
struct Stack {
  const char* what;
  int orderA, orderB;
  float zA, zB;
  bool bChildOfA;
  const char* top;
};

TEST_F(TriggerTest, AreasUnderAPointComeTopmostFirst) {
  const Stack cases[] = {
      {"higher sorting order", 5, 1, 0, 0, false, "a"},
      {"nearer the camera", 0, 0, -1, 0, false, "a"},
      {"later in the hierarchy", 0, 0, 0, 0, false, "b"},
      {"child drawn over its parent", 0, 0, 0, 0, true, "b"},
      {"sorting order beats depth", 0, 2, -3, 0, false, "b"},
  };
  for (const Stack& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World w{std::make_unique<engine::SimulatedClock>()};
    GameObject& a = w.CreateObject("a");
    a.transform().SetLocalPosition({0, 0, c.zA});
    a.AddComponent<engine::SpriteRenderer>().sortingOrder = c.orderA;
    a.AddComponent<BoxCollider2D>();
    GameObject& b = w.CreateObject("b", c.bChildOfA ? &a : nullptr);
    b.transform().SetPosition({0, 0, c.zB});
    b.AddComponent<engine::SpriteRenderer>().sortingOrder = c.orderB;
    b.AddComponent<CircleCollider2D>();
    const auto under = w.physics().OverlapPointAll({0.1f, 0.1f});
    // Ends the test here when an area is missing, since front() on an empty list is undefined.
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under.front()->gameObject().name, c.top);
  }
}

}  // namespace
