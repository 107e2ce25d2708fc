#include "spa/straight_col.h"

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "spa/hair_spa3.h"
#include "spa/spa_objects.h"

namespace spa {

void StraightCol::Press(engine::Collider2D& other, bool newTouch) {
  if (!Counts(other)) return;
  game_log::Debug("striaghtner collide");
  engine::GameObject& hair = other.gameObject();
  if (AlphaOf(hair) >= 1) return;
  if (newTouch) Vibrate();
  if (!IsSoundObjectPlaying("StraightnerSound")) PlaySoundObject("StraightnerSound");
  HairSpa3* variant = HairSpa3::instance.Get();
  // The wet and the dried curls both give way to the straight hair: curls left showing would
  // stand out around it, and later around the cut hair.
  engine::GameObject* curls[] = {variant != nullptr ? variant->WashHair.Get() : nullptr,
                                 variant != nullptr ? variant->CleanHair.Get() : nullptr};
  ChangeAlpha(hair, kStep);
  for (engine::GameObject* curl : curls)
    if (curl != nullptr) ChangeAlpha(*curl, -kStep);
  AdvanceBar(kStep);
  if (AlphaOf(hair) <= kStraight) return;
  SetColour(hair, {1, 1, 1, 1});
  for (engine::GameObject* curl : curls)
    if (curl != nullptr) SetColour(*curl, {1, 1, 1, 0});
  if (variant != nullptr) variant->StraightnerBack();
}

}  // namespace spa
