// Scene files: every kind of field and reference, the errors a bad file can hold, copying with
// remapped references and writing an object back out.
#include "platform/engine/scene_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "support/log_lines.h"
#include "support/temp_dir.h"

namespace {

using engine::AudioClipRef;
using engine::Button;
using engine::Color;
using engine::FieldVisitor;
using engine::GameObject;
using engine::ObjectRef;
using engine::Ref;
using engine::SceneDocument;
using engine::SpriteRef;
using engine::Vec2;
using engine::Vec3;
using ::testing::HasSubstr;

enum class Mood { Calm, Happy, Sleepy };
GAME_ENUM_NAMES(Mood, Calm, Happy, Sleepy)

struct Step {
  std::string label;
  int count = 0;
  ObjectRef where;
  void VisitFields(FieldVisitor& v) {
    GAME_FIELD(v, label);
    GAME_FIELD(v, count);
    GAME_FIELD(v, where);
  }
};

// Declares a field of every kind and records its hooks, so a test sees what ran and when.
class Probe final : public engine::Behaviour {
  GAME_COMPONENT(Probe)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  double weight = 0;
  std::string label;
  Vec2 size{};
  Vec3 offset{};
  Color tint = Color::white();
  Mood mood = Mood::Calm;
  ObjectRef target;
  Ref<Probe> partner;
  Ref<Button> button;
  SpriteRef picture;
  AudioClipRef sound;
  std::vector<ObjectRef> targets;
  std::vector<Ref<Button>> buttons;
  std::vector<int> numbers;
  std::vector<Step> steps;

  bool targetSetAtAwake = false;
  // Shared by the probes of any world, because the engine creates them and a test cannot hand each
  // one its list. The fixture points it at trace_ and sets it back to null; with null, Record does
  // nothing.
  static inline std::vector<std::string>* trace = nullptr;

  // Passes the fields to the visitor under their own names. A member added to Probe needs a line
  // here before a scene file can set it, since a key that is not visited counts as an unknown
  // field. targetSetAtAwake and trace are test state and stay out.
  void VisitFields(FieldVisitor& v) override {
    GAME_FIELD(v, flag);
    GAME_FIELD(v, count);
    GAME_FIELD(v, speed);
    GAME_FIELD(v, weight);
    GAME_FIELD(v, label);
    GAME_FIELD(v, size);
    GAME_FIELD(v, offset);
    GAME_FIELD(v, tint);
    GAME_FIELD(v, mood);
    GAME_FIELD(v, target);
    GAME_FIELD(v, partner);
    GAME_FIELD(v, button);
    GAME_FIELD(v, picture);
    GAME_FIELD(v, sound);
    GAME_FIELD(v, targets);
    GAME_FIELD(v, buttons);
    GAME_FIELD(v, numbers);
    GAME_FIELD(v, steps);
  }
  void Awake() override {
    // Looked at from inside Awake, so a target resolved later would leave false here. The answer
    // means something for a probe whose file gives it a target, such as Canvas/Panel.
    targetSetAtAwake = static_cast<bool>(target);
    Record("Awake");
  }
  void OnEnable() override { Record("OnEnable"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  // Uses the object's own name and not its path, so the probe on Canvas/Panel writes
  // "Panel.Awake". A copy's children have the same names, which is why the copy test empties the
  // trace first.
  void Record(const char* hook) {
    if (trace) trace->push_back(gameObject().name + "." + hook);
  }
};

// A 2x2 PNG, so the sprite path resolves to a real picture.
constexpr unsigned char kDotPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x47, 0xca, 0x07,
    0xf9, 0x67, 0x59, 0x6e, 0xb7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Gives each test its own data directory with one sprite, found by scenes as "ui/dot", and an
// empty world that reads from it and knows Probe.
class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() {
    std::filesystem::create_directories(dir_ / "sprites/ui");
    std::ofstream(dir_ / "sprites/ui/dot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(kDotPng), sizeof kDotPng);
    world_ = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(),
                                             engine::WorldOptions{dir_.path(), 5489u});
    // Without this, "type": "Probe" would fail like the unknown type in BadDocuments. Canvas,
    // Image and Button are not registered here, yet the scenes use them, so a new world must know
    // them already.
    world_->registry().Register<Probe>();
    Probe::trace = &trace_;
  }
  // The body runs before world_ is destroyed, so hooks that its teardown calls on remaining probes
  // find null and record nothing.
  ~SceneFileTest() override { Probe::trace = nullptr; }

  // Parsing and building are two steps that share one error string. ParseText is given no world
  // and returns null on failure; Build is then skipped and the parser's message stays. The label
  // opens the error text, as in "bad.json: ".
  bool Load(std::string_view text, std::string& error, std::string label = "test.json") {
    auto doc = SceneDocument::ParseText(text, std::move(label), error);
    return doc && doc->Build(*world_, error);
  }
  void MustLoad(std::string_view text) {
    std::string error;
    ASSERT_TRUE(Load(text, error)) << error;
  }
  GameObject& At(std::string_view path) {
    GameObject* o = world_->FindByPath(path);
    if (!o) ADD_FAILURE() << "no object at " << path;
    return *o;
  }
  template <class T>
  T& Get(std::string_view path) {
    T* c = At(path).GetComponent<T>();
    if (!c) ADD_FAILURE() << "no component at " << path;
    return *c;
  }
  bool Traced(const std::string& hook) const { return std::count(trace_.begin(), trace_.end(), hook) > 0; }

  // Declared ahead of world_ and so destroyed after it: the directory is still there while the
  // world shuts down.
  test_support::TempDir dir_;
  std::vector<std::string> trace_;
  std::unique_ptr<engine::World> world_;
};

// Some references point forward: Next names Panel, which follows it, and Panel names Helper, which
// comes last. Resolving them while objects are created in file order would fail, so the objects
// must exist first. Panel, Helper and Hidden also cover three wake states: active and enabled,
// active but disabled, and inactive.
constexpr std::string_view kSalon = R"({ "name": "Salon",
  "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [
        { "name": "Next", "position": [10, 20], "size": [200, 80], "pivot": [0, 1],
          "components": [
            { "type": "Image", "sprite": "ui/dot", "color": "#FF000080" },
            { "type": "Button", "onClick": [ { "target": "Canvas/Panel", "method": "Poke", "arg": "7" } ] } ] },
        { "name": "Panel", "tag": "Shelf", "layer": 5, "rotation": 90, "scale": [2, 2, 1],
          "components": [ { "type": "Probe",
            "flag": true, "count": -3, "speed": 0.1, "weight": 0.25, "label": "comb",
            "size": [3, 4], "offset": [1, 2], "tint": [0.5, 0.25, 1], "mood": "Sleepy",
            "target": "Canvas/Next",
            "partner": { "object": "Helper", "component": "Probe" },
            "button": "Canvas/Next",
            "picture": "ui/dot", "sound": null,
            "targets": [ "Canvas", null, "Helper" ],
            "buttons": [ { "object": "Canvas/Next", "component": "Button" } ],
            "numbers": [ 1, 2, 3 ],
            "steps": [ { "label": "wash", "count": 2, "where": "Helper" } ] } ] },
        { "name": "Hidden", "active": false, "components": [ { "type": "Probe" } ] } ] },
    { "name": "Helper", "components": [ { "type": "Probe", "enabled": false, "picture": "ui/missing" } ] } ] })";

TEST_F(SceneFileTest, ReadsEveryFieldAndReferenceKind) {
  MustLoad(kSalon);
  Probe& p = Get<Probe>("Canvas/Panel");
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -3);
  EXPECT_FLOAT_EQ(p.speed, 0.1f);
  EXPECT_DOUBLE_EQ(p.weight, 0.25);
  EXPECT_EQ(p.label, "comb");
  EXPECT_EQ(p.size, Vec2(3, 4));
  // The file gives two numbers, [1, 2], for a Vec3, and the missing z becomes 0. The tint below
  // likewise has three numbers, and its missing alpha becomes 1.
  EXPECT_EQ(p.offset, Vec3(1, 2, 0));
  EXPECT_EQ(p.tint, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(p.mood, Mood::Sleepy);

  EXPECT_EQ(p.target.Get(), &At("Canvas/Next"));
  EXPECT_EQ(p.partner.Get(), &Get<Probe>("Helper"));
  EXPECT_EQ(p.button.Get(), &Get<Button>("Canvas/Next"));
  ASSERT_EQ(p.targets.size(), 3u);
  EXPECT_EQ(p.targets[0].Get(), &At("Canvas"));
  // A null in a list is kept as an empty reference and not skipped, so Helper stays at index 2 and
  // the size is 3.
  EXPECT_TRUE(p.targets[1].IsNull());
  EXPECT_EQ(p.targets[2].Get(), &At("Helper"));
  ASSERT_EQ(p.buttons.size(), 1u);
  EXPECT_EQ(p.buttons[0].Get(), &Get<Button>("Canvas/Next"));
  EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p.steps.size(), 1u);
  EXPECT_EQ(p.steps[0].label, "wash");
  EXPECT_EQ(p.steps[0].count, 2);
  EXPECT_EQ(p.steps[0].where.Get(), &At("Helper"));

  ASSERT_TRUE(p.picture);
  EXPECT_EQ(p.picture->path, "ui/dot");
  EXPECT_EQ(p.sound, nullptr);
  EXPECT_EQ(Get<Probe>("Helper").picture, nullptr) << "a missing picture is no error, just none";

  auto& image = Get<engine::Image>("Canvas/Next");
  EXPECT_EQ(image.sprite, p.picture) << "sprites are loaded once and shared";
  // The last two digits of "#FF000080" are the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(image.color.a, 128 / 255.0f, 1e-6);
  auto& calls = Get<Button>("Canvas/Next").onClickCalls;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target.Get(), &At("Canvas/Panel"));
  EXPECT_EQ(calls[0].method, "Poke");
  EXPECT_EQ(calls[0].arg, "7");

  GameObject& panel = At("Canvas/Panel");
  EXPECT_EQ(panel.tag, "Shelf");
  EXPECT_EQ(panel.layer, 5);
  EXPECT_FLOAT_EQ(panel.transform().localRotationZ(), 90);
  EXPECT_EQ(panel.transform().localScale(), Vec3(2, 2, 1));
  GameObject& next = At("Canvas/Next");
  EXPECT_EQ(next.transform().localPosition(), Vec3(10, 20, 0));
  EXPECT_EQ(next.transform().rectSize, Vec2(200, 80));
  EXPECT_EQ(next.transform().pivot, Vec2(0, 1));
}

// Goes through the three states in kSalon. Panel is active and enabled and gets Awake and
// OnEnable; Helper is active with "enabled": false and gets Awake alone; Hidden is inactive and
// gets no Awake, though the file does not disable its probe.
TEST_F(SceneFileTest, BehavioursWakeOnlyOnceTheWholeSceneIsInPlace) {
  MustLoad(kSalon);
  EXPECT_TRUE(Get<Probe>("Canvas/Panel").targetSetAtAwake) << "fields must be set before Awake";
  EXPECT_TRUE(Traced("Panel.Awake"));
  EXPECT_TRUE(Traced("Panel.OnEnable"));
  EXPECT_TRUE(Traced("Helper.Awake")) << "a disabled behaviour on an active object still wakes";
  EXPECT_FALSE(Traced("Helper.OnEnable"));
  EXPECT_FALSE(Traced("Hidden.Awake")) << "an inactive object's behaviours wait until it is shown";
  EXPECT_FALSE(At("Canvas/Hidden").activeSelf());
  EXPECT_FALSE(Get<Probe>("Helper").enabled());
}

struct BadDocument {
  const char* what;
  std::string text;
  std::vector<std::string> fragments;  // each must appear in the error
};

// Object "A" holds a healthy behaviour, so a failure after it was made shows whether it woke.
std::string WithBadChild(const std::string& components) {
  // The components go on B, so its errors name 'A/B'. A carries a Probe and a Canvas but no
  // Button, which lets a row ask for a component that A lacks, or name one of the wrong type for
  // the field.
  return R"({"objects":[{"name":"A","components":[{"type":"Probe"},{"type":"Canvas"}],"children":[{"name":"B","components":[)" +
         components + "]}]}]}";
}

// Rows built on WithBadChild put the fault in a component, the others in the document or in an
// object. The number 3000000000 is whole but above 2147483647, the largest 32-bit int;
// 'targets[1]' counts from 0.
std::vector<BadDocument> BadDocuments() {
  // A hundred opening brackets with no closing ones. The expected word is "deeper", so the depth
  // limit has to stop the parser before it reaches the end of the text and reports broken JSON
  // instead.
  std::string deep(100, '[');
  return {
      {"not JSON", R"({"objects": [ {"name": "A" )", {"JSON"}},
      {"too deep", R"({"objects": )" + deep, {"deeper"}},
      {"not an object", "[1, 2]", {"expected a JSON object"}},
      {"unknown top-level key", R"({"objcts": []})", {"'objcts'"}},
      {"unknown object key", R"({"objects":[{"name":"A","postion":[1,2]}]})", {"'A'", "'postion'", "unknown field"}},
      {"bad vector", R"({"objects":[{"name":"A","position":[1]}]})", {"'A'", "'position'"}},
      {"slash in a name", R"({"objects":[{"name":"A/B"}]})", {"'A/B'", "'name'"}},
      {"unknown component type", WithBadChild(R"({"type":"Nope"})"), {"'A/B'", "'Nope'", "unknown component type"}},
      {"unknown field", WithBadChild(R"({"type":"Probe","cuont":1})"), {"'A/B'", "'Probe'", "'cuont'", "unknown field"}},
      {"wrong type", WithBadChild(R"({"type":"Probe","count":"three"})"), {"'A/B'", "'Probe'", "'count'"}},
      {"fraction for an int", WithBadChild(R"({"type":"Probe","count":1.5})"), {"'count'", "whole number"}},
      {"int out of range", WithBadChild(R"({"type":"Probe","count":3000000000})"), {"'count'"}},
      {"bad colour text", WithBadChild(R"({"type":"Probe","tint":"#GG0000"})"), {"'tint'"}},
      {"object path that resolves nowhere", WithBadChild(R"({"type":"Probe","target":"A/Nobody"})"),
       {"'A/B'", "'Probe'", "'target'", "'A/Nobody'"}},
      {"object outside this file", WithBadChild(R"({"type":"Probe","target":"Outside"})"), {"'target'", "'Outside'"}},
      {"component missing on the object", WithBadChild(R"({"type":"Probe","button":"A"})"), {"'button'", "no component"}},
      {"component of another type", WithBadChild(R"({"type":"Probe","partner":{"object":"A","component":"Canvas"}})"),
       {"'partner'", "'Canvas'"}},
      {"bad list element", WithBadChild(R"({"type":"Probe","targets":["A", 5]})"), {"'targets[1]'"}},
      {"unknown struct member", WithBadChild(R"({"type":"Probe","steps":[{"lable":"x"}]})"), {"'steps[0].lable'"}},
      {"button target that resolves nowhere", WithBadChild(R"({"type":"Button","onClick":[{"target":"A/Gone","method":"Poke"}]})"),
       {"'A/B'", "'Button'", "'onClick[0].target'", "'A/Gone'"}},
      {"sprite that is not a path", WithBadChild(R"({"type":"Probe","picture":3})"), {"'picture'"}},
      {"unknown enum name", WithBadChild(R"({"type":"Probe","mood":"Grumpy"})"),
       {"'A/B'", "'Probe'", "'mood'", "\"Grumpy\"", "Calm, Happy, Sleepy"}},
      {"enum name in the wrong case", WithBadChild(R"({"type":"Probe","mood":"happy"})"), {"'mood'", "\"happy\""}},
      {"number for an enum", WithBadChild(R"({"type":"Probe","mood":2})"),
       {"'A/B'", "'Probe'", "'mood'", "name of a value", "Calm, Happy, Sleepy", "got 2"}},
  };
}

// An unknown key is quoted in the error, so its text reaches the log. It must not start a log line
// of its own or flood the log: the long key has 1048576 characters, while a line may have 2080
// bytes.
TEST_F(SceneFileTest, NamesAndValuesOfABadFileAreLoggedEscapedAndCut) {
  const std::string huge(1 << 20, 'x');
  const std::string texts[] = {
      R"({"objects": [], "a\n12:00:00.000 E forged\u001b[2J": 1})",
      R"({"objects": [{"name": "A", ")" + huge + R"(": 1}]})",
  };
  for (const std::string& text : texts) {
    game_log::LogCapture log;
    std::string error;
    EXPECT_FALSE(Load(text, error, "bad.json"));
    const std::vector<std::string> lines = log.Texts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(test_support::LineWithControlBytes(lines), std::nullopt);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 2048u + 32u);
  }
}

TEST_F(SceneFileTest, BadDocumentsFailNamingTheSpotAndLeaveNothingBehind) {
  // Serves two checks. The row whose target is "Outside" must fail although this object is live in
  // the world, since paths are looked up within the file; and the object count of 1 below is this
  // object.
  world_->CreateObject("Outside");
  for (const BadDocument& bad : BadDocuments()) {
    SCOPED_TRACE(bad.what);
    game_log::LogCapture log;
    std::string error;
    EXPECT_FALSE(Load(bad.text, error, "bad.json"));
    EXPECT_THAT(error, HasSubstr("bad.json: "));
    for (const std::string& fragment : bad.fragments) EXPECT_THAT(error, HasSubstr(fragment));
    EXPECT_TRUE(log.Contains(error)) << "the failure is logged";
    EXPECT_EQ(world_->ObjectCount(), 1u) << "only the object made outside the file may remain";
    EXPECT_EQ(world_->FindByPath("A"), nullptr);
    // The text after << is evaluated when the check fails and not before, so front() is not called
    // on an empty trace.
    EXPECT_TRUE(trace_.empty()) << "no hook of a half-built scene may run, first was " << trace_.front();
    trace_.clear();
  }
}

TEST_F(SceneFileTest, MissingFileIsAnErrorNamingIt) {
  std::string error;
  EXPECT_EQ(SceneDocument::Parse(dir_ / "scenes/Nope.json", error), nullptr);
  EXPECT_THAT(error, HasSubstr("Nope.json"));
}

// Pin holds two sorts of reference. Paths that begin with Pin stay inside the tree: Head names
// Tail, the root and itself, and Tail's button calls Head. The two references to Outside from its
// probes leave it. Copying treats the sorts differently, and writing Pin alone can keep just the
// first.
constexpr std::string_view kPin = R"({ "objects": [
  { "name": "Outside" },
  { "name": "Pin", "position": [1, 2, 3], "size": [40, 50],
    "children": [
      { "name": "Head", "components": [ { "type": "Probe", "count": 4, "picture": "ui/dot", "tint": [1, 0, 0, 1],
          "target": "Pin/Tail", "partner": "Pin/Tail", "button": "Pin/Tail",
          "targets": [ "Pin", "Outside" ], "steps": [ { "where": "Pin/Head" } ] } ] },
      { "name": "Tail", "components": [
          { "type": "Probe", "target": "Outside", "enabled": false },
          { "type": "Button", "onClick": [ { "target": "Pin/Head", "method": "Poke" } ] } ] },
      { "name": "Off", "active": false, "components": [ { "type": "Probe" } ] } ] } ] })";

// Compares addresses, not names: a reference inside Pin must reach the matching object of the copy
// and not the original, whether it sits in a plain field, a list, a struct or a button call.
// References to Outside still reach the same object.
TEST_F(SceneFileTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
  MustLoad(kPin);
  GameObject& pin = At("Pin");
  // Loading already recorded Head.Awake and the like. Clearing here makes the hook checks at the
  // end speak for the copy.
  trace_.clear();
  GameObject& copy = world_->Instantiate(pin);
  ASSERT_NE(&copy, &pin);
  ASSERT_EQ(copy.transform().childCount(), 3);
  GameObject& head = copy.transform().GetChild(0).gameObject();
  GameObject& tail = copy.transform().GetChild(1).gameObject();
  GameObject& off = copy.transform().GetChild(2).gameObject();
  Probe& headProbe = *head.GetComponent<Probe>();
  Probe& tailProbe = *tail.GetComponent<Probe>();

  EXPECT_EQ(headProbe.target.Get(), &tail);
  EXPECT_EQ(headProbe.partner.Get(), &tailProbe);
  EXPECT_EQ(headProbe.button.Get(), tail.GetComponent<Button>());
  ASSERT_EQ(headProbe.targets.size(), 2u);
  EXPECT_EQ(headProbe.targets[0].Get(), &copy);
  EXPECT_EQ(headProbe.targets[1].Get(), &At("Outside"));
  ASSERT_EQ(headProbe.steps.size(), 1u);
  EXPECT_EQ(headProbe.steps[0].where.Get(), &head);
  EXPECT_EQ(tailProbe.target.Get(), &At("Outside"));
  ASSERT_EQ(tail.GetComponent<Button>()->onClickCalls.size(), 1u);
  EXPECT_EQ(tail.GetComponent<Button>()->onClickCalls[0].target.Get(), &head);

  EXPECT_EQ(headProbe.count, 4);
  EXPECT_EQ(headProbe.tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(headProbe.picture, Get<Probe>("Pin/Head").picture);
  EXPECT_EQ(copy.transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(copy.transform().rectSize, Vec2(40, 50));
  EXPECT_FALSE(tailProbe.enabled());
  EXPECT_FALSE(off.activeSelf());

  EXPECT_TRUE(Traced("Head.Awake"));
  EXPECT_TRUE(Traced("Head.OnEnable"));
  EXPECT_TRUE(Traced("Tail.Awake"));
  EXPECT_FALSE(Traced("Tail.OnEnable"));
  EXPECT_FALSE(Traced("Off.Awake"));
  // The original is untouched by its copy.
  EXPECT_EQ(Get<Probe>("Pin/Head").target.Get(), &At("Pin/Tail"));
}

// The copy becomes a child of the tree it is taken from. Pin goes from 3 children to 4, while the
// copy has 3: if the copying also met the new child, the copy would contain itself.
TEST_F(SceneFileTest, CopyIntoItselfCopiesTheTreeAsItWas) {
  MustLoad(kPin);
  GameObject& pin = At("Pin");
  GameObject& copy = world_->Instantiate(pin, &pin);
  EXPECT_EQ(pin.transform().childCount(), 4);
  EXPECT_EQ(copy.transform().childCount(), 3);
}

// Writes Pin, reads the text into a second world, compares the objects, then writes them again.
// The references to Outside are lost in the first write, so nothing more is lost in the second and
// the texts can match.
TEST_F(SceneFileTest, SerializedObjectReadsBackTheSame) {
  MustLoad(kPin);
  game_log::LogCapture log;
  std::string text = engine::SerializeObject(At("Pin"));
  EXPECT_TRUE(log.Contains("'Outside'")) << "a reference leaving the object is reported";

  // A separate world starts empty with its own registry, so Probe is registered again. It shares
  // the data directory, which is where "ui/dot" is found.
  engine::World other(std::make_unique<engine::SimulatedClock>(), engine::WorldOptions{dir_.path(), 1u});
  other.registry().Register<Probe>();
  std::string error;
  auto doc = SceneDocument::ParseText(text, "written.json", error);
  ASSERT_TRUE(doc && doc->Build(other, error)) << error << "\n" << text;
  GameObject* pin = other.FindByPath("Pin");
  ASSERT_NE(pin, nullptr);
  Probe* head = other.FindByPath("Pin/Head")->GetComponent<Probe>();
  Probe* tail = other.FindByPath("Pin/Tail")->GetComponent<Probe>();
  EXPECT_EQ(head->target.Get(), other.FindByPath("Pin/Tail"));
  EXPECT_EQ(head->partner.Get(), tail);
  EXPECT_TRUE(head->targets[1].IsNull()) << "the reference to 'Outside' could not be written";
  EXPECT_EQ(head->picture->path, "ui/dot");
  EXPECT_FALSE(tail->enabled());
  EXPECT_FALSE(other.FindByPath("Pin/Off")->activeSelf());
  EXPECT_EQ(pin->transform().rectSize, Vec2(40, 50));
  EXPECT_EQ(engine::SerializeObject(*pin), text) << "writing what was read gives the same text";
}

// Copying and writing treat a value outside the names differently from reading: the copy keeps 7,
// the writer puts the bare number and logs it, and the reader refuses a number where an enum name
// belongs.
TEST_F(SceneFileTest, AnEnumValueWithoutANameSurvivesACopyAndIsReportedWhenWritten) {
  MustLoad(kPin);
  Probe& head = Get<Probe>("Pin/Head");
  head.mood = static_cast<Mood>(7);  // what a bad cast in game code leaves behind
  GameObject& copy = world_->Instantiate(At("Pin"));
  EXPECT_EQ(static_cast<int>(copy.transform().GetChild(0).gameObject().GetComponent<Probe>()->mood), 7);

  game_log::LogCapture log;
  std::string text = engine::SerializeObject(At("Pin"));
  EXPECT_TRUE(log.Contains("'mood' holds 7")) << "the writer says what it could not name";
  EXPECT_THAT(text, HasSubstr("\"mood\": 7"));
  std::string error;
  EXPECT_FALSE(Load(text, error, "written.json")) << "and no scene file takes the number back";
  EXPECT_THAT(error, HasSubstr("'mood'"));
}

TEST_F(SceneFileTest, FloatsAreWrittenInTheirShortestForm) {
  MustLoad(kSalon);
  std::string text = engine::SerializeObject(At("Canvas"));
  // The float nearest to 0.1 is about 0.100000001, and printing it as a double would give
  // 0.10000000149011612. The comma in the expected text makes sure the digits stop after 0.1.
  EXPECT_THAT(text, HasSubstr("\"speed\": 0.1,"));
}

}  // namespace
