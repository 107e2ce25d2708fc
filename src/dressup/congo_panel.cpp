/*
 * Adds the completion coins and one play to the stored totals every time the panel is enabled,
 * then logs both results.
 */
#include "dressup/congo_panel.h"

#include "dressup/reward_coins.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace dressup {

void CongoPanel::OnEnable() {
  const int total = reward_coins::AddCoins(world(), reward_coins::kCompletionCoins);
  const float plays = reward_coins::AddPlays(world(), 1.0f);
  game_log::Infof("Congratulations: {} coins, {} plays towards a free girl", total, plays);
}

}  // namespace dressup
