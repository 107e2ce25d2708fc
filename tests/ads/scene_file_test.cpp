// The ad layer's components as a scene file names them.
#include "ads/register_ads_components.h"
#include "ads/splash_popup.h"
#include "ads_test_support.h"
#include "platform/engine/scene_file.h"

namespace ads_test {
namespace {

TEST(AdsSceneFile, ManagerObjectIsBuiltAndWiredFromTheFile) {
  // Registration has to come before the build, which looks up each "type" in the text by its
  // registered name.
  ads::RegisterAdsComponents();
  testing_support::TestWorld tw;
  // The manager is listed first but refers to four components listed after it on the same object,
  // so its references can only be filled once those exist.
  const char* text = R"({"name": "Splash", "objects": [
    {"name": "AdsManager", "components": [
      {"type": "AdsManager", "TestAds": true, "InterstitialIDs": ["a", "b"],
       "Admob": {"object": "AdsManager", "component": "AdNetworkAdmob"},
       "Applovin": {"object": "AdsManager", "component": "AdNetworkAppLovin"},
       "InternetSpeed": {"object": "AdsManager", "component": "InternetSpeedTest"},
       "RemoteSettings": {"object": "AdsManager", "component": "FetchAdsRemoteSettings"}},
      {"type": "AdNetworkAdmob", "BannerRefreshTime": 30},
      {"type": "AdNetworkAppLovin"}, {"type": "InternetSpeedTest", "Timeout": 2},
      {"type": "FetchAdsRemoteSettings"}]},
    {"name": "Panel", "active": false},
    {"name": "Consent", "components": [
      {"type": "SplashPopup", "PolicyPanel": "Panel",
       "OnPolicyAccept": {"calls": [{"target": "AdsManager", "method": "ShowBanner"}]}},
      {"type": "PrivacyPanel_Brelm"}, {"type": "AppOpenAdapter"}, {"type": "RewardedAdAdapter"}]}]})";
  std::string error;
  auto doc = engine::SceneDocument::ParseText(text, "Splash.json", error);
  ASSERT_NE(doc, nullptr) << error;
  // Everything below reads the built world, so a failed build ends the test here with the
  // builder's message.
  ASSERT_TRUE(doc->Build(tw.world(), error)) << error;

  ads::AdsManager* manager = ads::AdsManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->TestAds);
  EXPECT_EQ(manager->InterstitialIDs, (std::vector<std::string>{"a", "b"}));
  // References that are dereferenced next are asserted, and those only checked for presence are
  // expected.
  ASSERT_NE(manager->Admob.Get(), nullptr);
  EXPECT_EQ(manager->Admob->BannerRefreshTime, 30);
  EXPECT_NE(manager->Applovin.Get(), nullptr);
  ASSERT_NE(manager->InternetSpeed.Get(), nullptr);
  EXPECT_EQ(manager->InternetSpeed->Timeout, 2);
  EXPECT_NE(manager->RemoteSettings.Get(), nullptr);
  auto* popup = tw.world().Find("Consent")->GetComponent<ads::SplashPopup>();
  ASSERT_NE(popup, nullptr);
  // The panel is inactive in the file, yet the reference must still resolve to it.
  EXPECT_EQ(popup->PolicyPanel.Get(), tw.world().FindByPath("Panel"));
  // Only the number of wired calls is checked. The event is not raised, so ShowBanner does not
  // run.
  EXPECT_EQ(popup->OnPolicyAccept.calls.size(), 1u);
}

}  // namespace
}  // namespace ads_test
