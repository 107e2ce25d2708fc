/*
 * Drives AdMob from two sides: the game's calls set what is wanted, and the SDK's events report
 * what happened. Show, hide, pause and resume calls for the banner and MREC only flip status
 * flags, which LateUpdate compares with the last state sent and passes on once a frame. Loads go
 * through Request, which picks an ad unit by the format's index into the manager's lists.
 * OnSdkEvent then sets the loaded flags, moves the index on after a failed load, or starts again
 * from the first id once a full-screen ad is closed.
 */
#include "ads/ad_network_admob.h"

#include "ads/ad_constants.h"
#include "ads/ads_manager.h"
#include "ads/families_ad_rules.h"
#include "analytics/analytics_manager.h"
#include "platform/engine/fields.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace ads {

using analytics::AdFormat;

namespace {

// Points into the manager's own list, so the result must not outlive the manager or a change to
// that list. Null means the format has no list, as for NativeAd.
const std::vector<std::string>* IdsFor(const AdsManager& manager, AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return &manager.BannerIDs;
    case AdFormat::MREC: return &manager.MrecIDs;
    case AdFormat::Interstitial: return &manager.InterstitialIDs;
    case AdFormat::Rewarded: return &manager.RewardedIDs;
    case AdFormat::AppOpen: return &manager.AppOpenIDs;
    case AdFormat::NativeAd: break;
  }
  return nullptr;
}

// No manager and no list both count as an empty list, so a caller comparing its index with the
// size sees the list as run out.
int ListSize(AdFormat format) {
  const AdsManager* manager = AdsManager::Instance();
  const auto* ids = manager != nullptr ? IdsFor(*manager, format) : nullptr;
  return ids != nullptr ? static_cast<int>(ids->size()) : 0;
}

}  // namespace

void AdNetworkAdmob::Initialize() {
  // isInitialized turns true only when the SDK says it started (OnSdkEvent).
  binding().Initialize(Listener());
}

// Answers for this moment only: a call that starts a load still returns false, and true comes
// after the Loaded event.
bool AdNetworkAdmob::HasInterstitial(bool doRequest) {
  if (interstitialLoaded_) return true;
  if (isInitialized && doRequest) RequestInterstitial();
  return false;
}

bool AdNetworkAdmob::HasRewarded(bool doRequest) {
  if (rewardedLoaded_) return true;
  if (isInitialized && doRequest) RequestRewardedAd();
  return false;
}

// The refresh runs first because it can clear BannerStatus, and SyncViews then hides the view in
// the same frame. A hide and a show between two frames cancel out and never reach the SDK.
void AdNetworkAdmob::LateUpdate() {
  RefreshBanner();
  SyncViews();
}

void AdNetworkAdmob::RefreshBanner() {
  if (!BannerStatus || BannerRefreshTime < 0) return;
  BannerTimer += world().time().deltaTime();
  // With a period of 30, a timer at 29.99 and a frame of 0.02 give 30.01, so the banner is
  // requested again; exactly 30 still waits.
  if (BannerTimer > BannerRefreshTime) {
    BannerTimer = 0;
    bannerIndex = 0;
    BannerStatus = isInitialized;
    if (BannerStatus) RequestBanner();
  }
}

void AdNetworkAdmob::SyncViews() {
  // The view follows the wanted state; a banner that becomes wanted is loaded afresh.
  if (BannerStatus != bannerShown_) {
    // Stored so that a change is acted on once; otherwise each later frame would load and switch
    // the view again.
    bannerShown_ = BannerStatus;
    if (BannerStatus && isInitialized) RequestBanner();
    binding().SetViewVisible(AdFormat::Banner, BannerStatus);
  }
  if (MrecStatus != mrecShown_) {
    mrecShown_ = MrecStatus;
    if (MrecStatus && isInitialized) RequestMREC();
    binding().SetViewVisible(AdFormat::MREC, MrecStatus);
  }
}

void AdNetworkAdmob::ShowBanner() {
  if (isInitialized && !BannerStatus) BannerStatus = true;
}
void AdNetworkAdmob::HideBanner() {
  BannerTimer = 0;
  BannerStatus = false;
}
void AdNetworkAdmob::DestroyBanner() {
  BannerTimer = 0;
  // This is the difference from HideBanner: the next show starts at the first id, while after a
  // hide it goes on from the id the failed loads had reached.
  bannerIndex = 0;
  BannerStatus = false;
}
void AdNetworkAdmob::PauseBanner() {
  // Saved before the flag is cleared, or ResumeBanner would have nothing to bring back.
  BannerWasActive = BannerStatus;
  BannerTimer = 0;
  BannerStatus = false;
}
void AdNetworkAdmob::ResumeBanner() {
  if (BannerWasActive && isInitialized && !BannerStatus) BannerStatus = true;
}
void AdNetworkAdmob::ShowMREC() {
  if (isInitialized && !MrecStatus) MrecStatus = true;
}
void AdNetworkAdmob::HideMREC() { MrecStatus = false; }
void AdNetworkAdmob::DestroyMREC() {
  mrecIndex = 0;
  MrecStatus = false;
}
void AdNetworkAdmob::PauseMrec() {
  MrecWasActive = MrecStatus;
  MrecStatus = false;
}
void AdNetworkAdmob::ResumeMrec() {
  if (MrecWasActive && isInitialized && !MrecStatus) MrecStatus = true;
}

// True means a load was handed to the SDK, not that an ad is ready. With TestAds the index plays
// no part in choosing the unit.
bool AdNetworkAdmob::Request(AdFormat format, int index, AdImpressionData& record) {
  const AdsManager* manager = AdsManager::Instance();
  if (manager == nullptr) {
    game_log::Errorf("AdNetworkAdmob: no AdsManager to take {} ad units from; nothing requested",
                     analytics::EventText(format));
    return false;
  }
  std::string id;
  if (manager->TestAds) {
    // The MREC has no test unit of its own: the banner's serves it.
    id = AdConstants::GetAdmobTestID(format == AdFormat::MREC ? AdFormat::Banner : format).value_or("");
  } else {
    const auto* ids = IdsFor(*manager, format);
    const int size = ids != nullptr ? static_cast<int>(ids->size()) : 0;
    if (index < 0 || index >= size) {
      game_log::Warnf("AdNetworkAdmob: no {} ad unit at index {} ({} set); nothing requested",
                      analytics::EventText(format), index, size);
      return false;
    }
    id = (*ids)[static_cast<size_t>(index)];
  }
  // Catches a blank list entry as well as a format without a test unit. The record is not touched
  // yet, so it still describes the last request really made.
  if (id.empty()) return false;
  record = AdImpressionData{index, id, format};
  // Has to come before Load, which is given the record with the families marks already in it.
  FamiliesAdRules::Mark(record);
  Load(record);
  return true;
}

void AdNetworkAdmob::RequestBanner() { Request(AdFormat::Banner, bannerIndex, bannerImp); }
void AdNetworkAdmob::RequestMREC() { Request(AdFormat::MREC, mrecIndex, mrecImp); }
void AdNetworkAdmob::RequestInterstitial() { Request(AdFormat::Interstitial, interIndex, interImp); }
void AdNetworkAdmob::RequestRewardedAd() { Request(AdFormat::Rewarded, rewardIndex, rewardedImp); }
void AdNetworkAdmob::RequestAppOpenAd() {
  // Not even loaded: an app-open ad that is in hand gets shown by some path sooner or later.
  if (!FamiliesAdRules::AppOpenAllowed("AdNetworkAdmob")) return;
  // Set only when a request went out: a refused one gets no Loaded or FailedToLoad event, and
  // those are what clear the flag.
  if (Request(AdFormat::AppOpen, appOpenIndex, appOpenImp)) LoadingAppOpen = true;
}

void AdNetworkAdmob::ShowInterstitial() {
  if (!interstitialLoaded_) return;
  // A loaded ad can be shown once, so a second call before the next Loaded event does nothing.
  interstitialLoaded_ = false;
  binding().Show(AdFormat::Interstitial);
}

void AdNetworkAdmob::ShowRewardedAd() {
  if (!rewardedLoaded_) return;
  rewardedLoaded_ = false;
  binding().Show(AdFormat::Rewarded);
}

void AdNetworkAdmob::ShowAppOpen() {
  if (!isInitialized || m_IsShowingAppOpenAd) return;
  // The flag survives failed loads: while LoadNextAppOpen walks the list it stays set, so the
  // first id that does load can still be shown.
  appOpenForShow_ = true;
  RequestAppOpenAd();
}

void AdNetworkAdmob::LoadNextAppOpen() {
  m_IsShowingAppOpenAd = false;
  appOpenIndex += 1;
  // With three ids, a failure at index 2 makes it 3, which ends the walk: the index returns to 0
  // and nothing more is requested.
  if (appOpenIndex < ListSize(AdFormat::AppOpen)) {
    RequestAppOpenAd();
  } else {
    appOpenIndex = 0;
  }
}

void AdNetworkAdmob::InterstitialAd_OnAdClosed() {
  // Failed loads may have moved the index down the list; each new ad is looked for from the first
  // id again.
  interIndex = 0;
  RequestInterstitial();
}

void AdNetworkAdmob::RewardedAd_OnAdClosed() {
  rewardIndex = 0;
  RequestRewardedAd();
}

void AdNetworkAdmob::InterstitialAd_OnAdDidRecordImpression() {
  analytics::AnalyticsManager::ReportPlacementEvent(analytics::AdNetwork::Admob, AdFormat::Interstitial);
}

void AdNetworkAdmob::RewardedAd_OnAdDidRecordImpression() {
  analytics::AnalyticsManager::ReportPlacementEvent(analytics::AdNetwork::Admob, AdFormat::Rewarded);
}

void AdNetworkAdmob::AppOpenAd_OnAdDidPresentFullScreenContent() { m_IsShowingAppOpenAd = true; }

void AdNetworkAdmob::AppOpenAd_OnAdDidDismissFullScreenContent() {
  appOpenIndex = 0;
  m_IsShowingAppOpenAd = false;
  // Loaded ahead for the player's next return, not shown: shown on load, it would put another
  // ad up as soon as the child closed this one, again and again.
  appOpenForShow_ = false;
  // Reads appOpenIndex, and its Loaded event checks appOpenForShow_, so both must be reset before
  // this call.
  RequestAppOpenAd();
  if (AdsManager* manager = AdsManager::Instance()) manager->ResumeAllBanners();
}

void AdNetworkAdmob::LoadFailed(AdFormat format) {
  if (format == AdFormat::AppOpen) {
    // Cleared before LoadNextAppOpen, which may start another request and set it again.
    LoadingAppOpen = false;
    LoadNextAppOpen();
    return;
  }
  // The waterfall: the next id of the list, and back to the first once it ran out. Test units
  // are one per format, so there is nothing to walk (and retrying would loop).
  const AdsManager* manager = AdsManager::Instance();
  if (manager == nullptr || manager->TestAds) return;
  int* index = nullptr;
  switch (format) {
    case AdFormat::Banner: index = &bannerIndex; break;
    case AdFormat::MREC: index = &mrecIndex; break;
    case AdFormat::Interstitial: index = &interIndex; break;
    case AdFormat::Rewarded: index = &rewardIndex; break;
    default: return;
  }
  *index += 1;
  // With two ids, a failure at index 0 requests index 1; a failure there makes 2, so the index
  // wraps to 0 and the walk stops. Requesting after the wrap would loop without end while the
  // device is offline.
  if (*index >= ListSize(format)) {
    *index = 0;
    return;
  }
  // Runs after the index has moved, because each request method reads its own index member.
  switch (format) {
    case AdFormat::Banner: RequestBanner(); break;
    case AdFormat::MREC: RequestMREC(); break;
    case AdFormat::Interstitial: RequestInterstitial(); break;
    case AdFormat::Rewarded: RequestRewardedAd(); break;
    default: break;
  }
}

void AdNetworkAdmob::OnSdkEvent(const AdSdkEvent& event) {
  using Kind = AdSdkEvent::Kind;
  switch (event.kind) {
    case Kind::Initialized:
      isInitialized = event.success;
      game_log::Infof("AdNetworkAdmob: SDK {}", event.success ? "started" : "failed to start");
      if (!event.success) break;
      // Called after isInitialized is set, so a handler that asks for a banner here is not turned
      // away. The handler may be empty, hence the test.
      if (const OnAdnetworkInit& onInit = AdsManager::OnAdmobInitSuccess.In(world())) onInit();
      break;
    case Kind::Loaded:
      if (event.format == AdFormat::Interstitial) interstitialLoaded_ = true;
      if (event.format == AdFormat::Rewarded) rewardedLoaded_ = true;
      if (event.format == AdFormat::AppOpen) {
        LoadingAppOpen = false;
        // Three conditions must hold: the scene allows it, ShowAppOpen asked for it, and no
        // app-open ad is on screen. The request flag is cleared before showing, so one request
        // shows at most one ad.
        if (ShowAppOpenOnLoad && appOpenForShow_ && !m_IsShowingAppOpenAd) {
          appOpenForShow_ = false;
          binding().Show(AdFormat::AppOpen);
        }
      }
      break;
    case Kind::FailedToLoad:
      game_log::Warnf("AdNetworkAdmob: {} failed to load: {}", analytics::EventText(event.format), event.error);
      LoadFailed(event.format);
      break;
    case Kind::Shown:
      if (event.format == AdFormat::AppOpen) AppOpenAd_OnAdDidPresentFullScreenContent();
      break;
    case Kind::Impression:
      if (event.format == AdFormat::Interstitial) InterstitialAd_OnAdDidRecordImpression();
      if (event.format == AdFormat::Rewarded) RewardedAd_OnAdDidRecordImpression();
      break;
    case Kind::Closed:
      if (event.format == AdFormat::Interstitial) InterstitialAd_OnAdClosed();
      if (event.format == AdFormat::Rewarded) RewardedAd_OnAdClosed();
      if (event.format == AdFormat::AppOpen) AppOpenAd_OnAdDidDismissFullScreenContent();
      break;
    case Kind::Rewarded:
      // The reward hangs on this event and not on Closed, so closing the ad does not pay out by
      // itself.
      if (AdsManager* manager = AdsManager::Instance()) manager->GrantReward();
      break;
  }
}

void AdNetworkAdmob::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, BannerRefreshTime);
  GAME_FIELD(v, logGA_ILRD);
}

}  // namespace ads
