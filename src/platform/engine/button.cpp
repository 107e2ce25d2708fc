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
    Behaviour* receiver = nullptr;
    for (const auto& c : target->components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && !b->IsDestroyed() && Declares(*b, call.method)) {
        receiver = b;
        break;
      }
    }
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

void Button::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  GAME_FIELD(v, interactable);
  GAME_FIELD_NAMED(v, "onClick", onClickCalls);
}

}  // namespace engine
