#pragma once
// The coin balance in the design menu: a coin and the number of coins she has, no words. It
// follows the stored coins while the menu shows, so she sees what her last finished look paid
// when she comes back from the reward, and a video's coins that land after she is back too.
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
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Show(int coins);
  int shown_ = -1;
};

}  // namespace flow
