#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handles.h"

namespace engine {

class FieldVisitor;

/// A UI button: a tap (press and release on it, without dragging) calls its listeners in order.
/// Listeners set in the scene file name an object and a declared method ("target", "method",
/// "arg"); scene files write them as "onClick": [{"target": "Canvas/Menu", "method": "Home"}].
class Button final : public Component {
  GAME_COMPONENT(Button)
 public:
  struct PersistentCall {
    ObjectRef target;
    std::string method;
    std::string arg;
    void VisitFields(FieldVisitor& v);
  };
  bool interactable = true;
  std::vector<PersistentCall> onClickCalls;

  /// Code-added listener; returns its id for RemoveListener.
  int AddListener(std::function<void()> fn);
  /// Safe during Click: a listener removed by an earlier one is not called.
  void RemoveListener(int id);
  void RemoveAllListeners();
  /// Runs every listener (scene-file calls first), as a tap does. Does nothing when the button
  /// is not interactable or not active-and-enabled. A listener may destroy the button or edit
  /// the listeners (a removed listener is skipped).
  void Click();
  [[nodiscard]] bool IsInteractive() const;
  void VisitFields(FieldVisitor& v) override;

 private:
  /// The behaviour that takes `call` on `target`: the one found at an earlier click while it
  /// lives, else the first live behaviour there that declares the method.
  Behaviour* ReceiverOf(GameObject& target, const PersistentCall& call);

  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
  struct Receiver {
    ObjectRef target;
    std::string method;
    Ref<Behaviour> behaviour;
  };
  std::vector<Receiver> receivers_;
};

}  // namespace engine
