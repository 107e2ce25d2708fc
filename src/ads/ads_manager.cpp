/*
 * Decides when an ad may appear and which of the two networks serves it. Banner and MREC calls
 * mainly set wanted flags on the adapters, while a full-screen request passes the checks for its
 * kind before an adapter is asked to show anything. Interstitials and rewarded ads also wait for a
 * ping result, which settles whether mediation is tried before AdMob. Pacing compares one scaled
 * clock with deadlines that requests push forward. Work that comes back later through a ping or
 * the main-thread queue holds a life token, so it is dropped once the manager is gone.
 */
#include "ads/ads_manager.h"

#include "ads/ad_constants.h"
#include "ads/ad_network_admob.h"
#include "ads/ad_network_app_lovin.h"
#include "ads/ads_remote_settings.h"
#include "ads/ads_settings_file.h"
#include "ads/families_ad_rules.h"
#include "ads/fetch_ads_remote_settings.h"
#include "ads/internet_speed_test.h"
#include "ads/mobile_toast.h"
#include "analytics/analytics_manager.h"
#include "analytics/firebase_manager.h"
#include "analytics/thread_dispatcher.h"
#include "platform/device/device_locator.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace ads {

void AdsManager::Awake() {
  AdsManager* registered = Instance();
  if (registered != nullptr && registered != this) {
    // The first manager (kept from an earlier scene) stays in charge.
    world().Destroy(gameObject());
    return;
  }
  world().DontDestroyOnLoad(gameObject());
  // Comes before the families block, which therefore has the last word on its two flags whatever
  // the file holds.
  AdsSettingsFile::ApplyTo(*this, world().resources().dataDir() / "config" / kSettingsFile);
  if (FamiliesAdRules::On()) {
    // The networks read these two when they start: no personalised ads for a child.
    IsForFamily = true;
    PersonalizedAds = false;
    FamiliesAdRules::LogTableOnce();
  }
}

// Scaled time stands still at time scale 0, so the ad deadlines do not run down while the game is
// paused.
float AdsManager::Clock() const { return static_cast<float>(world().time().time()); }

// Adds a warning to a plain Admob.Get(); the result can still be null, so callers have to test it.
AdNetworkAdmob* AdsManager::admob() const {
  AdNetworkAdmob* adapter = Admob.Get();
  if (adapter == nullptr) game_log::Warn("AdsManager: no AdMob adapter is set on the manager");
  return adapter;
}

AdNetworkAppLovin* AdsManager::applovin() const {
  AdNetworkAppLovin* adapter = Applovin.Get();
  if (adapter == nullptr) game_log::Warn("AdsManager: no AppLovin adapter is set on the manager");
  return adapter;
}

void AdsManager::Initialize_AdNetworks() {
  // Keeping the screen awake belongs to the window backend (the desktop never dims it).
  analytics::ThreadDispatcher::Initialize();
  AdsRemoteSettings::Initialize();
  StartCoroutine(StartUpSequence());
}

// Polls for a connection every 15 s, then starts things at fixed distances: the settings fetch at
// the end of the frame, AdMob 1 s later, Firebase 1 s after that and mediation after 3 s more. The
// pauses only space the starts; no step waits for an SDK to answer.
engine::Task AdsManager::StartUpSequence() {
  // Real time: a paused game (time scale 0) must not hold the networks back.
  while (!AdConstants::InternetAvailable()) co_await engine::WaitForSecondsRealtime{15.0f};
  co_await engine::WaitForEndOfFrame{};
  if (FetchAdsRemoteSettings* fetcher = RemoteSettings.Get()) {
    fetcher->Initialize();
  } else {
    game_log::Warn("AdsManager: no remote-settings fetcher is set on the manager");
  }
  co_await engine::WaitForSecondsRealtime{1.0f};
  if (AdNetworkAdmob* m = admob()) m->Initialize();
  co_await engine::WaitForSecondsRealtime{1.0f};
  analytics::FirebaseManager::Initialize();
  co_await engine::WaitForSecondsRealtime{3.0f};
  // Mediation is heavy: never below 1 GB, and from 1 to 2 GB only when the remote settings say so.
  const float ram = Ram();
  // Exactly 2.0 GB still needs the remote flag: 2048 MB gives 2.0, while 2049 MB rounds up to 2.1
  // and passes without it. Unknown memory counts as 0 and keeps mediation off.
  if (ram > 2.0f || (ram >= 1.0f && AdsRemoteSettings::Instance().ShowMediationOn2GB)) {
    if (AdNetworkAppLovin* a = applovin()) a->Initialize();
  }
  // Moves the wish for a banner from AdMob to mediation once mediation has one loaded, so that the
  // two are not wanted together. If no AdMob banner was wanted, nothing changes and no banner
  // appears unasked.
  OnMaxBannerLoaded = [this] {
    AdNetworkAdmob* m = Admob.Get();
    if (m == nullptr || !m->BannerStatus) return;
    m->BannerTimer = 0;
    m->BannerStatus = false;
    if (AdNetworkAppLovin* a = Applovin.Get()) a->BannerStatus = true;
  };
  // The reverse hand-over: when a wanted mediation banner fails, its flag drops and a started
  // AdMob adapter takes the wish.
  OnMaxBannerFailed = [this] {
    AdNetworkAppLovin* a = Applovin.Get();
    if (a == nullptr || !a->BannerStatus) return;
    AdNetworkAdmob* m = Admob.Get();
    if (m != nullptr && m->IsInitialized() && !m->BannerStatus) m->BannerStatus = true;
    a->BannerStatus = false;
  };
}

float AdsManager::Ram() {
  // An unknown size is stored as 0, not -1, so it too is looked up and warned about only once.
  if (RamSize != -1) return RamSize;
  device::DeviceServices* services = device::CurrentDeviceServices();
  int megabytes = services != nullptr && services->deviceInfo ? services->deviceInfo->SystemMemorySizeMB() : 0;
  if (megabytes <= 0) {
    game_log::Warn("AdsManager: the device memory size is unknown; counted as 0 GB");
    megabytes = 0;
  }
  // ceil(m / 102.4) in whole numbers, so 1024 MB is exactly 1.0 GB with no rounding noise.
  const long long tenths = (static_cast<long long>(megabytes) * 10 + 1023) / 1024;
  // For example, 1500 MB gives (15000 + 1023) / 1024 = 15 tenths after whole-number division, so
  // 1.5 GB.
  RamSize = static_cast<float>(tenths) / 10.0f;
  return RamSize;
}

// Gives the wish to one network only: mediation when its banner is already loaded, otherwise AdMob
// if it has started. OnMaxBannerLoaded may move it to mediation later.
void AdsManager::ShowBanner() {
  if (AdConstants::AdsRemoved()) return;
  AdNetworkAppLovin* a = applovin();
  if (a != nullptr && a->IsInitialized() && a->BannerLoaded) {
    a->BannerStatus = true;
    return;
  }
  AdNetworkAdmob* m = admob();
  if (m != nullptr && m->IsInitialized() && !m->BannerStatus) m->BannerStatus = true;
}

// Clears the wish on both networks, because the hand-over callbacks may have moved it since
// ShowBanner.
void AdsManager::HideBanner() {
  if (AdNetworkAppLovin* a = applovin(); a != nullptr && a->IsInitialized()) a->BannerStatus = false;
  if (AdNetworkAdmob* m = admob()) {
    m->BannerTimer = 0;
    m->BannerStatus = false;
  }
}

void AdsManager::DestroyBanner() {
  HideBanner();
  if (AdNetworkAdmob* m = admob()) m->bannerIndex = 0;
}

void AdsManager::ShowMREC() {
  if (AdConstants::AdsRemoved()) return;
  AdNetworkAdmob* m = admob();
  if (m != nullptr && m->IsInitialized() && !m->MrecStatus) m->MrecStatus = true;
}

void AdsManager::HideMREC() {
  if (AdNetworkAdmob* m = admob()) m->MrecStatus = false;
}

void AdsManager::DestroyMREC() {
  if (AdNetworkAdmob* m = admob()) {
    m->MrecStatus = false;
    m->mrecIndex = 0;
  }
}

// Records what was wanted before clearing the flags, so that ResumeAllBanners can bring back just
// that. Pair each call with a resume: a second hide in a row records the cleared flags and leaves
// nothing to restore.
void AdsManager::HideAllBanners() {
  if (AdNetworkAppLovin* a = applovin()) {
    a->BannerWasActive = a->BannerStatus;
    if (a->IsInitialized()) a->BannerStatus = false;
  }
  if (AdNetworkAdmob* m = admob()) {
    m->BannerWasActive = m->BannerStatus;
    m->MrecWasActive = m->MrecStatus;
    m->BannerTimer = 0;
    m->BannerStatus = false;
    m->MrecStatus = false;
  }
}

// Only reads the marks; they stay as they are until the next HideAllBanners overwrites them.
void AdsManager::ResumeAllBanners() {
  if (AdNetworkAppLovin* a = applovin(); a != nullptr && a->BannerWasActive) a->BannerStatus = true;
  if (AdNetworkAdmob* m = admob()) {
    if (m->BannerWasActive && m->IsInitialized() && !m->BannerStatus) m->BannerStatus = true;
    if (m->MrecWasActive && m->IsInitialized() && !m->MrecStatus) m->MrecStatus = true;
  }
}

// The clock has to be strictly past the timer: with a delay of 30 set at clock 100, the answer
// stays false up to and including 130, even with an ad loaded.
bool AdsManager::HasInterstitial() const {
  AdNetworkAppLovin* a = Applovin.Get();
  AdNetworkAdmob* m = Admob.Get();
  const bool loaded = (a != nullptr && a->HasInterstitial(false)) || (m != nullptr && m->HasInterstitial(false));
  return loaded && Clock() > InterstitialTimer;
}

bool AdsManager::HasRewarded() const {
  AdNetworkAppLovin* a = Applovin.Get();
  AdNetworkAdmob* m = Admob.Get();
  return (m != nullptr && m->HasRewarded(false)) || (a != nullptr && a->HasRewarded(false));
}

// Counts a request only if an interstitial could be shown now. Each counted request pushes the
// app-open ad back, except the one that exceeds the limit, which resets the count and leaves that
// timer alone. With a limit of 2, the first and second extend the timer and the third does not.
void AdsManager::CheckInterstitialCount() {
  if (!HasInterstitial()) return;
  InterstitialCount += 1;
  if (InterstitialCount > AdsRemoteSettings::Instance().AppOpenAfterXInterstitials) {
    InterstitialCount = 0;
  } else {
    ExtendAppOpenTime();
  }
}

// Same scheme with a separate counter and limit. With a limit of 0 each counted request resets the
// count at once, so none of them extends the app-open timer.
void AdsManager::CheckRewardedCount() {
  if (!HasRewarded()) return;
  RewardedCount += 1;
  if (RewardedCount > AdsRemoteSettings::Instance().AppOpenAfterXRewarded) {
    RewardedCount = 0;
  } else {
    ExtendAppOpenTime();
  }
}

void AdsManager::ShowInterstitial(const PlacementList& placementName) {
  // Has to come before RequestInterstitial, which moves the timer: after that HasInterstitial
  // would be false and nothing would be counted.
  CheckInterstitialCount();
  if (AdConstants::AdsRemoved()) return;
  if (!(Clock() > InterstitialTimer)) return;
  if (!FamiliesAdRules::InterstitialAllowed("AdsManager.ShowInterstitial")) return;
  RequestInterstitial(placementName, true);
}

void AdsManager::ShowInterstitial_Static(const PlacementList& placementName) {
  CheckInterstitialCount();
  if (AdConstants::AdsRemoved()) return;
  if (!(Clock() > InterstitialTimer)) return;
  if (!FamiliesAdRules::InterstitialAllowed("AdsManager.ShowInterstitial_Static")) return;
  // False keeps mediation out even on a fine ping; the ping test still runs first.
  RequestInterstitial(placementName, false);
}

// Expects the caller to have done the pacing, removed-ads and families checks, since none of them
// is repeated here or in the callback.
void AdsManager::RequestInterstitial(const PlacementList& placementName, bool mediationFirst) {
  analytics::AnalyticsManager::PlacementName = placementName;
  InternetSpeedTest* tester = InternetSpeed.Get();
  if (tester == nullptr) {
    game_log::Error("AdsManager: no connection tester is set on the manager; no interstitial");
    return;
  }
  tester->CheckPings([this, watch = life_.Watch(), mediationFirst](bool pingIsFine) {
    // The manager may be destroyed before the ping result arrives, so the token is tested before
    // anything touches `this`.
    if (watch.expired()) return;
    ExtendInterstitialTime();
    if (mediationFirst && pingIsFine) {
      AdNetworkAppLovin* a = applovin();
      // Asking with true also starts a load when none is ready, so a miss here goes on to AdMob
      // while mediation prepares an ad for a later request.
      if (a != nullptr && a->HasInterstitial(true)) {
        a->ShowInterstitial();
        return;
      }
    }
    AdNetworkAdmob* m = admob();
    if (m != nullptr && m->HasInterstitial(true)) m->ShowInterstitial();
  });
}

void AdsManager::ShowRewarded(std::function<void()> UserReward, const PlacementList& placementName) {
  if (!AdConstants::InternetAvailable()) {
    MobileToast::Show(MobileToast::kNoInternet, true);
    return;
  }
  // Stored after the connection check, so a call refused there leaves an earlier pending reward in
  // place. A call that gets this far replaces it.
  OnRewardCompleted = std::move(UserReward);
  analytics::AnalyticsManager::PlacementName = placementName;
  CheckRewardedCount();
  InternetSpeedTest* tester = InternetSpeed.Get();
  if (tester == nullptr) {
    game_log::Error("AdsManager: no connection tester is set on the manager; no rewarded ad");
    MobileToast::Show(MobileToast::kNoVideo, true);
    return;
  }
  tester->CheckPings([this, watch = life_.Watch()](bool pingIsFine) {
    if (watch.expired()) return;
    // A rewarded ad holds back the next interstitial too.
    ExtendInterstitialTime();
    // On a poor ping mediation is not asked at all, not even to load. AdMob is the fallback in
    // both cases.
    if (pingIsFine) {
      AdNetworkAppLovin* a = applovin();
      if (a != nullptr && a->HasRewarded(true)) {
        a->ShowRewardedAd();
        return;
      }
    }
    AdNetworkAdmob* m = admob();
    if (m != nullptr && m->HasRewarded(true)) {
      m->ShowRewardedAd();
      return;
    }
    MobileToast::Show(MobileToast::kNoVideo, true);
  });
}

void AdsManager::GrantReward() {
  // Taken out first: one ad pays once, however often its network reports the reward.
  std::function<void()> reward = std::move(OnRewardCompleted);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. This is done
  // before the reward runs, because the reward may itself call ShowRewarded, and the callback
  // stored then must not be wiped.
  OnRewardCompleted = nullptr;
  if (reward) reward();
}

void AdsManager::ShowAppOpen() {
  if (AdConstants::AdsRemoved()) return;
  if (!FamiliesAdRules::AppOpenAllowed("AdsManager.ShowAppOpen")) return;
  if (!(Clock() > AppOpenTimer)) return;
  // The checks above run at once, but the timer moves only when the queued action runs. With a
  // delay of 5, an action run at clock 20 holds back further app-open ads up to and including 25.
  PostIfAlive(analytics::ThreadDispatcher::HandleOf(world()), life_.Watch(), [this] {
    AppOpenTimer = Clock() + static_cast<float>(NextAppOpenDelay);
    // The adapter asks for the ad when it has started and none is on screen.
    if (AdNetworkAdmob* m = admob()) m->ShowAppOpen();
  });
}

void AdsManager::OnApplicationPause(bool pauseStatus) {
  if (!pauseStatus) ShowAppOpen();
}

void AdsManager::SetAppOpenAutoShow(bool value) {
  if (AdNetworkAdmob* m = admob()) m->ShowAppOpenOnLoad = value;
}

// Sets the deadline from the present moment and does not add to the old one, so repeated calls do
// not pile up.
void AdsManager::ExtendAppOpenTime() { AppOpenTimer = Clock() + static_cast<float>(NextAppOpenDelay); }

// Reads the delay afresh each time, so a changed remote value applies from the next extension and
// leaves a running wait alone.
void AdsManager::ExtendInterstitialTime() {
  InterstitialTimer = Clock() + static_cast<float>(AdsRemoteSettings::Instance().NextInterstitialDelay);
}

std::string AdsManager::RateUsLink() const {
  device::DeviceServices* services = device::CurrentDeviceServices();
  if (services == nullptr || services->app.storePagePrefix.empty()) {
    game_log::Warn("AdsManager.RateUsLink: no store-page prefix is set; no link");
    return {};
  }
  // Joined as they are, so the prefix has to bring any separator needed before the identifier.
  return services->app.storePagePrefix + services->app.identifier;
}

// Covers editor settings only: the runtime timers, counters and callbacks are left out, and so is
// MaxSDKKey.
void AdsManager::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, PersonalizedAds);
  GAME_FIELD(v, IsForFamily);
  GAME_FIELD(v, TestAds);
  GAME_FIELD(v, Admob);
  GAME_FIELD(v, Applovin);
  GAME_FIELD(v, InternetSpeed);
  GAME_FIELD(v, RemoteSettings);
  GAME_FIELD(v, AppID);
  GAME_FIELD(v, BannerIDs);
  GAME_FIELD(v, MrecIDs);
  GAME_FIELD(v, InterstitialIDs);
  GAME_FIELD(v, RewardedIDs);
  GAME_FIELD(v, AppOpenIDs);
  GAME_FIELD(v, MaxBanner);
  GAME_FIELD(v, MaxInterstitial);
  GAME_FIELD(v, MaxRewarded);
  GAME_FIELD(v, AdmobBannerSize);
  GAME_FIELD(v, MaxBannerBg);
  GAME_FIELD(v, PrivacyPolicy);
  GAME_FIELD(v, MoreGames);
  GAME_FIELD(v, gifAdsDropboxLink);
  GAME_FIELD(v, textToShare);
}

// ShowInterstitial needs a lambda because it takes a list, while a caller by name hands over one
// string.
void AdsManager::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, Initialize_AdNetworks);
  GAME_METHOD(m, ShowBanner);
  GAME_METHOD(m, HideBanner);
  GAME_METHOD(m, DestroyBanner);
  GAME_METHOD(m, ShowMREC);
  GAME_METHOD(m, HideMREC);
  GAME_METHOD(m, DestroyMREC);
  GAME_METHOD(m, HideAllBanners);
  GAME_METHOD(m, ResumeAllBanners);
  GAME_METHOD(m, ShowAppOpen);
  GAME_METHOD(m, OnApplicationPause);
  // Buttons pass one placement name.
  m.Method("ShowInterstitial", [this](std::string_view arg) { ShowInterstitial({std::string(arg)}); });
}

}  // namespace ads
