/*
 * Resolves object handles and searches a world's object tree. The searches share one walk,
 * ForEachObject, whose callback returns true to go on and false to stop. The typed searches ask
 * each visited object for its components.
 */
#pragma once
#include "platform/engine/world.h"

namespace engine {

// Inline: every handle dereference (tweens walk thousands a frame) comes through here.
inline GameObject* World::Resolve(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  // A handle from an earlier use of the slot carries another generation and gives null, not the
  // slot's present object.
  return s.generation == generation ? s.object.get() : nullptr;
}

template <class F>
void World::ForEachObject(bool includeInactive, F&& f) const {
  // Depth-first in hierarchy order; an inactive object hides its subtree unless asked for.
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->IsDestroyed() || (!includeInactive && !o->activeSelf())) continue;
    if (!f(*o)) return;
    // Pushed in reverse so the first child is popped first. The list is read after f ran, so
    // children f adds to o are visited too.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

template <class F>
GameObject* World::FindFirstObject(F&& pred) const {
  GameObject* found = nullptr;
  ForEachObject(false, [&](GameObject& o) {
    // Inactive objects never reach pred, nor does anything below them.
    if (pred(o)) found = &o;
    return found == nullptr;
  });
  return found;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachObject(includeInactive, [&](GameObject& o) {
    found = o.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObject(includeInactive, [&](GameObject& o) {
    o.AppendComponents(out);
    return true;
  });
  return out;
}

}  // namespace engine
