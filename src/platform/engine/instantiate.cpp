// World::Instantiate: a deep copy of an object's subtree whose inner references point at the
// copies.
#include <nlohmann/json.hpp>

#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/json_field_reader.h"
#include "platform/engine/json_field_writer.h"
#include "platform/engine/scene_object_entry.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace engine {

using nlohmann::json;

namespace {

// Handles travel through the JSON form as indices into tables, so a copy keeps exactly the
// handle (or the run-time sprite) the original had, unless it points into the copied subtree.
class CopyCodec final : public JsonFieldWriter::RefEncoder, public JsonFieldReader::RefDecoder {
 public:
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;

  json EncodeObject(const ObjectRef& ref) override {
    if (ref.IsNull()) return nullptr;
    objectRefs_.push_back(ref);
    return objectRefs_.size() - 1;
  }
  json EncodeComponent(const AnyRef& ref) override {
    if (ref.object().IsNull()) return nullptr;
    anyRefs_.push_back(ref);
    return anyRefs_.size() - 1;
  }
  json EncodeSprite(const SpriteRef& sprite) override {
    if (!sprite) return nullptr;
    sprites_.push_back(sprite);
    return sprites_.size() - 1;
  }
  json EncodeClip(const AudioClipRef& clip) override {
    if (!clip) return nullptr;
    clips_.push_back(clip);
    return clips_.size() - 1;
  }

  std::string DecodeObject(const json& j, ObjectRef& out) override {
    const ObjectRef& original = objectRefs_.at(j.get<size_t>());
    auto it = objects.find(original.Get());
    out = it != objects.end() ? ObjectRef(it->second) : original;
    return {};
  }
  std::string DecodeComponent(const json& j, AnyRef& out) override {
    const AnyRef& original = anyRefs_.at(j.get<size_t>());
    auto it = components.find(original.GetComponent());
    if (it != components.end() && out.Assign(it->second)) return {};
    static_cast<AnyRef&>(out) = original;  // the same field of the same type: same handle type
    return {};
  }
  std::string DecodeSprite(const json& j, SpriteRef& out) override {
    out = sprites_.at(j.get<size_t>());
    return {};
  }
  std::string DecodeClip(const json& j, AudioClipRef& out) override {
    out = clips_.at(j.get<size_t>());
    return {};
  }

 private:
  std::vector<ObjectRef> objectRefs_;
  std::vector<AnyRef> anyRefs_;
  std::vector<SpriteRef> sprites_;
  std::vector<AudioClipRef> clips_;
};

struct CopyPlan {
  World& world;
  CopyCodec codec;
  std::vector<std::pair<Component*, Component*>> pairs;  // original, copy

  // The original's shape, taken before anything is made: the copy may land inside it.
  struct Node {
    const GameObject* object;
    std::vector<Node> children;
  };
  static Node Snapshot(const GameObject& o) {
    Node node{&o, {}};
    const Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) {
      const GameObject& child = t.GetChild(i).gameObject();
      if (!child.IsDestroyed()) node.children.push_back(Snapshot(child));
    }
    return node;
  }

  GameObject& CopyTree(const Node& node, GameObject* parent, bool isRoot) {
    const GameObject& original = *node.object;
    GameObject& copy = world.CreateObject(original.name, parent);
    // The copy's root is held inactive until every field is in place, as a scene load does.
    if (isRoot) copy.SetActive(false);
    SceneObjectEntry::Of(original).ApplyTo(copy);
    codec.objects.emplace(&original, &copy);
    for (auto& c : original.components()) {
      if (c->IsDestroyed()) continue;
      auto made = world.registry().Create(c->TypeName());
      if (!made) {
        game_log::Errorf("Instantiate: component '{}' on '{}' is not in the component registry; the copy goes without it",
                         c->TypeName(), original.Path());
        continue;
      }
      Component& added = copy.AddComponentInstance(std::move(made));
      codec.components.emplace(c.get(), &added);
      pairs.emplace_back(c.get(), &added);
    }
    for (const Node& child : node.children) {
      GameObject& childCopy = CopyTree(child, &copy, false);
      if (!child.object->activeSelf()) childCopy.SetActive(false);
    }
    return copy;
  }

  void CopyFields() {
    for (auto& [original, copy] : pairs) {
      JsonFieldWriter writer(codec, EnumForm::Numbers);
      original->VisitFields(writer);
      JsonFieldReader reader(writer.result(), &codec, {}, EnumForm::Numbers);
      copy->VisitFields(reader);
      if (!reader.ok())
        game_log::Errorf("Instantiate: component '{}' on '{}' copied only in part: {}", original->TypeName(),
                         original->gameObject().Path(), reader.error());
      if (!original->enabled()) copy->SetEnabled(false);
    }
  }
};

}  // namespace

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
  CopyPlan plan{*this, {}, {}};
  GameObject& copy = plan.CopyTree(CopyPlan::Snapshot(original), parent, true);
  plan.CopyFields();
  // Activated like a new object: awake and enable run now when it lands in an active place.
  if (original.activeSelf()) copy.SetActive(true);
  return copy;
}

}  // namespace engine
