#pragma once
// Shows or hides a promotion object on request (the ad test panel's "show promotion" button).
#include "platform/engine/component.h"
#include "platform/engine/instance_slot.h"

namespace promo {

class ShowCrossPromotion_Brelm final : public engine::Behaviour {
  GAME_COMPONENT(ShowCrossPromotion_Brelm)
 public:
  engine::ObjectRef promo;
  ~ShowCrossPromotion_Brelm() override;

  /// The last one created.
  [[nodiscard]] static ShowCrossPromotion_Brelm* instance() { return instance_.Get(); }

  void Awake() override;
  void ShowCrossPromo();
  void HideCrossPromo();

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  static inline engine::InstanceSlot<ShowCrossPromotion_Brelm> instance_;
};

}  // namespace promo
