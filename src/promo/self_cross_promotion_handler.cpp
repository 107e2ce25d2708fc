/*
 * Picks a random app from the descriptor, shows its picture and points both buttons at its store
 * page. With a cached file, Start shows that first and leaves the download to the end of updateUI;
 * without one it downloads at once if there is a network, and updateUI follows through
 * AfterAdoption. A loader instance stops after the picture pass.
 */
#include "promo/self_cross_promotion_handler.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "promo/promo_settings.h"

namespace promo {

SelfCrossPromotionHandler::SelfCrossPromotionHandler() : PromoHandlerBase(kSelfCrossPromoRow) {}

void SelfCrossPromotionHandler::VisitFields(engine::FieldVisitor& v) {
  PromoHandlerBase::VisitFields(v);
  GAME_FIELD(v, PromoImage);
  GAME_FIELD(v, PlayBtn);
  GAME_FIELD(v, OkBtn);
}

void SelfCrossPromotionHandler::Start() {
  // Hidden before the showAds test, so the picture also stays hidden when the flag is off.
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
  Info("SelfCrossPromo: data path: " + utils().GetSettingsFilePath().string());
}

void SelfCrossPromotionHandler::checkForUpdates() { StartDescriptorDownload(); }

engine::Task SelfCrossPromotionHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    game_log::Error("SelfCrossPromo: desciptor is NULL");
    co_return;
  }
  co_await PicturePass(forceReplace);
  // The picture pass can wait on downloads, so the descriptor is tested again. No wait follows,
  // which keeps the items reference below valid.
  if (SplashLoadCrossPromotion || !_currentDesc) co_return;
  const auto& items = _currentDesc->Items;
  if (!items.empty()) {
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
    for (engine::Button* b : {PlayBtn.Get(), OkBtn.Get()}) {
      if (b == nullptr) continue;
      // updateUI can run again after a download; without this a click would also open the app
      // picked earlier.
      b->RemoveAllListeners();
      b->AddListener(getBtnAction(id));
    }
  }
  if (!forceReplace && !_updatesChecked) checkForUpdates();
}

}  // namespace promo
