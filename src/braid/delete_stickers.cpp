/*
 * Destroys a sticker that enters this object's trigger, provided the object bears one of five zone
 * names and the other carries the "Stickers" tag.
 */
#include "braid/delete_stickers.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/engine/collider_2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace braid {

void DeleteStickers::OnTriggerEnter2D(engine::Collider2D& other) {
  static constexpr std::array<std::string_view, 5> kZones = {"Delete1", "Delete2", "Delete3",
                                                             "Delete4", "Delete5"};
  const std::string_view name = gameObject().name;
  // The whole name must match: an object called "Delete6" removes nothing until it is added to
  // kZones.
  if (std::find(kZones.begin(), kZones.end(), name) == kZones.end()) return;
  if (!other.gameObject().CompareTag("Stickers")) return;
  game_log::Debug("Deleted");
  world().Destroy(other.gameObject());
}

}  // namespace braid
