#pragma once
// The pins of the braid decoration: one object named "HairPins", kept across scene loads,
// that the dress-up scene shows only from behind and destroys when the look is finished.
#include "platform/engine/world.h"

namespace dressup {

inline constexpr const char* kHairPinsName = "HairPins";

/// The pins object, or nullptr when the scene was entered without the decoration.
[[nodiscard]] inline engine::GameObject* FindHairPins(engine::World& world) { return world.Find(kHairPinsName); }

}  // namespace dressup
