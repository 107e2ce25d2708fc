/*
 * Runs one AppLovin ad unit per format, with ids copied from the manager before the SDK starts. A
 * successful start loads the banner, interstitial and rewarded ad at once; after that, OnSdkEvent
 * keeps the loaded and loading flags that the Has and Show methods rely on. A full-screen ad is
 * loaded again when it closes, while a failed banner is retried by the timer in LateUpdate.
 */
#include "ads/ad_network_app_lovin.h"

#include "ads/ads_manager.h"
#include "ads/families_ad_rules.h"
#include "analytics/analytics_manager.h"
#include "platform/engine/fields.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace ads {

using analytics::AdFormat;

void AdNetworkAppLovin::Initialize() {
  // The ids must be in place first, since the Initialized event goes straight on to load with
  // them.
  AssignIDs();
  binding().Initialize(Listener());
}

void AdNetworkAppLovin::AssignIDs() {
  const AdsManager* manager = AdsManager::Instance();
  if (manager == nullptr) {
    game_log::Error("AdNetworkAppLovin.AssignIDs: no AdsManager to take ad units from");
    return;
  }
  // These are copies: a later change in the manager's ids is not seen until this method runs
  // again.
  BannerID = manager->MaxBanner;
  InterstitialID = manager->MaxInterstitial;
  RewardedID = manager->MaxRewarded;
}

bool AdNetworkAppLovin::HasInterstitial(bool doRequest) {
  if (interstitialLoaded_) return true;
  // The loading flag lets callers poll this freely: while a request is in flight, no second one is
  // sent.
  if (doRequest && isInitialized && !interstitialLoading_) RequestInterstitial();
  return false;
}

bool AdNetworkAppLovin::HasRewarded(bool doRequest) {
  if (rewardedLoaded_) return true;
  if (doRequest && isInitialized && !rewardedLoading_) RequestRewardedAd();
  return false;
}

void AdNetworkAppLovin::LateUpdate() {
  // The timer runs only while no banner is loaded or loading, whether or not one is wanted on
  // screen. A period of 0 or less turns retries off. With 10, the reload comes in the first frame
  // that takes the timer past 10.
  if (isInitialized && !BannerLoaded && !LoadingBanner && BannerRetryTime > 0) {
    RetryTimer += world().time().deltaTime();
    if (RetryTimer > BannerRetryTime) {
      RetryTimer = 0;
      LoadBanner();
    }
  }
  if (BannerStatus != bannerShown_) {
    bannerShown_ = BannerStatus;
    binding().SetViewVisible(AdFormat::Banner, BannerStatus);
  }
}

void AdNetworkAppLovin::LoadBanner() {
  LoadingBanner = true;
  if (!BannerID.empty()) Load(AdImpressionData{0, BannerID, AdFormat::Banner});
}

void AdNetworkAppLovin::InitializeBannerAds() { LoadBanner(); }

void AdNetworkAppLovin::HideBanner() {
  if (isInitialized) BannerStatus = false;
}

void AdNetworkAppLovin::PauseBanner() {
  // Saved before the flag is cleared, because ResumeBanner restores only a banner that was wanted
  // at the pause.
  BannerWasActive = BannerStatus;
  if (isInitialized) BannerStatus = false;
}

void AdNetworkAppLovin::ResumeBanner() {
  if (BannerWasActive) BannerStatus = true;
}

void AdNetworkAppLovin::InitializeInterstitialAds() { RequestInterstitial(); }

void AdNetworkAppLovin::RequestInterstitial() {
  // Leaves before the loading flag is set: without a request no event would clear it, and
  // HasInterstitial would wait for a load that never ends.
  if (InterstitialID.empty()) return;
  interstitialLoading_ = true;
  Load(AdImpressionData{0, InterstitialID, AdFormat::Interstitial});
}

void AdNetworkAppLovin::ShowInterstitial() {
  if (!interstitialLoaded_) return;
  interstitialLoaded_ = false;
  binding().Show(AdFormat::Interstitial);
}

void AdNetworkAppLovin::InitializeRewardedAds() { RequestRewardedAd(); }

void AdNetworkAppLovin::RequestRewardedAd() {
  if (RewardedID.empty()) return;
  rewardedLoading_ = true;
  Load(AdImpressionData{0, RewardedID, AdFormat::Rewarded});
}

void AdNetworkAppLovin::ShowRewardedAd() {
  if (!rewardedLoaded_) return;
  // Cleared before showing, so one loaded ad is shown at most once.
  rewardedLoaded_ = false;
  binding().Show(AdFormat::Rewarded);
}

void AdNetworkAppLovin::OnSdkEvent(const AdSdkEvent& event) {
  using Kind = AdSdkEvent::Kind;
  AdsManager* manager = AdsManager::Instance();
  switch (event.kind) {
    case Kind::Initialized:
      isInitialized = event.success;
      game_log::Infof("AdNetworkAppLovin: SDK {}", event.success ? "started" : "failed to start");
      if (!event.success) break;
      // The loads start before the manager's handler runs, so a handler that calls HasInterstitial
      // finds the flags already up to date.
      InitializeBannerAds();
      InitializeInterstitialAds();
      InitializeRewardedAds();
      if (const OnAdnetworkInit& onInit = AdsManager::OnApplovinInitSuccess.In(world())) onInit();
      break;
    case Kind::Loaded:
      if (event.format == AdFormat::Banner) {
        BannerLoaded = true;
        LoadingBanner = false;
        RetryTimer = 0;
        if (manager != nullptr && manager->OnMaxBannerLoaded) manager->OnMaxBannerLoaded();
      }
      if (event.format == AdFormat::Interstitial) {
        interstitialLoaded_ = true;
        interstitialLoading_ = false;
      }
      if (event.format == AdFormat::Rewarded) {
        rewardedLoaded_ = true;
        rewardedLoading_ = false;
      }
      break;
    case Kind::FailedToLoad:
      game_log::Warnf("AdNetworkAppLovin: {} failed to load: {}", analytics::EventText(event.format), event.error);
      if (event.format == AdFormat::Banner) {
        // Clearing both banner flags lets LateUpdate count again, and the zeroed timer makes it
        // wait a full period.
        BannerLoaded = false;
        LoadingBanner = false;
        RetryTimer = 0;
        if (manager != nullptr && manager->OnMaxBannerFailed) manager->OnMaxBannerFailed();
      }
      // Unlike the banner, full-screen ads have no timer here: the next try comes when
      // HasInterstitial or HasRewarded is called with doRequest.
      if (event.format == AdFormat::Interstitial) interstitialLoading_ = false;
      if (event.format == AdFormat::Rewarded) rewardedLoading_ = false;
      break;
    case Kind::Shown:
      break;
    case Kind::Impression:
      // Banner impressions are left out of the placement report.
      if (event.format == AdFormat::Interstitial || event.format == AdFormat::Rewarded)
        analytics::AnalyticsManager::ReportPlacementEvent(analytics::AdNetwork::Applovin, event.format);
      break;
    case Kind::Closed:
      // A shown ad is used up: load the next one for the following request.
      if (event.format == AdFormat::Interstitial) RequestInterstitial();
      if (event.format == AdFormat::Rewarded) RequestRewardedAd();
      break;
    case Kind::Rewarded:
      if (manager != nullptr) manager->GrantReward();
      break;
  }
}

// The ad unit ids are not visited, since AssignIDs takes them from the manager.
void AdNetworkAppLovin::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, BannerRetryTime); }

}  // namespace ads
