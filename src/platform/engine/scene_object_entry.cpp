/*
 * Carries one object's own settings between a live object and a plain entry. Of reads everything
 * into the entry, while ApplyTo writes back all but name and active flag, which stay with the
 * caller.
 */
#include "platform/engine/scene_object_entry.h"

#include "platform/engine/game_object.h"

namespace engine {

SceneObjectEntry SceneObjectEntry::Of(const GameObject& object) {
  SceneObjectEntry e;
  const Transform& t = object.transform();
  e.name = object.name;
  e.active = object.activeSelf();
  e.tag = object.tag;
  e.layer = object.layer;
  // Local values, so the entry stays relative to the parent.
  e.position = t.localPosition();
  e.rotation = t.localRotationZ();
  e.scale = t.localScale();
  e.size = t.rectSize;
  e.pivot = t.pivot;
  return e;
}

void SceneObjectEntry::ApplyTo(GameObject& object) const {
  Transform& t = object.transform();
  object.tag = tag;
  object.layer = layer;
  t.SetLocalPosition(position);
  t.SetLocalRotationZ(rotation);
  t.SetLocalScale(scale);
  t.rectSize = size;
  t.pivot = pivot;
}

}  // namespace engine
