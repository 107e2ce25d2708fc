#include "ads/check_internet.h"

#include "platform/device/device_locator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace ads {

void CheckInternet::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, obj); }

void CheckInternet::Start() {
  if (transform().parent() == nullptr) {
    world().DontDestroyOnLoad(gameObject());
  } else {
    game_log::Warnf("CheckInternet on {} is not at the scene's root; it watches this scene only",
                    gameObject().Path());
  }
  StartCoroutine("Watch", Watch());
}

void CheckInternet::OnDestroy() {
  if (paused_) world().input().SetBackKeyTaken(false);
}

engine::Task CheckInternet::Watch() {
  for (;;) {
    Step();
    // Real time: the watch itself stops the game clock while offline.
    co_await engine::WaitForSecondsRealtime{kSecondsBetweenChecks};
  }
}

void CheckInternet::Step() {
  device::DeviceServices* s = device::CurrentDeviceServices();
  const bool online = s != nullptr && s->reachability->Current() != net::NetworkReachability::NotReachable;
  game_log::Info(online ? "Connnected" : "Not Connnected");
  engine::GameObject* panel = obj.Get();
  if (!online && !paused_) {
    savedTimeScale_ = world().time().timeScale();
    savedVolume_ = engine::AudioListener::volume;
    paused_ = true;
    if (panel != nullptr) panel->SetActive(true);
    world().input().SetBackKeyTaken(true);
    world().time().SetTimeScale(0);
    engine::AudioListener::volume = 0;
  } else if (online && paused_) {
    paused_ = false;
    // The panel goes first: a pop-up on it may set the clock and sound on its way out, and what
    // the player had before the pause is what counts.
    if (panel != nullptr) panel->SetActive(false);
    world().input().SetBackKeyTaken(false);
    world().time().SetTimeScale(savedTimeScale_);
    engine::AudioListener::volume = savedVolume_;
  } else if (panel != nullptr && panel->activeSelf() != !online) {
    panel->SetActive(!online);
  }
}

}  // namespace ads
