/*
 * Starts a task on its owner and tests its last yield; a non-bool or empty value matches neither
 * bool.
 */
#include "promo/coroutine_with_data.h"

namespace promo {

CoroutineWithData::CoroutineWithData(engine::Behaviour& owner, engine::Task target)
    : coroutine(owner.StartCoroutine(std::move(target))) {}

bool CoroutineWithData::ResultIs(bool expected) const {
  const std::any value = result();
  const bool* b = std::any_cast<bool>(&value);
  return b != nullptr && *b == expected;
}

}  // namespace promo
