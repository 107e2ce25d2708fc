// The world pose and activity an object keeps between changes: whatever moves, turns, scales,
// switches off or re-hangs an object above it, what it answers next is what a walk up its
// parents gives at that moment.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct Family {
  GameObject& root;
  GameObject& mid;
  GameObject& leaf;
  GameObject& other;
};

struct Step {
  const char* name;
  std::function<void(Family&)> change;
  Vec3 leafPosition;
  float leafRotation;
  Vec3 leafScale;
  bool leafActive;
};

// One family changed step after step, the leaf read after each: each step finds the leaf's
// kept answers from the step before, and the middle one's kept or not, as a scene would.
TEST(KeptPose, FollowsEveryChangeAboveTheObject) {
  testing_support::TestWorld tw;
  GameObject& root = tw.MakeObject("Root");
  GameObject& mid = tw.MakeObject("Mid", &root);
  GameObject& leaf = tw.MakeObject("Leaf", &mid);
  GameObject& other = tw.MakeObject("Other");
  other.transform().SetLocalPosition({0, -5, 0});
  other.transform().SetLocalScale({3, 3, 1});
  mid.transform().SetLocalPosition({1, 0, 0});
  leaf.transform().SetLocalPosition({1, 0, 0});
  Family f{root, mid, leaf, other};

  const Step steps[] = {
      {"as built", [](Family&) {}, {2, 0, 0}, 0, {1, 1, 1}, true},
      {"grandparent moved", [](Family& x) { x.root.transform().SetLocalPosition({10, 0, 0}); },
       {12, 0, 0}, 0, {1, 1, 1}, true},
      {"grandparent turned", [](Family& x) { x.root.transform().SetLocalRotationZ(90); },
       {10, 2, 0}, 90, {1, 1, 1}, true},
      {"grandparent scaled", [](Family& x) { x.root.transform().SetLocalScale({2, 2, 1}); },
       {10, 4, 0}, 90, {2, 2, 1}, true},
      {"parent read, then the grandparent moved",
       [](Family& x) {
         (void)x.mid.transform().position();
         x.root.transform().SetLocalPosition({0, 0, 0});
       },
       {0, 4, 0}, 90, {2, 2, 1}, true},
      {"parent moved through the world setter",
       [](Family& x) { x.mid.transform().SetPosition({0, 0, 0}); }, {0, 2, 0}, 90, {2, 2, 1},
       true},
      {"parent turned back through the world setter",
       [](Family& x) { x.mid.transform().SetRotationZ(0); }, {2, 0, 0}, 0, {2, 2, 1}, true},
      {"parent hung under another, keeping its local pose",
       [](Family& x) { x.mid.transform().SetParent(&x.other.transform(), false); },
       {0, -8, 0}, -90, {3, 3, 1}, true},
      {"parent moved to the root, keeping its world pose",
       [](Family& x) { x.mid.transform().SetParent(nullptr); }, {0, -8, 0}, -90, {3, 3, 1},
       true},
      {"grandparent-to-be switched off, then the parent hung under it",
       [](Family& x) {
         x.root.SetActive(false);
         x.mid.transform().SetParent(&x.root.transform());
       },
       {0, -8, 0}, -90, {3, 3, 1}, false},
      {"grandparent switched on", [](Family& x) { x.root.SetActive(true); }, {0, -8, 0}, -90,
       {3, 3, 1}, true},
      {"parent off, grandparent off and on again",
       [](Family& x) {
         x.mid.SetActive(false);
         x.root.SetActive(false);
         x.root.SetActive(true);
       },
       {0, -8, 0}, -90, {3, 3, 1}, false},
      {"leaf hung under an active object",
       [](Family& x) { x.leaf.transform().SetParent(&x.other.transform(), false); },
       {3, -5, 0}, 0, {3, 3, 1}, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change(f);
    const engine::Transform& t = leaf.transform();
    ExpectNear(t.position(), s.leafPosition, "position");
    EXPECT_NEAR(t.rotationZ(), s.leafRotation, 1e-4f);
    ExpectNear(t.lossyScale(), s.leafScale, "scale");
    EXPECT_EQ(leaf.activeInHierarchy(), s.leafActive);
    // What is kept is what a walk up the chain gives now, to the last bit.
    const engine::Transform* parent = t.parent();
    const Vec3 walked = parent ? parent->TransformPoint(t.localPosition()) : t.localPosition();
    EXPECT_EQ(t.position().x, walked.x);
    EXPECT_EQ(t.position().y, walked.y);
    // And the axes drawing reads, of the leaf and of the middle one.
    const engine::Transform* const both[] = {&t, &mid.transform()};
    for (const engine::Transform* at : both) {
      const engine::Transform::WorldAxes& axes = at->worldAxes();
      const Vec3 points[] = {at->TransformPoint({0, 0, 0}), at->TransformPoint({1, 0, 0}),
                             at->TransformPoint({0, 1, 0})};
      const Vec3 kept[] = {axes.origin, axes.x, axes.y};
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kept[i].x, points[i].x) << at->gameObject().name << " axis " << i;
        EXPECT_EQ(kept[i].y, points[i].y) << at->gameObject().name << " axis " << i;
      }
    }
  }
}

// An area whose grandparent is moved, turned or switched off between steps is found where
// the grandparent took it, and not at all while it is off.
TEST(KeptPose, PhysicsSeesAreasWhereTheirParentsTookThem) {
  testing_support::TestWorld tw;
  GameObject& root = tw.MakeObject("Root");
  GameObject& mid = tw.MakeObject("Mid", &root);
  GameObject& area = tw.MakeObject("Area", &mid);
  area.transform().SetLocalPosition({2, 0, 0});
  area.AddComponent<engine::BoxCollider2D>().size = {1, 1};
  struct Case {
    const char* name;
    std::function<void()> change;
    engine::Vec2 at;  // where the area now is
    bool there;
  } cases[] = {
      {"as built", [] {}, {2, 0}, true},
      {"grandparent moved", [&] { root.transform().SetLocalPosition({0, 10, 0}); }, {2, 10},
       true},
      {"grandparent turned", [&] { root.transform().SetLocalRotationZ(180); }, {-2, 10}, true},
      {"parent scaled", [&] { mid.transform().SetLocalScale({2, 2, 1}); }, {-4, 10}, true},
      {"grandparent switched off", [&] { root.SetActive(false); }, {-4, 10}, false},
      {"grandparent switched on", [&] { root.SetActive(true); }, {-4, 10}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Vec2 before = area.transform().position().xy();
    c.change();
    tw.Tick();
    const auto here = tw.world().physics().OverlapPointAll(c.at);
    EXPECT_EQ(here.size(), c.there ? 1u : 0u);
    if (c.at.x != before.x || c.at.y != before.y) {
      EXPECT_TRUE(tw.world().physics().OverlapPointAll(before).empty()) << "still at its old place";
    }
  }
}

// Destroyed mid-frame with their grandparent, an area and a canvas's button are at once no
// longer found by the frame's later walks, though their kept pose and activity still stand.
class Doomsayer : public engine::Behaviour {
  GAME_COMPONENT(Doomsayer)
 public:
  GameObject* doomed = nullptr;
  void Update() override {
    if (doomed != nullptr) world().Destroy(*doomed);
    doomed = nullptr;
  }
};

class Prober : public engine::Behaviour {
  GAME_COMPONENT(Prober)
 public:
  size_t areas = 0;
  bool buttonHit = false;
  void LateUpdate() override {
    areas = world().physics().OverlapPointAll({0, 0}).size();
    buttonHit = world().pointer().UiHit({960, 540}).Get() != nullptr;
  }
};

TEST(KeptPose, ObjectsDestroyedWithTheirGrandparentAreGoneForTheRestOfTheFrame) {
  testing_support::TestWorld tw;
  GameObject& first = tw.MakeObject("First");
  auto& doom = first.AddComponent<Doomsayer>();
  auto& probe = first.AddComponent<Prober>();
  GameObject& root = tw.MakeObject("Root");
  GameObject& mid = tw.MakeObject("Mid", &root);
  mid.AddComponent<engine::Canvas>();
  GameObject& button = tw.MakeObject("Button", &mid);
  button.AddComponent<engine::Image>();
  button.AddComponent<engine::Button>();
  GameObject& area = tw.MakeObject("Area", &mid);
  area.AddComponent<engine::BoxCollider2D>().size = {1, 1};
  tw.Tick();
  ASSERT_EQ(probe.areas, 1u);
  ASSERT_TRUE(probe.buttonHit);
  doom.doomed = &root;
  tw.Tick();
  EXPECT_EQ(probe.areas, 0u);
  EXPECT_FALSE(probe.buttonHit);
  tw.Tick();
  EXPECT_EQ(tw.world().Find("Area"), nullptr);
  EXPECT_EQ(probe.areas, 0u);
  EXPECT_FALSE(probe.buttonHit);
}

}  // namespace
