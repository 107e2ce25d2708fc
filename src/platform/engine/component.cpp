/*
 * Switches components on and off, and gives behaviours their timed tasks and their methods called
 * by name. Requests for coroutines and delayed calls first check that the behaviour is attached,
 * because the task scheduler is reached through the object's world, and then pass the behaviour
 * along as the owner. A call by name hands a MethodFinder to VisitMethods, which offers it the
 * declared methods, and then runs the callable it kept.
 */
#include "platform/engine/component.h"

#include <exception>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/task_scheduler.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace engine {

namespace {

// Looks a declared method up by name; the first declaration of the name wins.
class MethodFinder final : public MethodVisitor {
 public:
  explicit MethodFinder(std::string_view wanted) : wanted_(wanted) {}
  void Method(std::string_view name, const std::function<void(std::string_view)>& call) override {
    if (!found && name == wanted_) found = call;
  }
  // A copy, so it stays callable after VisitMethods has returned and its own temporary is gone.
  // Empty means no declared method matched.
  std::function<void(std::string_view)> found;

 private:
  // A view, not a copy: the text must outlive the finder, which holds while finders are locals of
  // the call that received the name.
  std::string_view wanted_;
};

}  // namespace

// --- Component -------------------------------------------------------------------------------

Component::~Component() = default;

void Component::VisitFields(FieldVisitor& /*v*/) {}
void Component::VisitMethods(MethodVisitor& /*v*/) {}

// Both accessors dereference object_ unchecked, so the component must be attached first.
Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // With no object, a pending destroy or an inactive object, only the flag changes and the world
  // is not told.
  if (!object_ || destroyPending_ || !object_->activeInHierarchy()) return;
  // Switching a behaviour off is not deactivating its object: its timed tasks keep running.
  if (on)
    world().ActivateComponent(*this);
  else
    world().DeactivateComponent(*this, /*stopTasks=*/false);
}

// --- Behaviour -------------------------------------------------------------------------------

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool on) { Component::SetEnabled(on); }

bool Behaviour::isActiveAndEnabled() const {
  // IsAttached() must come first, since gameObject() dereferences the object pointer.
  return IsAttached() && enabled() && !IsDestroyed() && gameObject().activeInHierarchy();
}

TaskHandle Behaviour::StartCoroutine(Task task) {
  return StartCoroutine(std::string(), std::move(task));
}

TaskHandle Behaviour::StartCoroutine(std::string name, Task task) {
  if (!IsAttached()) {
    game_log::Errorf("StartCoroutine on a {} that is on no object: add the behaviour first",
                     TypeName());
    return {};
  }
  if (!gameObject().activeInHierarchy()) {
    game_log::Warnf("Coroutine '{}' couldn't be started because the game object '{}' is inactive",
                    name, gameObject().Path());
    return {};
  }
  return world().tasks().Start(*this, std::move(name), std::move(task));
}

void Behaviour::StopCoroutine(const TaskHandle& task) {
  if (IsAttached()) world().tasks().Stop(task);
}

void Behaviour::StopCoroutine(std::string_view name) {
  if (IsAttached()) world().tasks().StopNamed(*this, name);
}

void Behaviour::StopAllCoroutines() {
  if (IsAttached()) world().tasks().StopAllOf(*this);
}

// The negative rate asks for a single call instead of a repeating one.
void Behaviour::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, -1); }

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  if (!IsAttached()) return;
  MethodFinder finder(method);
  VisitMethods(finder);
  // Checking now reports a misspelt name at the call that made it, not when the delay ends.
  if (!finder.found) {
    game_log::Warnf("Trying to Invoke method {}.{} couldn't be called: declare it in VisitMethods",
                    TypeName(), method);
    return;
  }
  // Looked up again when due: the call must not outlive the behaviour's declared methods.
  std::string name(method);
  // A rate of 0 or less becomes -1, so a rate of 0 calls once while 0.5 passes through unchanged.
  // The name goes along as well, so CancelInvoke and IsInvoking can find the call by method.
  world().tasks().AddDelayedCall(
      *this, name, [this, name] { CallMethod(name); }, delay, rate > 0 ? rate : -1.0f);
}

void Behaviour::Invoke(std::function<void()> fn, float delay) {
  // An empty function is dropped here because calling it later would throw.
  if (!IsAttached() || !fn) return;
  world().tasks().AddDelayedCall(*this, std::string(), std::move(fn), delay);
}

void Behaviour::CancelInvoke() {
  if (IsAttached()) world().tasks().CancelDelayedCalls(*this);
}

void Behaviour::CancelInvoke(std::string_view method) {
  if (IsAttached()) world().tasks().CancelDelayedCalls(*this, method);
}

bool Behaviour::IsInvoking(std::string_view method) const {
  return IsAttached() && world().tasks().HasDelayedCall(*this, method);
}

bool Behaviour::IsInvoking() const { return IsAttached() && world().tasks().HasDelayedCall(*this); }

bool Behaviour::CallMethod(std::string_view method, std::string_view arg) {
  if (TryCallMethod(method, arg)) return true;
  game_log::Warnf("{} on '{}' has no method '{}' (declare it in VisitMethods)", TypeName(),
                  IsAttached() ? gameObject().Path() : std::string("?"), method);
  return false;
}

bool Behaviour::TryCallMethod(std::string_view method, std::string_view arg) {
  MethodFinder finder(method);
  VisitMethods(finder);
  if (!finder.found) return false;
  // Content decides what gets called by name; a throwing handler must not take the frame down.
  try {
    finder.found(arg);
  } catch (const std::exception& e) {
    game_log::Errorf("{}.{} threw: {}", TypeName(), method, e.what());
  } catch (...) {
    game_log::Errorf("{}.{} threw an unknown exception", TypeName(), method);
  }
  // True means the method was found, even if it threw, so CallMethod does not also log it as
  // missing.
  return true;
}

}  // namespace engine
