/*
 * Adds and finds an object's components by C++ type. The lookups walk the component list in order,
 * skip destroyed entries and match the rest through As; the child and parent searches repeat that
 * walk on other objects of the hierarchy. Results are raw pointers that own nothing, so they must
 * not be used once the component is gone.
 */
#pragma once
// Template members of GameObject and Component.
#include <typeinfo>

#include "platform/engine/game_object.h"

namespace engine {

namespace detail {
/// The component as a T, or null. A final T (the built-ins) is matched by its exact type,
/// which is what a dynamic_cast to it would find, without the search through the hierarchy.
template <class T>
T* As(Component* c) {
  // `c` must not be null here: typeid of a dereferenced null pointer throws, while dynamic_cast
  // would just give null.
  if constexpr (std::is_final_v<T>)
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move, which leaves `owned` empty; the component itself stays at the same
  // address.
  T& c = *owned;
  AddComponentInstance(std::move(owned));
  return c;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = detail::As<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  AppendComponents(out);
  return out;
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = detail::As<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetEnabledComponent() const {
  for (auto& c : components_)
    if (!c->IsDestroyed() && c->enabled())
      if (auto* t = detail::As<T>(c.get())) return t;
  return nullptr;
}

// Depth first, this object before its children. An inactive object ends the search of its whole
// branch unless includeInactive is set.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  AppendComponents(out);
  for (GameObject* child : children_) {
    auto more = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

// Starts at this object itself, and inactive objects are searched too.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

// Can return this very component when it is a T.
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
