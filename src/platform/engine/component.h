#pragma once
// Components and behaviours (game logic) with the lifecycle hooks the engine calls.
#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/builtin_step.h"
#include "platform/engine/handles.h"
#include "platform/engine/task.h"

namespace engine {

class FieldVisitor;
class MethodVisitor;
class GameObject;
class Transform;
class World;
class Collider2D;

/// Declares the name a component type is known by in scene files and the registry.
#define GAME_COMPONENT(TypeName_)                                              \
 public:                                                                       \
  static constexpr std::string_view kTypeName = #TypeName_;                    \
  [[nodiscard]] std::string_view TypeName() const override { return kTypeName; } \
                                                                               \
 private:

class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  [[nodiscard]] virtual std::string_view TypeName() const = 0;
  /// Every editor-set field, once: the scene loader, copying and the inspector walk this.
  virtual void VisitFields(FieldVisitor& v);
  /// Methods that buttons, animation events and message delivery may call by name.
  virtual void VisitMethods(MethodVisitor& v);

  [[nodiscard]] GameObject& gameObject() const { return *object_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] World& world() const;
  [[nodiscard]] uint64_t serial() const { return serial_; }
  [[nodiscard]] bool IsDestroyed() const { return destroyPending_; }
  /// Whether the component sits on an object (a registry's fresh component does not yet).
  [[nodiscard]] bool IsAttached() const { return object_ != nullptr; }

  /// Built-in components use this as their on/off switch; behaviours as "enabled".
  [[nodiscard]] bool enabled() const { return enabled_; }
  virtual void SetEnabled(bool on);

  template <class T>
  [[nodiscard]] T* GetComponent() const;

 protected:
  Component() = default;
  /// Built-ins only: the component became, or stopped being, enabled on an active object
  /// (sounds and effects that play on awake start here, and stop when switched off).
  virtual void OnBuiltinEnable() {}
  virtual void OnBuiltinDisable() {}
  /// Built-ins that advance every frame return their step (one per type, see builtin_step.h);
  /// the world asks once, when the component is added. Behaviours have Update instead.
  [[nodiscard]] virtual const BuiltinStep* FrameStep() const { return nullptr; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* object_ = nullptr;
  uint64_t serial_ = 0;
  bool enabled_ = true;
  bool destroyPending_ = false;
  bool builtinActive_ = false;  // OnBuiltinEnable ran and OnBuiltinDisable has not
};

/// Game logic attached to an object. Hooks run in this order: Awake once (when created on an
/// active object, or when its object first becomes active), OnEnable each time it becomes
/// active-and-enabled, Start once before its first Update (a behaviour added mid-frame starts
/// next frame), Update and LateUpdate each frame, OnDisable each time it stops being
/// active-and-enabled, OnDestroy when destroyed.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// Trigger contacts, delivered to behaviours on both objects each physics step.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  /// Pointer on a trigger area of this object: press, every frame while held, release
  /// (delivered to the pressed object wherever the pointer is released).
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  /// The app went to the background (true: the window minimised or out of focus, a phone's
  /// home button) or came back (false). Active-and-enabled behaviours hear each change once, at
  /// step 4 of the next frame, before the pointer.
  virtual void OnApplicationPause(bool /*pauseStatus*/) {}

  void SetEnabled(bool on) override;
  /// Active-and-enabled: the object is active in the hierarchy and the behaviour is enabled.
  [[nodiscard]] bool isActiveAndEnabled() const;

  /// Runs the task until its first wait, then resumes it as its waits end. Refused (null
  /// handle, logged) when the object is inactive. The task stops with its owner.
  TaskHandle StartCoroutine(Task task);
  /// Named form: StopCoroutine(name) stops every task started under that name.
  TaskHandle StartCoroutine(std::string name, Task task);
  void StopCoroutine(const TaskHandle& task);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  /// Calls `method` (a name from VisitMethods) after `delay` seconds of game time.
  void Invoke(std::string_view method, float delay);
  /// Calls `method` after `delay`, then every `rate` seconds.
  void InvokeRepeating(std::string_view method, float delay, float rate);
  /// Calls `fn` after `delay` seconds of game time (a one-shot timed task of this behaviour).
  void Invoke(std::function<void()> fn, float delay);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  [[nodiscard]] bool IsInvoking(std::string_view method) const;
  [[nodiscard]] bool IsInvoking() const;

  /// Calls a method declared in VisitMethods; false (and a log line) when it does not exist.
  bool CallMethod(std::string_view method, std::string_view arg = {});
  /// CallMethod without the log line when the method is missing (message delivery asks every
  /// behaviour of an object in turn).
  bool TryCallMethod(std::string_view method, std::string_view arg = {});

 private:
  friend class World;
  friend class GameObject;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledInScene_ = false;  // OnEnable ran and OnDisable has not
  bool startQueued_ = false;
};

// --- Ref<T> members that need Component complete -----------------------------------------
template <class T>
bool Ref<T>::AcceptsT(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}
template <class T>
T* Ref<T>::operator->() const {
  T* p = Get();
  if (!p) ReportNullHandle(typeid(T).name());
  return p;
}

}  // namespace engine
