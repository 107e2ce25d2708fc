/*
 * Opens a lock for good, either from a rewarded video's callback or directly, with both ways
 * ending in Unlock.
 */
#include "dressup/char_lock.h"

#include "platform/engine/button.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "publisher/mine_sdk_manager.h"

namespace dressup {

void CharLock::AdsUnlock() {
  // The lock may be gone when the video ends; then the callback does nothing.
  const engine::Ref<CharLock> self(this);
  publisher::MineSDKManager::Instance().ShowReward([self] {
    if (CharLock* lock = self.Get()) lock->Unlock();
  });
}

void CharLock::HeartUnlock(int /*unlockNum*/) { Unlock(); }

void CharLock::Unlock() {
  // Stored before the parent is looked up, so the unlock is kept even when there is no button to
  // enable.
  world().prefs().SetInt(gameObject().name, 1);
  gameObject().SetActive(false);
  engine::Transform* parent = transform().parent();
  engine::Button* button = parent ? parent->gameObject().GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    game_log::Warnf("{}: unlocked, but its parent has no button to make usable", gameObject().Path());
    return;
  }
  button->interactable = true;
}

void CharLock::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, AdsUnlock);
  GAME_METHOD(m, HeartUnlock);
}

}  // namespace dressup
