#pragma once
// The one object through which the game asks for ads: it decides whether an ad may be shown
// now, picks the network, and keeps the timers and counters that space ads out. It also carries
// the app-wide link settings other modules read. Kept across scene loads.
#include <functional>
#include <string>
#include <vector>

#include "ads/main_thread_action.h"
#include "platform/engine/singleton_x.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/world_static.h"

namespace ads {

class AdNetworkAdmob;
class AdNetworkAppLovin;
class InternetSpeedTest;
class FetchAdsRemoteSettings;

enum class BannerWidth { Full = 0, Half = 1 };
GAME_ENUM_NAMES(BannerWidth, Full, Half)

using PlacementList = std::vector<std::string>;
using OnAdnetworkInit = std::function<void()>;

class AdsManager final : public engine::SingletonX<AdsManager> {
  GAME_COMPONENT(AdsManager)
 public:
  // Editor settings. Ad-unit ids, addresses and the SDK key come from data/config/ads.json
  // (empty by default): a key the file names overrides the scene's value.
  bool PersonalizedAds = false;
  bool IsForFamily = false;
  /// Request the network's published test units instead of our ids.
  bool TestAds = false;
  engine::Ref<AdNetworkAdmob> Admob;
  engine::Ref<AdNetworkAppLovin> Applovin;
  engine::Ref<InternetSpeedTest> InternetSpeed;
  engine::Ref<FetchAdsRemoteSettings> RemoteSettings;
  std::string AppID;
  std::vector<std::string> BannerIDs, MrecIDs, InterstitialIDs, RewardedIDs, AppOpenIDs;
  std::string MaxBanner, MaxInterstitial, MaxRewarded;
  BannerWidth AdmobBannerSize = BannerWidth::Full;
  engine::Color MaxBannerBg = engine::Color::clear();
  std::string PrivacyPolicy;
  std::string MoreGames;
  std::string gifAdsDropboxLink;
  std::string textToShare;
  /// The mediation SDK key: a setting only, never logged.
  std::string MaxSDKKey;

  // Runtime state.
  /// No interstitial while the game clock is at or below this.
  float InterstitialTimer = 0;
  int InterstitialCount = 0;
  int RewardedCount = 0;
  /// No app-open ad while the game clock is at or below this.
  float AppOpenTimer = 3;
  int NextAppOpenDelay = 5;
  /// Device memory in GB, -1 until measured.
  float RamSize = -1;
  std::function<void()> OnRewardCompleted;
  std::function<void()> OnMaxBannerLoaded;
  std::function<void()> OnMaxBannerFailed;
  /// Run when a network's SDK has started. Per world: a handler set in one run is not heard
  /// in the next, even though the manager object of that run is long gone.
  static inline engine::WorldStatic<OnAdnetworkInit> OnAdmobInitSuccess{};
  static inline engine::WorldStatic<OnAdnetworkInit> OnApplovinInitSuccess{};

  /// The settings file read over the editor settings when the manager is created.
  static constexpr const char* kSettingsFile = "ads.json";

  /// Registers the first manager and keeps its object across loads; a later one destroys its
  /// own object. Then reads the settings file.
  void Awake() override;

  /// Starts the ad layer: the main-thread queue, the remote settings, then (as a timed task in
  /// real time, once the network is reachable) the networks one by one. Each call starts
  /// another run of the sequence.
  void Initialize_AdNetworks();

  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  void HideAllBanners();
  void ResumeAllBanners();

  /// Paced interstitial, mediation first when the ping is fine. The placement list only labels
  /// the placement event.
  void ShowInterstitial(const PlacementList& placementName);
  /// Paced interstitial from the AdMob adapter only.
  void ShowInterstitial_Static(const PlacementList& placementName);
  /// Rewarded ad (not held back by removed ads); `UserReward` runs once when a network reports
  /// the reward. Toasts when there is no network or no video.
  void ShowRewarded(std::function<void()> UserReward, const PlacementList& placementName);
  /// Runs the reward callback of the last ShowRewarded once and forgets it (networks call this).
  void GrantReward();
  /// Paced app-open ad, asked for through the main-thread queue.
  void ShowAppOpen();
  /// The engine's hook: the app went to the background (true) or came back (false). Coming
  /// back asks for an app-open ad; going away asks for nothing.
  void OnApplicationPause(bool pauseStatus) override;
  void SetAppOpenAutoShow(bool value);
  void ExtendAppOpenTime();
  void ExtendInterstitialTime();
  void ResetInterstitialTime() { InterstitialTimer = 0; }

  /// Either network has an interstitial without being asked to load one, and the timer passed.
  [[nodiscard]] bool HasInterstitial() const;
  [[nodiscard]] bool ReadyForNextInterstitial() const { return Clock() > InterstitialTimer; }
  /// Either network has a rewarded ad, without being asked to load one.
  [[nodiscard]] bool HasRewarded() const;
  /// Device memory in GB rounded up to 0.1, measured once.
  float Ram();
  /// The store page of this app (store prefix + package id); empty when no prefix is set.
  [[nodiscard]] std::string RateUsLink() const;

  /// The game clock: scaled seconds since launch.
  [[nodiscard]] float Clock() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  void CheckInterstitialCount();
  void CheckRewardedCount();
  void RequestInterstitial(const PlacementList& placementName, bool mediationFirst);
  engine::Task StartUpSequence();
  [[nodiscard]] AdNetworkAdmob* admob() const;
  [[nodiscard]] AdNetworkAppLovin* applovin() const;

  LifeToken life_;
};

}  // namespace ads
