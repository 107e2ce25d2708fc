#pragma once
// Which design opens which: finishing a design writes 1 under the lock key of the design it
// opens, and the design menu hides that lock on its next visit. The menu, the dress-up's
// completion and the bot's whole-game order all read this one table.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/stored_keys.h"

namespace core::design_unlocks {

struct Unlock {
  /// The design whose completion opens...
  int finished;
  /// ...the design numbered here, whose lock object is named `key`.
  int opens;
  std::string_view key;
};

namespace keys = core::stored_keys;

inline constexpr std::array<Unlock, 7> kOnCompletion = {{
    {14, 2, keys::kStyle2btnLock},
    {12, 3, keys::kStyle3btnLock},
    {9, 10, keys::kStyle10btnLock},
    {5, 14, keys::kStyle14btnLock},
    {1, 12, keys::kStyle12btnLock},
    {7, 8, keys::kStyle8btnLock},
    {4, 6, keys::kStyle6btnLock},
}};

/// The menu's designs; 11 was never made.
inline constexpr std::array<int, 14> kDesigns = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15};

/// The unlock that finishing `design` earns, if any.
[[nodiscard]] std::optional<Unlock> OnFinishing(int design);
/// The unlock that opens `design`; none for a design open from the start.
[[nodiscard]] std::optional<Unlock> Opening(int design);

/// Every design once, in an order a child with a fresh store can play: the designs open from
/// the start by number, then each locked one as soon as the design that opens it has been
/// played (designs opened by the same round by number).
[[nodiscard]] std::vector<int> PlayableOrderOfAll();

}  // namespace core::design_unlocks
