/*
 * Forwards each request to the ads manager, which is looked up anew on every call; a request made
 * while there is no manager is dropped, not queued for later.
 */
#include "flow/ads_calls.h"

#include "ads/ads_manager.h"

namespace flow::ads_calls {

void Initialize_AdNetworks() {
  if (ads::AdsManager* manager = ads::AdsManager::Instance()) manager->Initialize_AdNetworks();
}
void ShowBanner() {
  if (ads::AdsManager* manager = ads::AdsManager::Instance()) manager->ShowBanner();
}
void HideBanner() {
  if (ads::AdsManager* manager = ads::AdsManager::Instance()) manager->HideBanner();
}
void ShowMREC() {
  if (ads::AdsManager* manager = ads::AdsManager::Instance()) manager->ShowMREC();
}
void HideMREC() {
  if (ads::AdsManager* manager = ads::AdsManager::Instance()) manager->HideMREC();
}

}  // namespace flow::ads_calls
