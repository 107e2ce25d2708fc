/*
 * Each counted touch uses up the mark it hit, turns it white and switches on the area of the next
 * entry in ColorsCol; the last one starts CuttingHairs on HairSpa3 instead.
 */
#include "spa/scissor_coll.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "spa/hair_spa.h"
#include "spa/hair_spa3.h"
#include "spa/spa_objects.h"

namespace spa {

void ScissorColl::OnTriggerEnter2D(engine::Collider2D& other) {
  // Once all marks are counted, later touches end here, so CuttingHairs is not started twice.
  if (!Counts(other) || counter >= kMarks) return;
  ++counter;
  Vibrate();
  if (HairSpa* hub = HairSpa::instance.Get()) hub->SoundsPlay();
  engine::GameObject& mark = other.gameObject();
  SetTriggerEnabled(mark, false);
  SetColour(mark, {1, 1, 1, 1});
  if (counter == kMarks) {
    if (HairSpa3* variant = HairSpa3::instance.Get()) variant->CuttingHairs();
    return;
  }
  // The counter was already raised, so it is the next mark's index: after the first touch it is 1
  // and ColorsCol[1] opens.
  if (counter < static_cast<int>(ColorsCol.size())) {
    if (engine::GameObject* next = ColorsCol[static_cast<size_t>(counter)].Get()) SetTriggerEnabled(*next, true);
  } else {
    game_log::Errorf("{}: ColorsCol has {} marks; mark {} is missing, so the cut cannot go on", gameObject().Path(),
                     ColorsCol.size(), counter + 1);
  }
}

void ScissorColl::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, counter);
  GAME_FIELD(v, ColorsCol);
}

}  // namespace spa
