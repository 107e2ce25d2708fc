#pragma once
// The ad layer's test bench: a world with scripted device services, a manager object carrying
// both adapters, and a fake SDK binding that answers the way a network would.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_network_admob.h"
#include "ads/ad_network_app_lovin.h"
#include "ads/ads_manager.h"
#include "ads/fetch_ads_remote_settings.h"
#include "ads/internet_speed_test.h"
#include "analytics/analytics_manager.h"
#include "analytics/thread_dispatcher.h"
#include "platform/device/test/test_device_services.h"
#include "platform/engine/engine.h"
#include "platform/store/key_value_store.h"
#include "platform/testing/test_world.h"

namespace ads_test {

using analytics::AdFormat;

/// Names parameterised cases after their `name` member.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& p) {
  return p.param.name;
}

/// Records what the adapter asks of the SDK; loads of the formats in `fills` succeed, others
/// fail; shows play the whole ad (shown, impression, reward for rewarded, closed).
class FakeBinding final : public ads::AdSdkBinding {
 public:
  std::optional<bool> initAnswer = true;
  std::map<AdFormat, bool> fills;
  bool grantReward = true;

  int initializeCalls = 0;
  std::vector<ads::AdImpressionData> loads;
  std::vector<AdFormat> shows;
  std::vector<std::pair<AdFormat, bool>> views;
  ads::AdSdkListener listener;

  void Initialize(ads::AdSdkListener l) override {
    ++initializeCalls;
    listener = l;
    if (initAnswer) listener.Initialized(*initAnswer);
  }
  void Load(const ads::AdImpressionData& request) override {
    loads.push_back(request);
    if (fills[request.Format]) {
      listener.Loaded(request.Format);
    } else {
      listener.FailedToLoad(request.Format, "no fill");
    }
  }
  void Show(AdFormat format) override {
    shows.push_back(format);
    listener.Shown(format);
    listener.Impression(format);
    if (format == AdFormat::Rewarded && grantReward) listener.Rewarded();
    listener.Closed(format);
  }
  void SetViewVisible(AdFormat format, bool visible) override { views.emplace_back(format, visible); }

  [[nodiscard]] int ShowsOf(AdFormat format) const {
    int n = 0;
    for (AdFormat f : shows) n += f == format ? 1 : 0;
    return n;
  }
};

class AdsTest : public ::testing::Test {
 protected:
  explicit AdsTest(testing_support::TestWorldOptions options = SourceData())
      : tw(options) {
    dev.services.remoteFlags.Set("PingTarget", std::string("127.0.0.1"));
    analytics::ThreadDispatcher::Initialize();
  }

  static testing_support::TestWorldOptions SourceData() {
    testing_support::TestWorldOptions o;
    o.useSourceData = true;
    return o;
  }

  /// The manager object as the first scene holds it, with a fake SDK behind each adapter.
  ads::AdsManager& MakeManager() {
    engine::GameObject& object = tw.MakeObject("AdsManager");
    manager = &object.AddComponent<ads::AdsManager>();
    admob = &object.AddComponent<ads::AdNetworkAdmob>();
    applovin = &object.AddComponent<ads::AdNetworkAppLovin>();
    tester = &object.AddComponent<ads::InternetSpeedTest>();
    fetcher = &object.AddComponent<ads::FetchAdsRemoteSettings>();
    manager->Admob = admob;
    manager->Applovin = applovin;
    manager->InternetSpeed = tester;
    manager->RemoteSettings = fetcher;
    auto admobSdk = std::make_unique<FakeBinding>();
    auto applovinSdk = std::make_unique<FakeBinding>();
    admobFake = admobSdk.get();
    applovinFake = applovinSdk.get();
    admob->SetBinding(std::move(admobSdk));
    applovin->SetBinding(std::move(applovinSdk));
    return *manager;
  }

  /// Starts the adapters the way the start-up sequence would and lets their answers arrive.
  void StartNetworks(bool withMediation = true) {
    admob->Initialize();
    if (withMediation) applovin->Initialize();
    tw.Tick();
  }

  [[nodiscard]] float Clock() { return static_cast<float>(tw.world().time().time()); }
  [[nodiscard]] std::vector<device::ShownToast> Toasts() const { return dev.toast->Shown(); }

  testing_support::TestWorld tw;
  device::TestDeviceServices& dev = tw.Devices();
  ads::AdsManager* manager = nullptr;
  ads::AdNetworkAdmob* admob = nullptr;
  ads::AdNetworkAppLovin* applovin = nullptr;
  ads::InternetSpeedTest* tester = nullptr;
  ads::FetchAdsRemoteSettings* fetcher = nullptr;
  FakeBinding* admobFake = nullptr;
  FakeBinding* applovinFake = nullptr;
};

}  // namespace ads_test
