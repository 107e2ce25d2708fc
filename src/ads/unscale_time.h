#pragma once
// The stall count-down: its animation calls CallTimer at each step; after five steps without
// the component being switched off and on again it reports a stall ("ANR Generated").
#include "platform/engine/component.h"
#include "platform/engine/text.h"

namespace ads {

class UnscaleTime final : public engine::Behaviour {
  GAME_COMPONENT(UnscaleTime)
 public:
  float RealTime = 5;
  engine::Ref<engine::Text> countxt;
  engine::Ref<engine::Text> ANRtxt;

  void OnEnable() override;
  void OnDisable() override;
  void CallTimer();

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  engine::Task Timer();
  void ShowCount();
  void ResetAnimation(bool enabled);
};

}  // namespace ads
