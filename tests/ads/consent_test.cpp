// The consent panels and the app-open switch: what the first run and later runs see.
#include "ads/ad_constants.h"
#include "ads/app_open_adapter.h"
#include "ads/privacy_panel_brelm.h"
#include "ads/splash_popup.h"
#include "ads_test_support.h"
#include "core/stored_keys.h"

namespace ads_test {
namespace {

namespace keys = core::stored_keys;

// The manager exists before any panel does, and the policy panel starts hidden, so a visible panel
// is the popup's doing.
class ConsentTest : public AdsTest {
 protected:
  ConsentTest() {
    MakeManager();
    manager->PrivacyPolicy = "http://127.0.0.1:8080/privacy";
    panel = &tw.MakeObject("PolicyPanel");
    panel->SetActive(false);
  }

  // Panel and listener are attached before the first Tick, in which the popup decides whether to
  // ask. On a later run that same Tick already raises OnPolicyAccept, so a listener added
  // afterwards would miss it.
  ads::SplashPopup& MakeSplash() {
    auto& popup = tw.MakeObject("Splash").AddComponent<ads::SplashPopup>();
    popup.PolicyPanel = panel;
    acceptWatch = popup.OnPolicyAccept.AddListener([this] { ++accepted; });
    return popup;
  }

  engine::GameObject* panel = nullptr;
  int accepted = 0;
  engine::Subscription acceptWatch;
};

TEST_F(ConsentTest, FirstRunAsksAndRemembersTheAnswer) {
  auto& popup = MakeSplash();
  tw.Tick();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(accepted, 0);

  popup.VisitWebsite();
  EXPECT_EQ(dev.urlOpener->Opened(), std::vector<std::string>{"http://127.0.0.1:8080/privacy"});

  popup.Accept();
  EXPECT_EQ(tw.Prefs().GetInt(keys::kPrivacyPolicy), 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(accepted, 1);
  // The ad layer starts some time after acceptance, hence the wait; the exact count of 1 also
  // rules out a second start.
  tw.TickSeconds(5.5f);
  EXPECT_EQ(admobFake->initializeCalls, 1) << "accepting starts the ad layer";
}

TEST_F(ConsentTest, LaterRunsGoStraightOn) {
  // The stored answer alone makes this a later run: the panel stays hidden, yet acceptance is
  // still announced once.
  tw.Prefs().SetInt(keys::kPrivacyPolicy, 1);
  MakeSplash();
  tw.Tick();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(accepted, 1);
  tw.TickSeconds(5.5f);
  EXPECT_EQ(admobFake->initializeCalls, 1);
}

TEST_F(ConsentTest, PrivacyPanelPassesThroughAndAcceptingStoresThePolicy) {
  // Shown beforehand, so that finding it hidden later proves the component closed it.
  panel->SetActive(true);
  engine::GameObject& object = tw.MakeObject("Privacy");
  object.SetActive(false);  // wired before it is created in the scene
  auto& privacy = object.AddComponent<ads::PrivacyPanel_Brelm>();
  int invoked = 0;
  privacy.PPPanel = panel;
  const engine::Subscription policyWatch = privacy.OnAcceptPolicy.AddListener([&] { ++invoked; });
  object.SetActive(true);

  // Activation alone has done all this, with no tick: the event is raised and the app-open key
  // stored.
  EXPECT_TRUE(privacy.yesFlag);
  EXPECT_EQ(invoked, 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(tw.Prefs().GetInt(keys::kAppOpenAd), 1);
  EXPECT_FALSE(ads::AdConstants::PolicyAccepted()) << "passing through is not consent";

  privacy.AcceptOurPrivacyPolicy();
  EXPECT_EQ(invoked, 2);
  EXPECT_TRUE(ads::AdConstants::PolicyAccepted());
}

TEST_F(ConsentTest, AppOpenIsAllowedFromTheSecondCheckOn) {
  // The missing key is what marks the first check, which stores 1 but still answers no.
  EXPECT_FALSE(tw.Prefs().HasKey(keys::kShowAppOpen));
  auto& first = tw.MakeObject("FirstScene").AddComponent<ads::AppOpenAdapter>();
  tw.Tick();
  EXPECT_FALSE(admob->ShowAppOpenOnLoad) << "the very first check says no";
  EXPECT_EQ(tw.Prefs().GetInt(keys::kShowAppOpen), 1);

  // Switched off so that the later adapter alone decides the flag.
  first.SetEnabled(false);
  tw.MakeObject("LaterScene").AddComponent<ads::AppOpenAdapter>();
  tw.Tick();
  EXPECT_TRUE(admob->ShowAppOpenOnLoad);

  tw.world().Destroy(tw.world().Find("LaterScene")->GetComponent<ads::AppOpenAdapter>()->gameObject());
  // The flag is read after a tick, once the destruction has been carried out.
  tw.Tick();
  EXPECT_FALSE(admob->ShowAppOpenOnLoad) << "leaving the scene turns it off";
}

}  // namespace
}  // namespace ads_test
