#pragma once
// The coin balance in the design menu: a coin and the number of coins she has, no words. It is
// read each time the menu opens, so she sees what her last finished look and its videos paid
// when she comes back from the reward.
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/text.h"

namespace flow {

class CoinBalance final : public engine::Behaviour {
  GAME_COMPONENT(CoinBalance)
 public:
  /// The number beside the coin.
  engine::Ref<engine::Text> Amount;

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace flow
