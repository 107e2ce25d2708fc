#pragma once
// Reading and pressing the parental gate the way a grown-up does: the words of its prompt, the
// keys by their labels, through the real pointer path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gate/parental_gate.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/testing/test_world.h"

namespace gate_test {

inline engine::GameObject* GateObject(engine::World& world, const std::string& path = {}) {
  engine::GameObject* root = world.Find(gate::ParentalGate::kObjectName);
  if (root == nullptr || root->IsDestroyed() || path.empty()) return root;
  engine::Transform* t = root->transform().Find(path);
  return t != nullptr ? &t->gameObject() : nullptr;
}

/// The digits the prompt asks for, read from its words; empty when no gate shows.
inline std::vector<int> Challenge(engine::World& world) {
  std::vector<int> digits;
  engine::GameObject* prompt = GateObject(world, "Panel/Prompt");
  if (prompt == nullptr) return digits;
  std::string words = prompt->GetComponent<engine::Text>()->text;
  size_t from = 0;
  while (from <= words.size()) {
    const size_t comma = words.find(", ", from);
    digits.push_back(gate::ParentalGate::DigitOf(std::string_view(words).substr(
        from, comma == std::string::npos ? std::string::npos : comma - from)));
    if (comma == std::string::npos) break;
    from = comma + 2;
  }
  return digits;
}

inline void PressKey(testing_support::TestWorld& tw, int digit) {
  engine::GameObject* key = GateObject(tw.world(), "Panel/Keys/Key" + std::to_string(digit));
  ASSERT_NE(key, nullptr) << "no key " << digit;
  tw.Click(*key->GetComponent<engine::Button>());
}

/// Answers the challenge shown, right or with the keys in reverse order (wrong).
inline void Answer(testing_support::TestWorld& tw, bool right) {
  std::vector<int> digits = Challenge(tw.world());
  ASSERT_EQ(digits.size(), static_cast<size_t>(gate::ParentalGate::kDigits));
  if (!right) std::reverse(digits.begin(), digits.end());
  for (int d : digits) PressKey(tw, d);
}

}  // namespace gate_test
