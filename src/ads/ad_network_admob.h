#pragma once
// The AdMob adapter: walks the manager's ad-unit id lists as a waterfall, keeps which banner and
// MREC are wanted on screen, refreshes the banner, and turns the SDK's callbacks into the
// resets they call for. The SDK calls themselves go through the binding.
#include <string>
#include <vector>

#include "ads/ad_network_base.h"

namespace ads {

class AdNetworkAdmob final : public AdNetworkBase {
  GAME_COMPONENT(AdNetworkAdmob)
 public:
  int bannerIndex = 0;
  int mrecIndex = 0;
  int interIndex = 0;
  int rewardIndex = 0;
  int appOpenIndex = 0;

  bool BannerStatus = false;
  bool BannerWasActive = false;
  bool MrecStatus = false;
  bool MrecWasActive = false;
  bool m_IsShowingAppOpenAd = false;
  bool LoadingAppOpen = false;
  bool ShowAppOpenOnLoad = false;
  bool logGA_ILRD = false;

  /// The request last made for each format.
  AdImpressionData bannerImp, mrecImp, interImp, rewardedImp, appOpenImp;

  /// Banner refresh period in seconds; negative: never refreshed.
  float BannerRefreshTime = -1;
  /// Seconds the current banner has been wanted.
  float BannerTimer = 0;

  void Initialize() override;
  void SetConfigurations() {}
  [[nodiscard]] bool HasInterstitial(bool doRequest) override;
  [[nodiscard]] bool HasRewarded(bool doRequest) override;

  void LateUpdate() override;
  /// Counts wanted banner time; past BannerRefreshTime the banner starts again from its first id.
  void RefreshBanner();

  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void PauseBanner();
  void ResumeBanner();
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  void PauseMrec();
  void ResumeMrec();

  /// Each picks the format's ad unit (test unit with the manager's TestAds, else the entry at
  /// the format's index), records it and asks the SDK to load it. An empty id, an index past
  /// the list or no manager: nothing is requested (logged).
  void RequestBanner();
  void RequestMREC();
  void RequestInterstitial();
  void RequestRewardedAd();
  void RequestAppOpenAd();

  /// Show the loaded ad of the format; nothing when none is loaded.
  void ShowInterstitial();
  void ShowRewardedAd();
  /// Asks for an app-open ad unless one is on screen; where a scene allows app-open ads
  /// (ShowAppOpenOnLoad) it is shown once loaded.
  void ShowAppOpen();
  /// After a failed app-open load: the next id, or back to the first without a request.
  void LoadNextAppOpen();
  void DestroyAppOpen() { m_IsShowingAppOpenAd = false; }

  // What the SDK's callbacks do, on the main thread.
  void InterstitialAd_OnAdClosed();
  void RewardedAd_OnAdClosed();
  void InterstitialAd_OnAdDidRecordImpression();
  void RewardedAd_OnAdDidRecordImpression();
  void AppOpenAd_OnAdDidPresentFullScreenContent();
  void AppOpenAd_OnAdDidDismissFullScreenContent();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void OnSdkEvent(const AdSdkEvent& event) override;

 private:
  bool Request(analytics::AdFormat format, int index, AdImpressionData& record);
  void LoadFailed(analytics::AdFormat format);
  void SyncViews();

  // The app-open load in flight was asked for by a return to the game (ShowAppOpen), not
  // loaded ahead after an ad closed.
  bool appOpenForShow_ = false;
  bool interstitialLoaded_ = false;
  bool rewardedLoaded_ = false;
  bool bannerShown_ = false;
  bool mrecShown_ = false;
};

}  // namespace ads
