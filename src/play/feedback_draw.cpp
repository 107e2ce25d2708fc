/*
 * Chooses a feedback index and reports gaps in scene lists as warnings naming the owner's path and
 * the field, rather than stopping play.
 */
#include "play/feedback_draw.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace play {

int DrawFeedback(const engine::Behaviour& owner, size_t listSize, int count,
                 std::string_view field) {
  // A negative count becomes 0 before the cast, since -1 as size_t would be huge and let the whole
  // list through. With 3 entries and a count of 5, have is 3.
  const int have =
      static_cast<int>(std::min<size_t>(listSize, static_cast<size_t>(std::max(count, 0))));
  if (have <= 0) {
    game_log::Warnf("{}: {} is empty; nothing played (add its entries to the scene)",
                    owner.gameObject().Path(), field);
    return -1;
  }
  // A short list still gives the child a sound: the draw stays among the entries there are.
  if (have < count)
    game_log::Warnf(
        "{}: {} has {} of its {} entries; drawn among those (add the rest to the scene)",
        owner.gameObject().Path(), field, have, count);
  return owner.world().random().Range(0, have);
}

void ReportEmptyFeedback(const engine::Behaviour& owner, std::string_view field, int index) {
  game_log::Warnf("{}: {} has no entry {}; add it to the scene", owner.gameObject().Path(), field,
                  index);
}

}  // namespace play
