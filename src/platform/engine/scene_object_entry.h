#pragma once
// The per-object keys of a scene file entry (besides "components" and "children"), declared
// once for the loader, the writer and the copy. Engine-internal.
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace engine {

class GameObject;

struct SceneObjectEntry {
  std::string name = "GameObject";
  bool active = true;
  std::string tag = "Untagged";
  int layer = 0;
  Vec3 position{};
  float rotation = 0;  // about z, degrees
  Vec3 scale{1, 1, 1};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  void VisitFields(FieldVisitor& v) {
    v.Visit("name", name);
    v.Visit("active", active);
    v.Visit("tag", tag);
    v.Visit("layer", layer);
    v.Visit("position", position);
    v.Visit("rotation", rotation);
    v.Visit("scale", scale);
    v.Visit("size", size);
    v.Visit("pivot", pivot);
  }

  /// The entry of an existing object (its own active flag, local transform).
  static SceneObjectEntry Of(const GameObject& object);
  /// Sets everything but the name and the active flag on `object`.
  void ApplyTo(GameObject& object) const;
};

}  // namespace engine
