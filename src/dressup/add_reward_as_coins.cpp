/*
 * Settles a rewarded video in the stored values, with or without an open panel.
 */
#include "dressup/add_reward_as_coins.h"

#include "analytics/send_events.h"
#include "dressup/char_free_panel.h"
#include "dressup/reward_coins.h"
#include "platform/engine/fields.h"
#include "platform/engine/world.h"

namespace dressup {

void AddRewardAsCoins::AddRewardAfterVideo() {
  // Paid before the panel is told: AfterDoubleCoins reads the stored play time back to fill the
  // bar.
  reward_coins::PayVideoReward(world(), 1.0f);
  if (CharFreePanel* panel = CharFreePanel::instance.Get()) {
    panel->Paid(reward_coins::kVideoCoins);
    panel->AfterDoubleCoins();
  }
  analytics::SendEvents::IntersitialPlace = "Final Scene: 2x Double Reward";
}

void AddRewardAsCoins::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, AddRewardAfterVideo); }

}  // namespace dressup
