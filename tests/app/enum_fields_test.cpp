// Scene files name enum values: every enum field of every component the game registers writes
// each of its names and reads it back to the same value.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/scene_file.h"
#include "platform/testing/test_world.h"

namespace {

struct EnumFieldInfo {
  std::string name;
  int value = 0;
  std::vector<engine::EnumName> names;
};

/// Finds a component's enum fields, with the value each holds and the names they know.
class EnumFinder final : public engine::FieldVisitor {
 public:
  std::vector<EnumFieldInfo> fields;
  void VisitEnum(std::string_view n, engine::EnumField& f) override {
    fields.push_back({std::string(n), f.value(), {f.names().begin(), f.names().end()}});
  }
  void Visit(std::string_view, bool&) override {}
  void Visit(std::string_view, int&) override {}
  void Visit(std::string_view, float&) override {}
  void Visit(std::string_view, double&) override {}
  void Visit(std::string_view, std::string&) override {}
  void Visit(std::string_view, engine::Vec2&) override {}
  void Visit(std::string_view, engine::Vec3&) override {}
  void Visit(std::string_view, engine::Color&) override {}
  void Visit(std::string_view, engine::ObjectRef&) override {}
  void Visit(std::string_view, engine::AnyRef&) override {}
  void Visit(std::string_view, engine::SpriteRef&) override {}
  void Visit(std::string_view, engine::AudioClipRef&) override {}
  void Visit(std::string_view, engine::ListField&) override {}
  void Visit(std::string_view, engine::StructField&) override {}
};

std::vector<EnumFieldInfo> EnumFieldsOf(engine::Component& component) {
  EnumFinder finder;
  component.VisitFields(finder);
  return finder.fields;
}

int ValueOf(engine::Component& component, const std::string& field) {
  for (const EnumFieldInfo& f : EnumFieldsOf(component))
    if (f.name == field) return f.value;
  ADD_FAILURE() << component.TypeName() << " has no enum field " << field;
  return -1;
}

struct Case {
  std::string type, field, name;
  int value;
};

// One case per name of every enum field, found through the registry, so a new component with
// an enum field is covered the day it is registered.
std::vector<Case> Cases(const engine::ComponentRegistry& registry) {
  std::vector<Case> cases;
  for (const std::string& type : registry.Names()) {
    auto component = registry.Create(type);
    for (const EnumFieldInfo& f : EnumFieldsOf(*component))
      for (const engine::EnumName& n : f.names) cases.push_back({type, f.name, std::string(n.name), n.value});
  }
  return cases;
}

// The object is inactive, so no behaviour wakes up: only the fields are under test.
std::string SceneWith(const Case& c) {
  nlohmann::json component = {{"type", c.type}, {c.field, c.name}};
  nlohmann::json holder = {{"name", "Holder"}, {"active", false}, {"components", {component}}};
  return nlohmann::json{{"objects", {holder}}}.dump();
}

engine::Component* Build(engine::World& world, const std::string& text, const std::string& label) {
  std::string error;
  auto doc = engine::SceneDocument::ParseText(text, label, error);
  if (!doc || !doc->Build(world, error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  engine::GameObject* holder = world.FindByPath("Holder");
  return holder ? holder->components().front().get() : nullptr;
}

TEST(EnumFieldsTest, EveryNameOfEveryEnumFieldIsWrittenAndReadBack) {
  testing_support::TestWorld harness;
  const std::vector<Case> cases = Cases(harness.world().registry());
  std::set<std::string> seen;
  for (const Case& c : cases) seen.insert(c.type + "." + c.field);
  // The ones the shipped scenes use must be among those found, or the search itself is broken.
  for (const char* used : {"Image.fillMethod", "GameSetting.appChannelType", "GameSetting.analyticsType",
                           "LoadingHandeler_Brelm.sceneUnloking"})
    EXPECT_TRUE(seen.count(used)) << used;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + "." + c.field + " = " + c.name);
    testing_support::TestWorld first;
    engine::Component* read = Build(first.world(), SceneWith(c), "named.json");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ValueOf(*read, c.field), c.value);

    const std::string written = engine::SerializeObject(read->gameObject());
    auto doc = nlohmann::json::parse(written);
    EXPECT_EQ(doc["objects"][0]["components"][0][c.field], c.name) << written;

    testing_support::TestWorld second;
    engine::Component* reread = Build(second.world(), written, "written.json");
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(ValueOf(*reread, c.field), c.value);
  }
}

}  // namespace
