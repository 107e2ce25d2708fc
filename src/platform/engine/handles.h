#pragma once
// Handles to scene objects and components that notice when their target is destroyed.
// Anything that outlives a frame (editor fields, tweens, tasks, pointer captures, contacts)
// holds one of these instead of a raw pointer.
#include <cstdint>
#include <typeinfo>

namespace engine {

class World;
class GameObject;
class Component;

/// A generational handle to a scene object: null once the object is destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: handles are made from objects everywhere
  ObjectRef(const GameObject& object) : ObjectRef(&object) {}  // NOLINT

  /// The object, or nullptr when it was destroyed (or the handle is null).
  [[nodiscard]] GameObject* Get() const;
  [[nodiscard]] GameObject* operator->() const;  ///< asserts (debug) / logs (release) on null
  [[nodiscard]] GameObject& operator*() const { return *operator->(); }
  [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
  [[nodiscard]] bool IsNull() const { return world_ == nullptr; }
  bool operator==(const ObjectRef& o) const { return world_ == o.world_ && index_ == o.index_ && generation_ == o.generation_; }
  bool operator==(const GameObject* o) const { return Get() == o; }

  [[nodiscard]] World* world() const { return world_; }
  [[nodiscard]] uint32_t index() const { return index_; }
  [[nodiscard]] uint32_t generation() const { return generation_; }

 private:
  World* world_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// Type-erased handle to a component (what scene files and the field visitor work with).
class AnyRef {
 public:
  AnyRef() = default;
  explicit AnyRef(const Component* component);

  [[nodiscard]] Component* GetComponent() const;
  [[nodiscard]] ObjectRef object() const { return object_; }
  [[nodiscard]] uint64_t serial() const { return serial_; }
  [[nodiscard]] explicit operator bool() const { return GetComponent() != nullptr; }
  void Reset() { object_ = {}; serial_ = 0; }
  /// Points the handle at `c` if it is of the handle's type; false (and unchanged) otherwise.
  bool Assign(Component* c);
  /// Whether `c` is of the type this handle holds.
  [[nodiscard]] bool Accepts(const Component* c) const { return accepts_ && c && accepts_(c); }
  [[nodiscard]] const char* TypeLabel() const { return typeLabel_; }

 protected:
  using AcceptFn = bool (*)(const Component*);
  AnyRef(AcceptFn accepts, const char* typeLabel) : accepts_(accepts), typeLabel_(typeLabel) {}

  ObjectRef object_;
  uint64_t serial_ = 0;
  AcceptFn accepts_ = [](const Component*) { return true; };
  const char* typeLabel_ = "Component";
};

/// Typed handle to a component: null once the component or its object is destroyed.
template <class T>
class Ref : public AnyRef {
 public:
  Ref() : AnyRef(&AcceptsT, typeid(T).name()) {}
  Ref(const T* c) : Ref() { if (c) Assign(const_cast<T*>(c)); }  // NOLINT
  Ref(const T& c) : Ref(&c) {}  // NOLINT

  [[nodiscard]] T* Get() const { return static_cast<T*>(GetComponent()); }
  [[nodiscard]] T* operator->() const;
  [[nodiscard]] T& operator*() const { return *operator->(); }
  [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return object_ == o.object_ && serial_ == o.serial_; }

 private:
  static bool AcceptsT(const Component* c);
};

void ReportNullHandle(const char* what);  // logs (and asserts in debug builds)

}  // namespace engine
