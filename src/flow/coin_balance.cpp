/*
 * Keeps a text in step with the stored coin total by polling. Enabling draws the number at once;
 * after that each frame compares the stored total with the last one drawn and rewrites the text
 * only when they differ.
 */
#include "flow/coin_balance.h"

#include <string>

#include "core/stored_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace flow {

void CoinBalance::OnEnable() {
  engine::Text* amount = Amount.Get();
  if (amount == nullptr) {
    game_log::Warnf("{}: no Amount text is set; the coin balance shows no number", gameObject().Path());
    return;
  }
  shown_ = -1;
  Show(world().prefs().GetInt(core::stored_keys::kTotalCoins));
}

void CoinBalance::Update() {
  // A stored int is read from memory: cheap enough to follow every frame.
  const int coins = world().prefs().GetInt(core::stored_keys::kTotalCoins);
  if (coins != shown_) Show(coins);
}

void CoinBalance::Show(int coins) {
  engine::Text* amount = Amount.Get();
  // Leaving before shown_ changes keeps the new total pending, so Update tries again on later
  // frames.
  if (amount == nullptr) return;
  amount->text = std::to_string(coins);
  shown_ = coins;
}

void CoinBalance::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, Amount); }

}  // namespace flow
