/*
 * Keeps a promotional picture and its store button matched to an app from the descriptor. With the
 * remote flag off, Start goes no further than hiding a display's picture. Otherwise it starts
 * updateUI from the cache, or a download when there is no cache but a network. A loader makes one
 * picture pass and ends, while a display repeats the pass, Pick and a wait.
 */
#include "promo/native_ads_handler.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "promo/promo_settings.h"

namespace promo {

NativeAdsHandler::NativeAdsHandler() : PromoHandlerBase(kNativeAdsRow) {}

void NativeAdsHandler::VisitFields(engine::FieldVisitor& v) {
  PromoHandlerBase::VisitFields(v);
  GAME_FIELD(v, PromoImage);
  GAME_FIELD(v, PlayBtn);
}

void NativeAdsHandler::Start() {
  if (!SplashLoadCrossPromotion && PromoImage) PromoImage->gameObject().SetActive(false);
  if (!RemoteShowAds()) return;
  configFileUrl = Settings(world()).DescriptorUrl(row());
  BindDataFolder();
  if (utils().ConfigFileExists()) {
    loadConfig();
    StartCoroutine("updateUI", updateUI(false));
  } else if (HasNetwork()) {
    checkForUpdates();
  }
  Info("NativeAds: data path: " + utils().GetSettingsFilePath().string());
}

void NativeAdsHandler::checkForUpdates() { StartDescriptorDownload(); }

engine::Task NativeAdsHandler::AfterAdoption(bool forceReplace) {
  // A newer descriptor restarts the display loop (rather than running a second one beside it),
  // and only its first pass downloads every picture again.
  StopCoroutine("updateUI");
  StartCoroutine("updateUI", updateUI(forceReplace));
  // The restarted loop runs as its own task, so the download task ends here without waiting for
  // it.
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
    // Later passes fetch just the missing pictures, which also retries a failed one on the next
    // turn.
    force = false;
    Pick();
    if (!forceReplace && !_updatesChecked) checkForUpdates();
    co_await engine::WaitForSecondsRealtime{kSecondsPerApp};
  }
}

void NativeAdsHandler::Pick() {
  if (!_currentDesc || _currentDesc->Items.empty()) return;
  const auto& items = _currentDesc->Items;
  // The result is used directly as an index, so this relies on Range leaving out its upper bound:
  // four items need 0 to 3.
  randomNumberofApps = world().random().Range(0, static_cast<int>(items.size()));
  id = items[static_cast<size_t>(randomNumberofApps)].Id;
  if (PromoImage) {
    if (id == RunningAppId()) {
      PromoImage->gameObject().SetActive(false);
    } else {
      PromoImage->gameObject().SetActive(true);
      PromoImage->sprite = utils().GetSprite(static_cast<size_t>(randomNumberofApps));
    }
  }
  if (PlayBtn) {
    // Listeners would otherwise pile up with each pick, and one tap would open several store
    // pages.
    PlayBtn->RemoveAllListeners();
    PlayBtn->AddListener(getBtnAction(id));
  }
}

}  // namespace promo
