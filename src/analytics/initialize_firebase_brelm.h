#pragma once
// Start-up of the (unattached) analytics service: when online, it runs one connectivity check.
#include "platform/engine/instance_slot.h"
#include "platform/engine/component.h"

namespace analytics {

class InitializeFirebase_Brelm final : public engine::Behaviour {
  GAME_COMPONENT(InitializeFirebase_Brelm)
 public:
  ~InitializeFirebase_Brelm() override;

  /// The component created last (while it lives).
  [[nodiscard]] static InitializeFirebase_Brelm* instance() { return instance_.Get(); }

  void Awake() override;
  /// With any network reachability, asks the scene's connectivity check to run once.
  void Start() override;
  void AfterCheckInternet(bool resp, int ping);
  void InitializeFirebaseHere() {}

 private:
  static inline engine::InstanceSlot<InitializeFirebase_Brelm> instance_;
};

}  // namespace analytics
