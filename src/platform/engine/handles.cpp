/*
 * Resolves handles afresh on each use instead of keeping a pointer to the target. An object handle
 * holds a world, slot and generation; a component handle adds a serial to look up on that object.
 */
#include "platform/engine/handles.h"

#include <cassert>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace engine {

ObjectRef::ObjectRef(const GameObject* object) {
  if (!object) return;
  world_ = &object->world();
  index_ = object->slotIndex();
  generation_ = object->generation();
}

GameObject* ObjectRef::Get() const {
  // The world is held by raw pointer, so a non-null handle must not be resolved after its world is
  // gone.
  return world_ ? world_->Resolve(index_, generation_) : nullptr;
}

GameObject* ObjectRef::operator->() const {
  GameObject* o = Get();
  if (!o) ReportNullHandle("GameObject");
  return o;
}

AnyRef::AnyRef(const Component* component) {
  if (component && component->IsAttached()) {
    object_ = ObjectRef(&component->gameObject());
    serial_ = component->serial();
  }
}

Component* AnyRef::GetComponent() const {
  GameObject* o = object_.Get();
  if (!o || serial_ == 0) return nullptr;
  // Objects carry a handful of components: a linear walk beats any index here.
  for (auto& c : o->components())
    if (c->serial() == serial_) return c.get();
  return nullptr;
}

bool AnyRef::Assign(Component* c) {
  if (!c) {
    Reset();
    return true;
  }
  // A refused component leaves the old target in place. This type check is what lets Ref<T>::Get
  // use a static_cast.
  if (!Accepts(c) || !c->IsAttached()) return false;
  object_ = ObjectRef(&c->gameObject());
  serial_ = c->serial();
  return true;
}

void ReportNullHandle(const char* what) {
  game_log::Errorf(
      "Used a null or destroyed handle to a {}: check the handle (if (ref) ...) before using it",
      what);
  assert(false && "Used a null or destroyed handle: check the handle before using it");
}

}  // namespace engine
