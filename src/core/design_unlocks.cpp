#include "core/design_unlocks.h"

#include <algorithm>

namespace core::design_unlocks {

std::optional<Unlock> OnFinishing(int design) {
  for (const Unlock& u : kOnCompletion)
    if (u.finished == design) return u;
  return std::nullopt;
}

std::optional<Unlock> Opening(int design) {
  for (const Unlock& u : kOnCompletion)
    if (u.opens == design) return u;
  return std::nullopt;
}

std::vector<int> PlayableOrderOfAll() {
  std::vector<int> order;
  for (int design : kDesigns)
    if (!Opening(design)) order.push_back(design);
  // Rounds: what the designs of the last round open comes next. A chain of locks is at most
  // as long as the table, so the rounds end.
  size_t roundStart = 0;
  while (roundStart < order.size()) {
    const size_t roundEnd = order.size();
    std::vector<int> opened;
    for (size_t i = roundStart; i < roundEnd; ++i)
      if (const std::optional<Unlock> u = OnFinishing(order[i]);
          u && std::find(order.begin(), order.end(), u->opens) == order.end())
        opened.push_back(u->opens);
    std::sort(opened.begin(), opened.end());
    order.insert(order.end(), opened.begin(), opened.end());
    roundStart = roundEnd;
  }
  return order;
}

}  // namespace core::design_unlocks
