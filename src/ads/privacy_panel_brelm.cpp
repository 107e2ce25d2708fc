/*
 * Carries a privacy panel through two routes that share one event and one panel object. Creation
 * runs ShowPolicy, which raises yesFlag, hides the panel and records the app-open setting, but
 * stores no consent. AcceptOurPrivacyPolicy stores the consent and only then asks the ads manager
 * to start its networks.
 */
#include "ads/privacy_panel_brelm.h"

#include "ads/ad_constants.h"
#include "ads/ads_manager.h"
#include "ads/splash_popup.h"
#include "core/stored_keys.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace ads {

void PrivacyPanel_Brelm::ShowPolicy() {
  yesFlag = true;
  OnAcceptPolicy.Invoke();
  if (engine::GameObject* panel = PPPanel.Get()) panel->SetActive(false);
  // The world may have no store; the flag is then left unwritten and the other steps still count.
  if (world().HasStore()) world().prefs().SetInt(core::stored_keys::kAppOpenAd, 1);
}

void PrivacyPanel_Brelm::VisitWebsite() { OpenPrivacyPolicy("PrivacyPanel_Brelm"); }

void PrivacyPanel_Brelm::AcceptOurPrivacyPolicy() {
  // Listeners run before the consent is stored, so on a first acceptance they may still find
  // PolicyAccepted false.
  OnAcceptPolicy.Invoke();
  // Made durable at once, as the consent of the splash panel is: it must survive a crash.
  AdConstants::AcceptPolicy();
  if (engine::GameObject* panel = PPPanel.Get()) panel->SetActive(false);
  if (AdsManager* manager = AdsManager::Instance()) {
    manager->Initialize_AdNetworks();
  } else {
    game_log::Error("PrivacyPanel_Brelm: no ads manager in the scene; the ad networks stay off");
  }
}

void PrivacyPanel_Brelm::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, PPPanel);
  GAME_FIELD(v, yesFlag);
  GAME_FIELD(v, OnAcceptPolicy);
}

void PrivacyPanel_Brelm::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, ShowPolicy);
  GAME_METHOD(m, VisitWebsite);
  GAME_METHOD(m, AcceptOurPrivacyPolicy);
}

}  // namespace ads
