#pragma once
// The success feedback every play scene gives: a random one of a list of sounds or effects.
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace play {

/// The entry a success feedback plays: a uniform draw among the first `count` of `listSize`
/// entries. A list shorter than `count` (the scene lacks some) draws among the entries it has
/// and logs which list of `owner` is short; an empty one draws nothing and logs: -1.
[[nodiscard]] int DrawFeedback(const engine::Behaviour& owner, size_t listSize, int count,
                               std::string_view field);

/// The log line of an empty entry of the scene field `field` that PlayRandom drew.
void ReportEmptyFeedback(const engine::Behaviour& owner, std::string_view field, int index);

/// Plays a random one of the first `count` entries of `list` (the scene field `field`); an
/// entry the scene left empty is logged and nothing plays.
template <class T>
void PlayRandom(const engine::Behaviour& owner, const std::vector<engine::Ref<T>>& list, int count,
                std::string_view field) {
  const int index = DrawFeedback(owner, list.size(), count, field);
  if (index < 0) return;
  if (T* item = list[static_cast<size_t>(index)].Get()) {
    item->Play();
    return;
  }
  ReportEmptyFeedback(owner, field, index);
}

}  // namespace play
