/*
 * Runs the self-promotion window: one entry of the current descriptor is picked at random, its
 * picture shown and both buttons pointed at its store page. The shared start sequence and each
 * adopted download meet in updateUI, whose picture pass fills the cache first.
 */
#include "promo/self_cross_promotion_handler.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace promo {

SelfCrossPromotionHandler::SelfCrossPromotionHandler() : PromoHandlerBase(kSelfCrossPromoRow) {}

void SelfCrossPromotionHandler::VisitFields(engine::FieldVisitor& v) {
  PromoHandlerBase::VisitFields(v);
  GAME_FIELD(v, PromoImage);
  GAME_FIELD(v, PlayBtn);
  GAME_FIELD(v, OkBtn);
}

bool SelfCrossPromotionHandler::BeforeStart() {
  // Hidden before the flag is read, so the picture stays hidden when showAds stops the start
  // sequence.
  if (!SplashLoadCrossPromotion && PromoImage) PromoImage->gameObject().SetActive(false);
  return RemoteShowAds();
}

void SelfCrossPromotionHandler::checkForUpdates() { StartDescriptorDownload(); }

engine::Task SelfCrossPromotionHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    game_log::Error("SelfCrossPromo: desciptor is NULL");
    co_return;
  }
  co_await PicturePass(forceReplace);
  // Checked again because the descriptor can change during the picture pass; the items reference
  // is taken only afterwards for the same reason.
  if (SplashLoadCrossPromotion || !_currentDesc) co_return;
  const auto& items = _currentDesc->Items;
  if (!items.empty()) {
    randomNumberofApps = world().random().Range(0, static_cast<int>(items.size()));
    id = items[static_cast<size_t>(randomNumberofApps)].Id;
    for (engine::Button* b : {PlayBtn.Get(), OkBtn.Get()}) {
      if (b == nullptr) continue;
      // updateUI can run again after an adoption; without this, one tap would also open the
      // earlier pick.
      b->RemoveAllListeners();
      b->AddListener(getBtnAction(id));
    }
    co_await ShowPicture(PromoImage, static_cast<size_t>(randomNumberofApps), id);
  }
  if (!forceReplace && !_updatesChecked) checkForUpdates();
}

}  // namespace promo
