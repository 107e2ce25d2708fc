#pragma once
// A rewarded video wired up in the scene: pays 40 coins and one completion, and refreshes the
// free-girl bar if its panel is up.
#include "platform/engine/component.h"

namespace dressup {

class AddRewardAsCoins final : public engine::Behaviour {
  GAME_COMPONENT(AddRewardAsCoins)
 public:
  void AddRewardAfterVideo();
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace dressup
