/*
 * Switches the AdMob adapter's show-on-load flag on at start and off when this component is
 * disabled, reaching the adapter through the ads manager.
 */
#include "ads/app_open_adapter.h"

#include "ads/ad_constants.h"
#include "ads/ad_network_admob.h"
#include "ads/ads_manager.h"
#include "platform/log/log.h"

namespace ads {
namespace {

AdNetworkAdmob* ManagersAdmob() {
  AdsManager* manager = AdsManager::Instance();
  return manager != nullptr ? manager->Admob.Get() : nullptr;
}

}  // namespace

void AppOpenAdapter::Start() {
  if (!AdConstants::ShowAppOpenAfterwards()) return;
  if (AdNetworkAdmob* admob = ManagersAdmob()) {
    admob->ShowAppOpenOnLoad = true;
  } else {
    game_log::Warn("AppOpenAdapter: no ads manager with an AdMob adapter; app-open ads stay off");
  }
}

void AppOpenAdapter::OnDisable() {
  // Clears the flag even if Start returned early and never set it; without a manager or adapter
  // nothing happens.
  if (AdNetworkAdmob* admob = ManagersAdmob()) admob->ShowAppOpenOnLoad = false;
}

}  // namespace ads
