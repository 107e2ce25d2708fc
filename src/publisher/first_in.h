#pragma once
// Placed in the first scene: asks for the splash ad and cycles the floating native ad (about
// 30 s shown, 3 s hidden, first shown about 8 s after start). Kept across scene loads.
#include "platform/engine/instance_slot.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace publisher {

class FirstIn final : public engine::Behaviour {
  GAME_COMPONENT(FirstIn)
 public:
  ~FirstIn() override;

  /// The registered FirstIn while it lives.
  [[nodiscard]] static FirstIn* Instance() { return instance_.Get(); }

  /// Seconds until the floating native ad is hidden (then shown again 3 s later).
  float timer = 5.0f;

  /// A second FirstIn (the first scene loaded again) destroys its object, yet still asks for
  /// the splash ad, as the first one did.
  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  static inline engine::InstanceSlot<FirstIn> instance_;
};

}  // namespace publisher
