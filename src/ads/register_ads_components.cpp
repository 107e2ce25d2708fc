/*
 * Hands the engine one global callback that registers the ad layer's component types, debug panels
 * included, in whatever registry it is given. The callback captures nothing, so it can serve more
 * than one registry. A type left out of the list is not registered here, so a new component needs
 * both its include and its line.
 */
#include "ads/register_ads_components.h"

#include <mutex>

#include "ads/ab_testing_script.h"
#include "ads/ad_network_admob.h"
#include "ads/ad_network_app_lovin.h"
#include "ads/ads_manager.h"
#include "ads/anr.h"
#include "ads/app_open_adapter.h"
#include "ads/check_internet.h"
#include "ads/fetch_ads_remote_settings.h"
#include "ads/internet_speed_test.h"
#include "ads/loading_ad_counter.h"
#include "ads/no_internet_popup.h"
#include "ads/privacy_panel_brelm.h"
#include "ads/rewarded_ad_adapter.h"
#include "ads/splash_popup.h"
#include "ads/test_ad_calls.h"
#include "ads/test_ads.h"
#include "ads/ui_show_ads.h"
#include "ads/unscale_time.h"
#include "platform/engine/component_registry.h"

namespace ads {

void RegisterAdsComponents() {
  static std::once_flag once;
  // The flag makes repeat calls do nothing. Callers arriving together wait until the first has
  // finished, so the callback is added once.
  std::call_once(once, [] {
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      registry.Register<AdsManager>();
      registry.Register<AdNetworkAdmob>();
      registry.Register<AdNetworkAppLovin>();
      registry.Register<InternetSpeedTest>();
      registry.Register<FetchAdsRemoteSettings>();
      registry.Register<RewardedAdAdapter>();
      registry.Register<AppOpenAdapter>();
      registry.Register<SplashPopup>();
      registry.Register<PrivacyPanel_Brelm>();
      registry.Register<LoadingAdCounter>();
      registry.Register<Gorbleton::UIShowAds>();
      registry.Register<ABTestingScript>();
      registry.Register<TestAdCalls>();
      registry.Register<TestAds>();
      registry.Register<CheckInternet>();
      registry.Register<ANR>();
      registry.Register<UnscaleTime>();
      registry.Register<NoInternetPopup>();
    });
  });
}

}  // namespace ads
