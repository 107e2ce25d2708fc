#pragma once
// The stored reward counters the completion panels share: the coin balance and the
// completions counted towards the next free girl.
#include <string_view>

namespace engine {
class World;
}

namespace dressup::reward_coins {

inline constexpr int kCompletionCoins = 20;
inline constexpr int kVideoCoins = 40;
/// Completions that make the offered girl claimable.
inline constexpr float kPlaysForFreeCharacter = 5.0f;

/// "TotalCoins" += `coins`; returns the new balance.
int AddCoins(engine::World& world, int coins);
/// "PlayTime" += `plays`; returns the new value.
float AddPlays(engine::World& world, float plays);
/// Pays a video reward: 40 coins (logged with the balance) and `plays` completions.
void PayVideoReward(engine::World& world, float plays);

}  // namespace dressup::reward_coins
