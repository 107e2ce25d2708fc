/*
 * Rotates one picture and its store button through the descriptor's items. The base class's Start
 * either runs updateUI from the cache or downloads a descriptor first; updateUI fills in the
 * picture files and then alternates Pick with a wait, while a loader instance stops after the
 * fill.
 */
#include "promo/native_ads_handler.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace promo {

NativeAdsHandler::NativeAdsHandler() : PromoHandlerBase(kNativeAdsRow) {}

void NativeAdsHandler::VisitFields(engine::FieldVisitor& v) {
  PromoHandlerBase::VisitFields(v);
  GAME_FIELD(v, PromoImage);
  GAME_FIELD(v, PlayBtn);
}

bool NativeAdsHandler::BeforeStart() {
  if (!SplashLoadCrossPromotion && PromoImage) PromoImage->gameObject().SetActive(false);
  return RemoteShowAds();
}

void NativeAdsHandler::checkForUpdates() { StartDescriptorDownload(); }

engine::Task NativeAdsHandler::AfterAdoption(bool forceReplace) {
  // A newer descriptor restarts the display loop (rather than running a second one beside it),
  // and only its first pass downloads every picture again.
  StopCoroutine("updateUI");
  StartCoroutine("updateUI", updateUI(forceReplace));
  co_return;
}

engine::Task NativeAdsHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    game_log::Error("NativeAds: desciptor is NULL");
    co_return;
  }
  if (SplashLoadCrossPromotion) {
    co_await PicturePass(forceReplace);
    co_return;
  }
  bool force = forceReplace;
  for (;;) {
    co_await PicturePass(force);
    force = false;
    co_await Pick();
    // StartDescriptorDownload raises this flag, so a loop started from the cache asks for a newer
    // descriptor after its first pick and not again on later rounds.
    if (!forceReplace && !_updatesChecked) checkForUpdates();
    co_await engine::WaitForSecondsRealtime{kSecondsPerApp};
  }
}

engine::Task NativeAdsHandler::Pick() {
  if (!_currentDesc || _currentDesc->Items.empty()) co_return;
  const auto& items = _currentDesc->Items;
  randomNumberofApps = world().random().Range(0, static_cast<int>(items.size()));
  id = items[static_cast<size_t>(randomNumberofApps)].Id;
  if (PlayBtn) {
    // Without this, a tap would also run the actions of the apps picked earlier.
    PlayBtn->RemoveAllListeners();
    PlayBtn->AddListener(getBtnAction(id));
  }
  // The position selects the picture file; the id lets ShowPicture hide the image when the pick is
  // the running app itself.
  co_await ShowPicture(PromoImage, static_cast<size_t>(randomNumberofApps), id);
}

}  // namespace promo
