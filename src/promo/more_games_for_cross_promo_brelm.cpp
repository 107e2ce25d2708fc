/*
 * Cycles a raw image through a list of pictures and opens a link behind the gate on a tap.
 * Enabling the object checks that at least one picture is set and starts the Cycle coroutine. With
 * no picture, and again whenever the object is disabled, the parent object is switched off as
 * well.
 */
#include "promo/more_games_for_cross_promo_brelm.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "gate/gated_links.h"
#include "platform/device/device_locator.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace promo {

void MoreGamesForCrossPromo_Brelm::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, moreImages);
  GAME_FIELD(v, rawImage);
}

void MoreGamesForCrossPromo_Brelm::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, MoreGames); }

void MoreGamesForCrossPromo_Brelm::HideParent() {
  if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

void MoreGamesForCrossPromo_Brelm::OnEnable() {
  const bool any = std::any_of(moreImages.begin(), moreImages.end(), [](const auto& s) { return s != nullptr; });
  if (!any) {
    game_log::Error("More images has no texture in MoreGamesForCrossPromo_Brelm");
    HideParent();
    return;
  }
  // Cycle waits a second before its first change, so the first entry has to be put up here.
  if (rawImage) rawImage->texture = moreImages[0];
  StartCoroutine("Cycle", Cycle());
}

void MoreGamesForCrossPromo_Brelm::OnDisable() { HideParent(); }

engine::Task MoreGamesForCrossPromo_Brelm::Cycle() {
  size_t index = 0;
  while (gameObject().activeInHierarchy()) {
    co_await engine::WaitForSecondsRealtime{1.0f};
    if (moreImages.empty()) co_return;
    // With three pictures the indexes run 1, 2, 0, 1. The list may have been emptied during the
    // wait, and the check above keeps this from dividing by zero.
    index = (index + 1) % moreImages.size();
    if (rawImage) rawImage->texture = moreImages[index];
  }
}

void MoreGamesForCrossPromo_Brelm::MoreGames() {
  ads::AdsManager* manager = ads::AdsManager::Instance();
  device::DeviceServices* s = device::CurrentDeviceServices();
  if (manager == nullptr || s == nullptr) {
    game_log::Warn("MoreGamesForCrossPromo_Brelm: no ads manager or URL opener; the more-games page stays closed");
    return;
  }
  gate::OpenUrlBehindGate("More games", manager->MoreGames);
}

}  // namespace promo
