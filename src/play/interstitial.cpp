/*
 * Forwards a placement to the current ads manager, looked up anew at each call.
 */
#include "play/interstitial.h"

#include "ads/ads_manager.h"

namespace play {

void ShowInterstitial(const char* placement) {
  if (ads::AdsManager* manager = ads::AdsManager::Instance())
    manager->ShowInterstitial({placement});
}

}  // namespace play
