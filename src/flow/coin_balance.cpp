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
  amount->text = std::to_string(world().prefs().GetInt(core::stored_keys::kTotalCoins));
}

void CoinBalance::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, Amount); }

}  // namespace flow
