/*
 * Leads the player from the policy question to running ad networks. Start either goes straight to
 * OnPolicyAccepted or shows the panel, whose Accept joins the same path after storing the answer.
 * The policy page opens through a free function that needs a manager, a URL opener and a
 * configured address.
 */
#include "ads/splash_popup.h"

#include "ads/ad_constants.h"
#include "ads/ads_manager.h"
#include "gate/gated_links.h"
#include "platform/device/device_locator.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace ads {

void OpenPrivacyPolicy(const char* who) {
  AdsManager* manager = AdsManager::Instance();
  device::DeviceServices* services = device::CurrentDeviceServices();
  if (manager == nullptr || services == nullptr || !services->urlOpener) {
    game_log::Warnf("{}: no ads manager or URL opener; the privacy policy stays closed", who);
    return;
  }
  if (manager->PrivacyPolicy.empty()) {
    game_log::Warnf("{}: no privacy-policy address is configured", who);
    return;
  }
  gate::OpenUrlBehindGate("Privacy policy", manager->PrivacyPolicy);
}

void SplashPopup::Start() {
  if (AdConstants::PolicyAccepted()) {
    OnPolicyAccepted();
  } else if (engine::GameObject* panel = PolicyPanel.Get()) {
    panel->SetActive(true);
  }
}

void SplashPopup::Accept() {
  // Stored before anything else runs, so the next Start takes the accepted branch.
  AdConstants::AcceptPolicy();
  OnPolicyAccepted();
}

void SplashPopup::VisitWebsite() { OpenPrivacyPolicy("SplashPopup"); }

void SplashPopup::OnPolicyAccepted() {
  // A missing manager is logged but does not stop the flow: the panel still closes and the event
  // still runs.
  if (AdsManager* manager = AdsManager::Instance()) {
    manager->Initialize_AdNetworks();
  } else {
    game_log::Error("SplashPopup: no ads manager in the scene; the ad networks stay off");
  }
  if (engine::GameObject* panel = PolicyPanel.Get()) panel->SetActive(false);
  // Comes last because a wired call may load another scene.
  OnPolicyAccept.Invoke();
}

void SplashPopup::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, PolicyPanel);
  GAME_FIELD(v, OnPolicyAccept);
}

void SplashPopup::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, Accept);
  GAME_METHOD(m, VisitWebsite);
}

}  // namespace ads
