#include "platform/engine/button.h"

#include <algorithm>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace engine {

namespace {

/// Finds whether a behaviour declares a method, without calling anything.
class MethodFinder final : public MethodVisitor {
 public:
  explicit MethodFinder(std::string_view name) : name_(name) {}
  void Method(std::string_view name, const std::function<void(std::string_view)>&) override {
    if (name == name_) found = true;
  }
  bool found = false;

 private:
  std::string_view name_;
};

bool Declares(Behaviour& b, std::string_view method) {
  MethodFinder finder(method);
  b.VisitMethods(finder);
  return finder.found;
}

}  // namespace

void Button::PersistentCall::VisitFields(FieldVisitor& v) {
  GAME_FIELD(v, target);
  GAME_FIELD(v, method);
  GAME_FIELD(v, arg);
}

int Button::AddListener(std::function<void()> fn) {
  const int id = nextListener_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void Button::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

bool Button::IsInteractive() const {
  return interactable && enabled() && !IsDestroyed() && !gameObject().IsDestroyed() &&
         gameObject().activeInHierarchy();
}

void Button::Click() {
  if (!IsInteractive()) return;
  // Listeners may destroy this button (scene changes do) or edit the listener list: work from
  // copies and check the button still exists after every call. A destroy only takes effect at
  // the end of the frame, so the rest of the click still runs, as the scene code expects.
  const Ref<Button> self(this);
  const std::string where = gameObject().Path();
  const std::vector<PersistentCall> calls = onClickCalls;
  for (const PersistentCall& call : calls) {
    GameObject* target = call.target.Get();
    if (!target || target->IsDestroyed()) {
      game_log::Warnf("Button '{}': the object for '{}' is gone", where, call.method);
      continue;
    }
    Behaviour* receiver = ReceiverOf(*target, call);
    if (!receiver) {
      game_log::Warnf("Button '{}': no behaviour on '{}' has a method '{}'", where, target->Path(),
                      call.method);
      continue;
    }
    receiver->CallMethod(call.method, call.arg);
    if (!self.Get()) return;
  }
  const auto snapshot = listeners_;
  for (const auto& [id, fn] : snapshot) {
    if (!self.Get()) return;
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                        [id = id](const auto& l) { return l.first == id; });
    if (stillThere && fn) fn();
  }
}

Behaviour* Button::ReceiverOf(GameObject& target, const PersistentCall& call) {
  // Components are only ever added after the others, so the first behaviour that declares the
  // method stays the first while it lives: it is looked for again only once it is gone.
  auto known = std::find_if(receivers_.begin(), receivers_.end(), [&](const Receiver& r) {
    return r.target.Get() == &target && r.method == call.method;
  });
  if (known != receivers_.end()) {
    Behaviour* b = known->behaviour.Get();
    if (b && !b->IsDestroyed() && &b->gameObject() == &target) return b;
  }
  Behaviour* found = nullptr;
  for (const auto& c : target.components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && !b->IsDestroyed() && Declares(*b, call.method)) {
      found = b;
      break;
    }
  }
  if (!found) return nullptr;
  if (known != receivers_.end()) {
    known->behaviour = Ref<Behaviour>(found);
  } else {
    std::erase_if(receivers_, [](const Receiver& r) { return !r.target; });
    receivers_.push_back({target.ref(), call.method, Ref<Behaviour>(found)});
  }
  return found;
}

void Button::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  GAME_FIELD(v, interactable);
  GAME_FIELD_NAMED(v, "onClick", onClickCalls);
}

}  // namespace engine
