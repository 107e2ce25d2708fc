/*
 * Keeps one instance across scene loads and drives the floating native ad from a single countdown
 * that is allowed to run below zero.
 */
#include "publisher/first_in.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "publisher/mine_sdk_manager.h"
#include "publisher/zelt_sdk_manager.h"

namespace publisher {

FirstIn::~FirstIn() { instance_.ClearIf(this); }

void FirstIn::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, timer); }

void FirstIn::Awake() {
  FirstIn* registered = instance_.Get();
  if (registered != nullptr && registered != this) {
    world().Destroy(gameObject());
  } else {
    instance_.Set(this);
    world().DontDestroyOnLoad(gameObject());
  }
  if (ZeltSDKManager* manager = ZeltSDKManager::Instance()) manager->ShowSplash();
}

void FirstIn::Update() {
  // A duplicate waits for its deferred destroy without touching the ads.
  if (gameObject().IsDestroyed()) return;
  timer -= world().time().deltaTime();
  if (timer <= 0.0f) {
    // Repeated on each update while the timer is between 0 and -3; the update that passes -3 hides
    // once more, then shows the ad and restarts the count.
    MineSDKManager::Instance().HidenNativeLucency();
    if (timer < -3.0f) {
      MineSDKManager::Instance().ShowNativeLucency(0.0f, 0.0f);
      timer = 30.0f;
    }
  }
}

}  // namespace publisher
