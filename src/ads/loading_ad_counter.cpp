/*
 * Asks the ads manager for an interstitial when the panel's count-down ends, then hides the panel
 * after a short delay. The panel closes even when there is no manager.
 */
#include "ads/loading_ad_counter.h"

#include "ads/ads_manager.h"
#include "analytics/send_events.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace ads {

void LoadingAdCounter::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, second);
  GAME_FIELD(v, sec);
}

void LoadingAdCounter::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, ClosePanelCallAd);
  GAME_METHOD(m, DisbalePanel);
}

void LoadingAdCounter::ClosePanelCallAd() {
  if (AdsManager* manager = AdsManager::Instance()) {
    manager->ShowInterstitial({"LoadingAdCOunter"});
  } else {
    game_log::Warn("LoadingAdCounter: no ads manager in the scene; no interstitial asked for");
  }
  game_log::Info(" Showing Static Ad ... AdMob interstitial etc ");
  // The method is named by a string, so renaming DisbalePanel means changing this text as well.
  Invoke("DisbalePanel", 0.3f);
  // Set after the interstitial has been requested, and also when no manager was found.
  analytics::SendEvents::IntersitialPlace = std::string("GamePlay: 30 sec Ad");
}

void LoadingAdCounter::DisbalePanel() { gameObject().SetActive(false); }

}  // namespace ads
