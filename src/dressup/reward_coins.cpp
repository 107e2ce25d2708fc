/*
 * Adds to the coin total and the play count in the world's preferences; a video reward does both,
 * with the coin amount fixed and the plays chosen by the caller.
 */
#include "dressup/reward_coins.h"

#include "analytics/send_events.h"
#include "core/stored_keys.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace dressup::reward_coins {

namespace keys = core::stored_keys;

// Returns the new total, so 100 stored plus 50 gives 150; a negative amount lowers it, with no
// floor.
int AddCoins(engine::World& world, int coins) {
  store::KeyValueStore& prefs = world.prefs();
  const int total = prefs.GetInt(keys::kTotalCoins) + coins;
  prefs.SetInt(keys::kTotalCoins, total);
  return total;
}

float AddPlays(engine::World& world, float plays) {
  store::KeyValueStore& prefs = world.prefs();
  const float total = prefs.GetFloat(keys::kPlayTime) + plays;
  prefs.SetFloat(keys::kPlayTime, total);
  return total;
}

void PayVideoReward(engine::World& world, float plays) {
  const int total = AddCoins(world, kVideoCoins);
  game_log::Infof("PlayerPref coins wala = {}", total);
  AddPlays(world, plays);
}

}  // namespace dressup::reward_coins
