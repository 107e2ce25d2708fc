#pragma once
// The loading-screen ad panel: when its count-down ends (an animation event) it asks for an
// interstitial and hides itself.
#include "platform/engine/component.h"
#include "platform/engine/text.h"

namespace ads {

class LoadingAdCounter final : public engine::Behaviour {
  GAME_COMPONENT(LoadingAdCounter)
 public:
  int second = 0;
  engine::Ref<engine::Text> sec;

  /// Asks for an interstitial (placement "LoadingAdCOunter"), labels the place, and hides the
  /// panel 0.3 s later.
  void ClosePanelCallAd();
  void DisbalePanel();

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace ads
