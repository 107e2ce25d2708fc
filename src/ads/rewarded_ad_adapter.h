#pragma once
// A button's rewarded video: played through the publisher, OnRewardComplete runs on the reward.
#include <string>
#include <vector>

#include "ads/editor_event.h"
#include "platform/engine/component.h"

namespace ads {

class RewardedAdAdapter final : public engine::Behaviour {
  GAME_COMPONENT(RewardedAdAdapter)
 public:
  std::vector<std::string> PlacementName;
  EditorEvent OnRewardComplete;

  /// Asks the publisher for a rewarded video; OnRewardComplete runs when it grants the reward
  /// (not at all if this adapter is gone by then).
  void CallRewardedAd();

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace ads
