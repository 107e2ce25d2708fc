// The world: finding objects, the transform hierarchy, handles and message delivery.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/store/key_value_store.h"
#include "platform/testing/test_world.h"
#include "support/log_lines.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Has no behaviour of its own; it gives the tests a component type to look up, disable and hold
// handles to.
class Marker : public engine::Behaviour {
  GAME_COMPONENT(Marker)
};

class Mailbox : public engine::Behaviour {
  GAME_COMPONENT(Mailbox)
 public:
  std::vector<std::string> got;
  int lateUpdates = 0;
  // Stays -1 until mail arrives, then holds how many LateUpdate calls had run by the first
  // message, which shows where in the frame delivery happens.
  int lateUpdatesAtFirstMail = -1;
  void LateUpdate() override { ++lateUpdates; }
  void Receive(std::string text) {
    // The emptiness check has to come before push_back, or the first message would never be
    // recognised and the count would stay -1.
    if (got.empty()) lateUpdatesAtFirstMail = lateUpdates;
    got.push_back(std::move(text));
  }
  // Makes Receive reachable by its name as text. A name not declared here, such as "Nope" in the
  // tests below, makes SendMessage return false.
  void VisitMethods(engine::MethodVisitor& m) override { GAME_METHOD(m, Receive); }
};

// Compares with a tolerance because turning by 90 degrees in float arithmetic leaves tiny
// remainders where the exact answer is 0.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(WorldFind, SeesActiveObjectsOnlyAndSkipsHiddenSubtrees) {
  testing_support::TestWorld tw;
  GameObject& hidden = tw.MakeObject("Shelf");
  hidden.SetActive(false);
  GameObject& underHidden = tw.MakeObject("Comb", &hidden);
  underHidden.AddComponent<Marker>();
  EXPECT_EQ(tw.world().Find("Shelf"), nullptr);
  EXPECT_EQ(tw.world().Find("Comb"), nullptr) << "active itself, but under an inactive parent";
  EXPECT_EQ(tw.world().FindByPath("Shelf/Comb"), &underHidden) << "paths reach inactive objects";
  EXPECT_EQ(tw.world().FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(tw.world().FindObjectOfType<Marker>(/*includeInactive=*/true),
            underHidden.GetComponent<Marker>());

  // Shares its name with the hidden object, so Find("Comb") has to pass over the hidden one to
  // reach this one.
  GameObject& shown = tw.MakeObject("Comb");
  shown.tag = "Tool";
  shown.AddComponent<Marker>();
  EXPECT_EQ(tw.world().Find("Comb"), &shown);
  EXPECT_EQ(tw.world().FindGameObjectsWithTag("Tool"), std::vector<GameObject*>{&shown});
  EXPECT_EQ(tw.world().FindObjectsOfType<Marker>().size(), 1u);
  // Two Markers exist: the one under the inactive Shelf counts only when inactive objects are
  // asked for.
  EXPECT_EQ(tw.world().FindObjectsOfType<Marker>(true).size(), 2u);
}

// The parent's and the child's local values go in; the last three fields are the child's expected
// world values. In "scale then turn then move" the child's (1, 0, 0) is scaled by 2 to (2, 0, 0),
// turned 90 degrees to (0, 2, 0), then moved by 5 to (5, 2, 0). The scales multiply per axis: 2 *
// 0.5 = 1 and 2 * 1 = 2.
struct HierarchyCase {
  const char* name;
  Vec3 parentPos;
  float parentRot;
  Vec3 parentScale;
  Vec3 childLocal;
  float childRot;
  Vec3 childScale;
  Vec3 worldPos;
  float worldRot;
  Vec3 worldScale;
};

TEST(WorldTransform, WorldValuesFollowTheParentChain) {
  const HierarchyCase cases[] = {
      {"plain offset", {1, 2, 0}, 0, {1, 1, 1}, {3, 4, 0}, 0, {1, 1, 1}, {4, 6, 0}, 0, {1, 1, 1}},
      {"parent scale", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, 0, {1, 1, 1}, {2, 3, 0}, 0, {2, 3, 1}},
      {"parent turn",
       {0, 0, 0},
       90,
       {1, 1, 1},
       {1, 0, 0},
       10,
       {1, 1, 1},
       {0, 1, 0},
       100,
       {1, 1, 1}},
      {"scale then turn then move",
       {5, 0, 0},
       90,
       {2, 2, 1},
       {1, 0, 0},
       0,
       {0.5f, 1, 1},
       {5, 2, 0},
       90,
       {1, 2, 1}},
      {"mirrored parent",
       {0, 0, 0},
       0,
       {-1, 1, 1},
       {2, 1, 0},
       0,
       {1, 1, 1},
       {-2, 1, 0},
       0,
       {-1, 1, 1}},
      {"depth passes through",
       {0, 0, -1},
       0,
       {1, 1, 2},
       {0, 0, 1},
       0,
       {1, 1, 1},
       {0, 0, 1},
       0,
       {1, 1, 2}},
  };
  // One world serves all the cases, which is why each pass of the loop destroys its own pair of
  // objects at the end.
  testing_support::TestWorld tw;
  for (const auto& c : cases) {
    GameObject& parent = tw.MakeObject("Parent");
    GameObject& child = tw.MakeObject("Child", &parent);
    parent.transform().SetLocalPosition(c.parentPos);
    parent.transform().SetLocalRotationZ(c.parentRot);
    parent.transform().SetLocalScale(c.parentScale);
    child.transform().SetLocalPosition(c.childLocal);
    child.transform().SetLocalRotationZ(c.childRot);
    child.transform().SetLocalScale(c.childScale);
    // Names the case in a failure message, since the checks below are the same lines for each row.
    SCOPED_TRACE(c.name);
    ExpectNear(child.transform().position(), c.worldPos, "position");
    EXPECT_NEAR(child.transform().rotationZ(), c.worldRot, 1e-4f);
    ExpectNear(child.transform().lossyScale(), c.worldScale, "scale");

    // The world setters land exactly where asked, whatever the parents do.
    child.transform().SetPosition({7, -3, 0.5f});
    child.transform().SetRotationZ(-45);
    ExpectNear(child.transform().position(), {7, -3, 0.5f}, "SetPosition");
    EXPECT_NEAR(child.transform().rotationZ(), -45, 1e-4f);
    ExpectNear(
        parent.transform().InverseTransformPoint(parent.transform().TransformPoint({1, 2, 3})),
        {1, 2, 3}, "inverse round trip");

    // Re-parenting to the root keeps the world pose by default.
    const Vec3 before = child.transform().position();
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().position(), before, "SetParent keeps position");
    EXPECT_NEAR(child.transform().rotationZ(), -45, 1e-4f);
    // The child is a root object by now, so destroying the parent does not take it along and it
    // needs its own call.
    tw.world().Destroy(parent);
    tw.world().Destroy(child);
    tw.Tick();
  }
}

TEST(WorldTransform, ReparentingUnderAnInactiveParentDisablesAndRefusesCycles) {
  testing_support::TestWorld tw;
  GameObject& box = tw.MakeObject("Box");
  GameObject& lid = tw.MakeObject("Lid", &box);
  lid.AddComponent<Marker>();
  GameObject& closet = tw.MakeObject("Closet");
  closet.SetActive(false);
  // Lid sits two levels below Closet after this move, so the inactive state has to travel through
  // Box to reach it and its Marker.
  box.transform().SetParent(&closet.transform());
  EXPECT_FALSE(lid.activeInHierarchy());
  EXPECT_FALSE(lid.GetComponent<Marker>()->isActiveAndEnabled());
  EXPECT_EQ(tw.world().FindByPath("Closet/Box/Lid"), &lid);

  // Closet already contains Box, which contains Lid, so this would close a loop. The call is
  // refused with a log line and Closet stays at the root.
  closet.transform().SetParent(&lid.transform());
  EXPECT_TRUE(tw.Log().Contains("own subtree"));
  EXPECT_EQ(closet.transform().parent(), nullptr);
}

TEST(WorldHandles, GoNullWhenTheObjectIsGoneAndStayNullWhenItsSlotIsReused) {
  testing_support::TestWorld tw;
  GameObject& a = tw.MakeObject("A");
  auto& marker = a.AddComponent<Marker>();
  engine::ObjectRef ref = a;
  engine::Ref<Marker> markerRef = marker;
  // Read before the object is destroyed, because the reference a must not be used after that.
  const uint32_t slot = a.slotIndex();
  tw.world().Destroy(a);
  tw.Tick();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(markerRef);
  GameObject& b = tw.MakeObject("B");
  b.AddComponent<Marker>();
  // Stops the test here if another slot was used, since the checks below would then prove nothing
  // about reuse.
  ASSERT_EQ(b.slotIndex(), slot) << "the freed slot is reused";
  EXPECT_FALSE(ref) << "a new object in the old slot does not revive the old handle";
  EXPECT_FALSE(markerRef);
}

TEST(WorldMessages, SendMessageCallsTheDeclaredMethodNow) {
  testing_support::TestWorld tw;
  auto& box = tw.MakeObject("NativeBridge").AddComponent<Mailbox>();
  // No Tick lies between this call and the check of got, so the message must be delivered before
  // SendMessage returns.
  EXPECT_TRUE(tw.world().SendMessage("NativeBridge", "Receive", "reward:1"));
  EXPECT_EQ(box.got, std::vector<std::string>{"reward:1"});
  EXPECT_FALSE(tw.world().SendMessage("NativeBridge", "Nope"));
  EXPECT_FALSE(tw.world().SendMessage("Nobody", "Receive"));
  EXPECT_TRUE(tw.Log().Contains("Nobody"));
}

TEST(WorldMessages, NamesFromTheNativeSideAreLoggedEscaped) {
  testing_support::TestWorld tw;
  tw.MakeObject("NativeBridge").AddComponent<Mailbox>();
  // The object name carries a line break followed by what looks like a new log entry. Written raw
  // it would show up as a second line, so the log must hold the two characters \n instead.
  EXPECT_FALSE(tw.world().SendMessage("Nobody\n12:00:00.000 E forged", "Receive"));
  EXPECT_FALSE(tw.world().SendMessage("NativeBridge", "Nope\x1b[2J"));
  EXPECT_TRUE(tw.Log().Contains("'Nobody\\n12:00:00.000 E forged'"));
  EXPECT_TRUE(tw.Log().Contains("'Nope\\x1b[2J'"));
  // An empty optional means that no captured line contains a control byte.
  EXPECT_EQ(test_support::LineWithControlBytes(tw.Log().Texts()), std::nullopt);
}

TEST(WorldMessages, PostedMessagesFromOtherThreadsArriveAfterLateUpdate) {
  testing_support::TestWorld tw;
  auto& box = tw.MakeObject("NativeBridge").AddComponent<Mailbox>();
  // Brings lateUpdates to 1 before anything is posted, so that the value 2 expected below can only
  // come from the next frame.
  tw.Tick();
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t)
    senders.emplace_back([&tw, t] {
      for (int i = 0; i < 50; ++i)
        tw.world().PostMessage("NativeBridge", "Receive", std::to_string(t));
    });
  // All senders have to finish before the next Tick, so that the whole batch is queued and the
  // count is exact.
  for (auto& s : senders) s.join();
  EXPECT_TRUE(box.got.empty()) << "nothing is delivered off the main thread";
  tw.Tick();
  // 4 threads times 50 messages.
  EXPECT_EQ(box.got.size(), 200u);
  // A value of 1 would mean that the mail arrived in the second frame ahead of its LateUpdate.
  EXPECT_EQ(box.lateUpdatesAtFirstMail, 2) << "delivered after the frame's LateUpdate";
}

TEST(WorldCurrent, IsTheLatestLivingWorld) {
  testing_support::TestWorld outer;
  EXPECT_EQ(&engine::World::Current(), &outer.world());
  {
    testing_support::TestWorld inner;
    // The newer world takes over while it lives; once its scope ends, Current must fall back to
    // the outer one and not stay on a destroyed world.
    EXPECT_EQ(&engine::World::Current(), &inner.world());
  }
  EXPECT_EQ(&engine::World::Current(), &outer.world());
}

TEST(WorldPrefs, AreTheStoreTheHarnessSet) {
  testing_support::TestWorld tw;
  tw.world().prefs().SetInt("coins", 12);
  // Written through the world and read through the harness, so the test passes only if both reach
  // the same store.
  EXPECT_EQ(tw.Prefs().GetInt("coins"), 12);
}

}  // namespace
