#pragma once
// The success feedback both braid scenes share: a random entry of a list of sounds or effects,
// and a log line naming the list when the scene lacks that entry.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace braid::feedback {

/// Plays (with `play`) a uniformly random one of the first `count` entries of `list`.
template <class T, class Play>
void PlayRandom(const engine::Behaviour& owner, const std::vector<engine::Ref<T>>& list, int count,
                const char* field, Play play) {
  const int index = owner.world().random().Range(0, count);
  T* item =
      index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get() : nullptr;
  if (item == nullptr) {
    game_log::Warnf("{}: {} has no entry {}; add it to the scene", owner.gameObject().Path(), field,
                    index);
    return;
  }
  play(*item);
}

}  // namespace braid::feedback
