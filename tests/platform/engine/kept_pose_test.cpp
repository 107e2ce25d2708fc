// The world pose and activity an object keeps between changes: whatever moves, turns, scales,
// switches off or re-hangs an object above it, what it answers next is what a walk up its
// parents gives at that moment.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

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

// What a field covering the whole scene is touching, from its own enter and exit calls.
class Toucher : public engine::Behaviour {
  GAME_COMPONENT(Toucher)
 public:
  std::set<const engine::Collider2D*> touching;
  void OnTriggerEnter2D(engine::Collider2D& other) override { touching.insert(&other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { touching.erase(&other); }
};

// The physics reads an area's object again only after news of a change; whatever order the
// changes and other readers come in, the tree and the contacts show every area as it stands:
// after each step of the table, every probe point finds in the tree exactly the areas that
// contain it now, and the field touches exactly the areas that are switched on and have a size.
TEST(KeptPose, PhysicsFindsEveryAreaAsItStandsWhateverChangedIt) {
  testing_support::TestWorld tw;
  engine::World& w = tw.world();
  GameObject& field = tw.MakeObject("Field");
  field.AddComponent<engine::BoxCollider2D>().size = {100, 100};
  auto& toucher = field.AddComponent<Toucher>();
  GameObject& root = tw.MakeObject("Root");
  GameObject& mid = tw.MakeObject("Mid", &root);
  GameObject& a = tw.MakeObject("A", &mid);
  GameObject& shelf = tw.MakeObject("Shelf", &root);
  GameObject& b = tw.MakeObject("B", &shelf);
  GameObject& c = tw.MakeObject("C");
  a.transform().SetLocalPosition({2, 0, 0});
  b.transform().SetLocalPosition({-4, 4, 0});
  c.transform().SetLocalPosition({6, -6, 0});
  auto* boxA = &a.AddComponent<engine::BoxCollider2D>();
  boxA->size = {2, 1};
  auto* circleA = &a.AddComponent<engine::CircleCollider2D>();
  circleA->radius = 0.5f;
  circleA->offset = {0, 2};
  auto* boxB = &b.AddComponent<engine::BoxCollider2D>();
  auto* boxC = &c.AddComponent<engine::BoxCollider2D>();
  std::vector<engine::Collider2D*> areas{boxA, circleA, boxB, boxC};

  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"as built", [] {}},
      {"grandparent moved, its pose read by someone else before the step",
       [&] {
         root.transform().SetLocalPosition({1, 1, 0});
         (void)a.transform().position();
         (void)b.transform().worldAxes();
       }},
      {"box switched off, then its parent turned", [&] {
         boxA->SetEnabled(false);
         mid.transform().SetLocalRotationZ(90);
       }},
      {"box switched back on", [&] { boxA->SetEnabled(true); }},
      {"shelf switched off, then moved", [&] {
         shelf.SetActive(false);
         shelf.transform().SetLocalPosition({-2, 0, 0});
       }},
      {"area under the shelf switched off and the shelf back on", [&] {
         b.SetActive(false);
         shelf.SetActive(true);
       }},
      {"shelf moved while the area under it is off, then the area on", [&] {
         shelf.transform().SetLocalPosition({0, -3, 0});
         b.SetActive(true);
       }},
      {"box shrunk to nothing", [&] { boxC->size = {0, 1}; }},
      {"box grown back, larger", [&] { boxC->size = {3, 3}; }},
      {"circle moved by its offset alone", [&] { circleA->offset = {-2, 0}; }},
      {"circle widened", [&] { circleA->radius = 1.25f; }},
      {"grandparent scaled to nothing across", [&] { root.transform().SetLocalScale({0, 1, 1}); }},
      {"circle shrunk to nothing, though only flattened across",
       [&] { circleA->radius = 0; }},
      {"box and circle resized while flattened", [&] {
         boxA->size = {3, 2};
         circleA->radius = 1;
       }},
      {"grandparent scaled back, twice over", [&] { root.transform().SetLocalScale({2, 2, 1}); }},
      {"area hung under the moved shelf, keeping its world place", [&] {
         c.transform().SetParent(&shelf.transform());
         shelf.transform().SetLocalPosition({3, 0, 0});
       }},
      {"area hung elsewhere, keeping its local place",
       [&] { c.transform().SetParent(&mid.transform(), false); }},
      {"one area of two on an object destroyed, gone from the tree at once", [&] {
         const engine::Vec2 at = boxA->WorldPose().center;
         w.Destroy(*boxA);
         for (const engine::Collider2D* area : w.physics().OverlapPointAll(at))
           EXPECT_NE(area, boxA);
       }},
      {"a new area on a moved object", [&] {
         b.transform().SetLocalPosition({1, 1, 0});
         b.AddComponent<engine::CircleCollider2D>().radius = 1;
       }},
      {"the shelf destroyed with what hangs under it", [&] { w.Destroy(shelf); }},
  };
  for (const Case& step : cases) {
    SCOPED_TRACE(step.name);
    step.change();
    tw.Tick();
    w.physics().Step();
    // Areas destroyed at the frame's end are gone now.
    areas.clear();
    for (const char* path : {"C", "Root/Mid/A", "Root/Mid/C", "Root/Shelf/B", "Root/Shelf/C"})
      if (GameObject* o = w.FindByPath(path); o != nullptr) o->AppendComponents(areas);
    std::set<const engine::Collider2D*> standing;
    for (engine::Collider2D* area : areas)
      if (area->OverlapPoint(area->WorldPose().center)) standing.insert(area);
    EXPECT_EQ(toucher.touching, standing);
    for (float x = -12.25f; x < 12; x += 0.5f)
      for (float y = -12.25f; y < 12; y += 0.5f) {
        std::set<const engine::Collider2D*> found, there;
        for (engine::Collider2D* area : w.physics().OverlapPointAll({x, y}))
          if (area != field.GetComponent<engine::BoxCollider2D>()) found.insert(area);
        for (engine::Collider2D* area : areas)
          if (area->OverlapPoint({x, y})) there.insert(area);
        ASSERT_EQ(found, there) << "at (" << x << ", " << y << ")";
      }
  }
}

}  // namespace
