// SerializeObject: an object and its subtree written back as a scene file.
#include <nlohmann/json.hpp>

#include <unordered_map>
#include <unordered_set>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/json_field_writer.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/scene_object_entry.h"
#include "platform/log/log.h"

namespace engine {

using nlohmann::json;

namespace {

// Writes references as paths from the written object, which becomes the file's only root;
// a reference that leaves the subtree cannot be written and is logged.
class SubtreePathEncoder final : public JsonFieldWriter::RefEncoder {
 public:
  // Indexes the whole subtree up front, so a reference can name an object that is written later
  // than the component holding it.
  explicit SubtreePathEncoder(const GameObject& root) { Index(root, root.name); }

  json EncodeObject(const ObjectRef& ref) override {
    GameObject* o = ref.Get();
    if (!o) return nullptr;
    auto it = paths_.find(o);
    if (it == paths_.end()) {
      game_log::Warnf("SerializeObject: a reference to '{}' leaves the written object; it is written as null", o->Path());
      return nullptr;
    }
    // The warning comes for any reference using a shared path, even one to the first object,
    // because the path alone cannot tell them apart.
    if (ambiguous_.count(it->second))
      game_log::Warnf("SerializeObject: '{}' names more than one object; the reference reads back as the first", it->second);
    return it->second;
  }

  json EncodeComponent(const AnyRef& ref) override {
    Component* c = ref.GetComponent();
    if (!c) return nullptr;
    // Uses the object's path, so a component outside the subtree is logged there and its whole
    // reference becomes null.
    json object = EncodeObject(c->gameObject());
    if (object.is_null()) return nullptr;
    json out = {{"object", std::move(object)}, {"component", std::string(c->TypeName())}};
    int index = 0;
    for (auto& other : c->gameObject().components()) {
      if (other.get() == c) break;
      // Counts earlier live components of the same type on this object: the third of its type gets
      // index 2, and the first gets no index key. Destroyed ones are passed over because
      // WriteObject leaves them out too, which keeps the numbers in step with the written list.
      if (!other->IsDestroyed() && other->TypeName() == c->TypeName()) ++index;
    }
    if (index > 0) out["index"] = index;
    return out;
  }

  json EncodeSprite(const SpriteRef& sprite) override { return sprite ? json(sprite->path) : json(nullptr); }
  json EncodeClip(const AudioClipRef& clip) override { return clip ? json(clip->path) : json(nullptr); }

 private:
  std::unordered_map<const GameObject*, std::string> paths_;
  std::unordered_set<std::string> seen_;
  std::unordered_set<std::string> ambiguous_;

  void Index(const GameObject& o, const std::string& path) {
    paths_.emplace(&o, path);
    // Two children called Item under Menu both map to "Menu/Item"; the second insert fails, which
    // marks the path as ambiguous. Both objects still keep their entry in paths_.
    if (!seen_.insert(path).second) ambiguous_.insert(path);
    const Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) {
      const GameObject& child = t.GetChild(i).gameObject();
      // Skipping a destroyed child skips everything below it, so references into that branch are
      // encoded as null, matching the objects WriteObject omits.
      if (!child.IsDestroyed()) Index(child, path + "/" + child.name);
    }
  }
};

// Builds one object's JSON from its entry fields, then its live components, then its live children
// by recursion. The same encoder is passed all the way down, so paths stay relative to the written
// root.
json WriteObject(const GameObject& o, SubtreePathEncoder& encoder) {
  SceneObjectEntry entry = SceneObjectEntry::Of(o);
  JsonFieldWriter entryWriter(encoder);
  entry.VisitFields(entryWriter);
  json out = std::move(entryWriter.result());
  json components = json::array();
  for (auto& c : o.components()) {
    if (c->IsDestroyed()) continue;
    JsonFieldWriter writer(encoder);
    c->VisitFields(writer);
    json item = {{"type", std::string(c->TypeName())}};
    // Written only when off, so a missing key stands for an enabled component.
    if (!c->enabled()) item["enabled"] = false;
    for (auto& [key, value] : writer.result().items()) item[key] = value;
    components.push_back(std::move(item));
  }
  // An empty list is left out altogether, as are empty children below.
  if (!components.empty()) out["components"] = std::move(components);
  json children = json::array();
  const Transform& t = o.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i).gameObject();
    if (!child.IsDestroyed()) children.push_back(WriteObject(child, encoder));
  }
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

}  // namespace

std::string SerializeObject(const GameObject& object) {
  SubtreePathEncoder encoder(object);
  // The document takes its name from the object, which becomes the single element of the objects
  // array.
  json doc = {{"name", object.name}, {"objects", json::array({WriteObject(object, encoder)})}};
  // Indents by two spaces; the library throws here if a string is not valid UTF-8.
  return doc.dump(2);
}

}  // namespace engine
