#pragma once
// The mediation adapter: its banner (with retries after a failed load), interstitial and
// rewarded ad units, copied from the manager. The SDK calls go through the binding.
#include <string>

#include "ads/ad_network_base.h"

namespace ads {

class AdNetworkAppLovin final : public AdNetworkBase {
  GAME_COMPONENT(AdNetworkAppLovin)
 public:
  std::string BannerID;
  std::string InterstitialID;
  std::string RewardedID;

  bool BannerStatus = false;
  bool BannerWasActive = false;
  bool BannerLoaded = false;
  bool LoadingBanner = false;
  /// Seconds between banner attempts after a failed load; 0 or less: no retry.
  float BannerRetryTime = -1;
  float RetryTimer = 0;

  /// Copies the ad units from the manager, then starts the SDK through the binding.
  void Initialize() override;
  /// BannerID, InterstitialID, RewardedID = the manager's MaxBanner, MaxInterstitial, MaxRewarded.
  void AssignIDs();
  [[nodiscard]] bool HasInterstitial(bool doRequest) override;
  [[nodiscard]] bool HasRewarded(bool doRequest) override;

  void LateUpdate() override;

  void InitializeBannerAds();
  [[nodiscard]] bool HasBanner() const { return isInitialized && BannerLoaded; }
  void ShowBanner() { BannerStatus = true; }
  void HideBanner();
  void PauseBanner();
  void ResumeBanner();

  void InitializeInterstitialAds();
  void RequestInterstitial();
  void ShowInterstitial();
  void InitializeRewardedAds();
  void RequestRewardedAd();
  void ShowRewardedAd();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void OnSdkEvent(const AdSdkEvent& event) override;

 private:
  void LoadBanner();

  bool interstitialLoaded_ = false;
  bool interstitialLoading_ = false;
  bool rewardedLoaded_ = false;
  bool rewardedLoading_ = false;
  bool bannerShown_ = false;
};

}  // namespace ads
