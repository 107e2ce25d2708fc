// Every way out of the game in families mode: each link-out button of each scene file (a table
// built from the files themselves, so a new button is covered without touching this test) and
// the promotion panels' and more-apps page's buttons made at run time. None opens anything
// until a grown-up has passed the gate; passed, each opens what it stands for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ads/ad_network_admob.h"
#include "ads/ad_network_app_lovin.h"
#include "ads/ads_manager.h"
#include "ads/fetch_ads_remote_settings.h"
#include "ads/internet_speed_test.h"
#include "core/stored_keys.h"
#include "gate_test_support.h"
#include "photo/general_script.h"
#include "platform/device/test/recording_url_opener.h"
#include "platform/engine/scene_file.h"
#include "platform/store/key_value_store.h"
#include "promo/gif_cross_promotion_handler_brelm.h"
#include "promo/promo_handler_base.h"

namespace {

const std::filesystem::path kDataDir = GAME_SOURCE_DATA_DIR;

// The button methods that lead out of the game: links, store pages, sharing, the permission.
const std::set<std::string> kLinkOutMethods = {"VisitSite",      "VisitWebsite", "YesRateApp",
                                               "MoreGm",         "MoreGames",    "ShareImage",
                                               "ShareAutoImage", "GetPermission"};

struct LinkOut {
  std::string scene;   // file stem
  std::string button;  // object path
  std::string method;
};

void PrintTo(const LinkOut& c, std::ostream* os) { *os << c.scene << ": " << c.button << " (" << c.method << ")"; }

void Collect(const nlohmann::json& object, const std::string& parent, const std::string& scene,
             std::vector<LinkOut>& out) {
  const std::string path =
      parent.empty() ? object.value("name", "") : parent + "/" + object.value("name", "");
  for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
    if (component.value("type", "") != "Button") continue;
    for (const nlohmann::json& call : component.value("onClick", nlohmann::json::array()))
      if (kLinkOutMethods.contains(call.value("method", "")))
        out.push_back({scene, path, call.value("method", "")});
  }
  for (const nlohmann::json& child : object.value("children", nlohmann::json::array()))
    Collect(child, path, scene, out);
}

std::vector<LinkOut> LinkOutButtons() {
  std::vector<LinkOut> all;
  for (const auto& entry : std::filesystem::directory_iterator(kDataDir / "scenes")) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "build.json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) continue;
    for (const nlohmann::json& object : doc.value("objects", nlohmann::json::array()))
      Collect(object, "", entry.path().stem().string(), all);
  }
  std::sort(all.begin(), all.end(), [](const LinkOut& a, const LinkOut& b) {
    return std::tie(a.scene, a.button) < std::tie(b.scene, b.button);
  });
  return all;
}

/// A families-mode world whose settings fill every link (the shipped ones are empty), reading
/// the game's own scenes and pictures; with `addressesSet` false, every link empty as shipped.
class LinkOutFixture {
 public:
  explicit LinkOutFixture(bool addressesSet = true) {
    const std::filesystem::path data = tw.dataDir();
    for (const char* folder : {"scenes", "sprites", "sounds"})
      std::filesystem::create_directory_symlink(kDataDir / folder, data / folder);
    std::filesystem::create_directories(data / "config");
    for (const auto& entry : std::filesystem::directory_iterator(kDataDir / "config"))
      std::filesystem::copy_file(entry.path(), data / "config" / entry.path().filename());
    if (addressesSet) {
      std::ofstream(data / "config" / "links.json", std::ios::trunc)
          << R"({"privacyPolicyUrl": "https://example.test/privacy", "storePageUrl": "",
                "developerPageUrl": "https://example.test/developer"})";
    } else {
      std::ofstream(data / "config" / "links.json", std::ios::trunc)
          << R"({"privacyPolicyUrl": "", "storePageUrl": "", "developerPageUrl": ""})";
    }
    nlohmann::json ads = nlohmann::json::parse(std::ifstream(data / "config" / "ads.json"));
    ads["PrivacyPolicy"] = addressesSet ? "https://example.test/policy" : "";
    ads["MoreGames"] = addressesSet ? "https://example.test/more" : "";
    std::ofstream(data / "config" / "ads.json", std::ios::trunc) << ads.dump();
    std::ofstream(data / "shot.png") << "not looked at";

    device::DeviceServices& services = tw.Devices().services;
    services.app.familiesMode = true;
    auto opener =
        std::make_unique<device::RecordingUrlOpener>(addressesSet ? "https://store.test/app?id=" : "");
    opener_ = opener.get();
    services.urlOpener = std::move(opener);
    // A player who has seen the privacy panel once: the character menu does not open on it.
    tw.Prefs().SetInt(core::stored_keys::kPrivacy, 1);
    // The ads manager the start-up scene leaves behind carries the more-games and policy links.
    tw.MakeObject("AdsManager").AddComponent<ads::AdsManager>();
  }

  /// Everything that left the game so far: addresses opened, shares, permission requests.
  int WaysOut() {
    return static_cast<int>(opener_->Opened().size() + tw.Devices().shareSheet->shared.size() +
                            tw.Devices().gallery->requests.size());
  }
  /// Passes the gate showing as a grown-up; false when none shows.
  bool PassGate() {
    if (gate::ParentalGate::Showing() == nullptr) return false;
    gate_test::Answer(tw, true);
    tw.Tick();
    return true;
  }

  testing_support::TestWorld tw;

 private:
  device::RecordingUrlOpener* opener_ = nullptr;
};

class LinkOutGateTest : public ::testing::TestWithParam<LinkOut> {};

/// Builds the scene of `c` in `f` and returns its button, shown; nullptr (a failure) when
/// the scene or the button is not there.
engine::Transform* BuildAndShow(LinkOutFixture& f, const LinkOut& c) {
  std::string error;
  const auto doc = engine::SceneDocument::Parse(kDataDir / "scenes" / (c.scene + ".json"), error);
  EXPECT_NE(doc, nullptr) << error;
  if (doc == nullptr || !doc->Build(f.tw.world(), error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  f.tw.TickSeconds(3);  // past the menus' slide-ins
  // The photo the share button sends.
  for (photo::GeneralScript* script : f.tw.world().FindObjectsOfType<photo::GeneralScript>(true))
    script->imageFinalPath = (f.tw.dataDir() / "shot.png").string();
  engine::Transform* found = nullptr;
  for (engine::GameObject* root : f.tw.world().RootObjects())
    if (c.button.starts_with(root->name + "/"))
      found = root->transform().Find(c.button.substr(root->name.size() + 1));
  EXPECT_NE(found, nullptr) << c.button;
  // Its panel may be closed: open the way to it, as the game does before a child sees it.
  for (engine::Transform* t = found; t != nullptr; t = t->parent()) t->gameObject().SetActive(true);
  return found;
}

TEST_P(LinkOutGateTest, OpensNothingUntilAGrownUpPassesTheGate) {
  const LinkOut& c = GetParam();
  LinkOutFixture f;
  engine::Transform* found = BuildAndShow(f, c);
  ASSERT_NE(found, nullptr);
  engine::Button* button = found->gameObject().GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  const int before = f.WaysOut();

  ASSERT_TRUE(button->IsInteractive());
  f.tw.Click(*button);
  f.tw.Tick(2);
  EXPECT_EQ(f.WaysOut(), before) << "out of the game before the gate";
  ASSERT_NE(gate::ParentalGate::Showing(), nullptr) << "no gate came up";
  gate_test::Answer(f.tw, false);
  f.tw.Tick();
  EXPECT_EQ(f.WaysOut(), before) << "a wrong answer let it out";
  f.tw.PressBackKey();
  f.tw.ReleaseBackKey();
  EXPECT_EQ(f.WaysOut(), before) << "the back key let it out";

  // Some of these buttons also close their panel.
  for (engine::Transform* t = found; t != nullptr; t = t->parent()) t->gameObject().SetActive(true);
  f.tw.Click(*button);
  f.tw.Tick(2);
  ASSERT_TRUE(f.PassGate());
  EXPECT_GT(f.WaysOut(), before) << "passed, it opens what it stands for";
}

std::string CaseName(const ::testing::TestParamInfo<LinkOut>& p) {
  std::string name = p.param.scene + "_" + p.param.button;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(SceneFiles, LinkOutGateTest, ::testing::ValuesIn(LinkOutButtons()),
                         CaseName);

// A link whose address is not set (as shipped) has nowhere to go: no gate comes up in front of
// it, so a grown-up is never asked to pass a gate that then opens nothing.
class EmptyLinkTest : public ::testing::TestWithParam<LinkOut> {};

TEST_P(EmptyLinkTest, ShowsNoGate) {
  const LinkOut& c = GetParam();
  LinkOutFixture f(false);
  engine::Transform* found = BuildAndShow(f, c);
  ASSERT_NE(found, nullptr);
  const int before = f.WaysOut();
  f.tw.Click(*found->gameObject().GetComponent<engine::Button>());
  f.tw.Tick(2);
  EXPECT_EQ(gate::ParentalGate::Showing(), nullptr) << "a gate in front of an empty address";
  EXPECT_EQ(f.WaysOut(), before);
}

std::vector<LinkOut> AddressLinks() {
  std::vector<LinkOut> links;
  for (const LinkOut& c : LinkOutButtons())
    if (c.method != "ShareImage" && c.method != "ShareAutoImage" && c.method != "GetPermission")
      links.push_back(c);
  return links;
}

INSTANTIATE_TEST_SUITE_P(SceneFiles, EmptyLinkTest, ::testing::ValuesIn(AddressLinks()), CaseName);

TEST(LinkOutButtons, TheTableFindsTheKnownWaysOut) {
  std::set<std::string> methods;
  for (const LinkOut& c : LinkOutButtons()) methods.insert(c.method);
  for (const char* m : {"VisitSite", "VisitWebsite", "YesRateApp", "MoreGm", "MoreGames",
                        "ShareAutoImage", "GetPermission"})
    EXPECT_TRUE(methods.contains(m)) << m << " is on no button any more; is the table still right?";
}

// The promotion panels, the native-ad card and the more-apps page make their buttons from the
// downloaded descriptor at run time; these are the two actions every one of them is given.
TEST(RunTimeLinkOuts, PromotionAndMoreAppsButtonsWaitForTheGate) {
  LinkOutFixture f;
  f.tw.Tick();
  const std::function<void()> actions[] = {promo::PromoHandlerBase::getBtnAction("com.maker.other"),
                                           promo::GifCrossPromotionHandler_Brelm::getBtnMoreGame()};
  for (const std::function<void()>& action : actions) {
    const int before = f.WaysOut();
    action();
    f.tw.Tick();
    EXPECT_EQ(f.WaysOut(), before);
    ASSERT_TRUE(f.PassGate());
    EXPECT_EQ(f.WaysOut(), before + 1);
  }
  // The same with no store-page address and no more-games address: no gate at all.
  LinkOutFixture empty(false);
  empty.tw.Tick();
  for (const std::function<void()>& action :
       {promo::PromoHandlerBase::getBtnAction("com.maker.other"),
        promo::GifCrossPromotionHandler_Brelm::getBtnMoreGame()}) {
    action();
    empty.tw.Tick();
    EXPECT_EQ(gate::ParentalGate::Showing(), nullptr);
  }
}

}  // namespace

namespace {

// The back key with the gate open closes the gate only: the menu beneath does not take it as
// its own back key and open its exit panel.
TEST(LinkOutBackKey, ClosesTheGateAndNotTheMenu) {
  LinkOutFixture f;
  std::string error;
  const auto doc =
      engine::SceneDocument::Parse(kDataDir / "scenes" / "DesignSelection.json", error);
  ASSERT_NE(doc, nullptr) << error;
  ASSERT_TRUE(doc->Build(f.tw.world(), error)) << error;
  f.tw.TickSeconds(3);
  engine::GameObject* canvas = f.tw.world().Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  f.tw.Click(*canvas->transform().Find("RateButton")->gameObject().GetComponent<engine::Button>());
  ASSERT_NE(gate::ParentalGate::Showing(), nullptr);
  f.tw.PressBackKey();
  f.tw.ReleaseBackKey();
  EXPECT_EQ(gate::ParentalGate::Showing(), nullptr);
  EXPECT_FALSE(canvas->transform().Find("PopUps/ExitPanel")->gameObject().activeSelf());
  f.tw.PressBackKey();
  f.tw.ReleaseBackKey();
  EXPECT_TRUE(canvas->transform().Find("PopUps/ExitPanel")->gameObject().activeSelf())
      << "with the gate gone the back key is the menu's again";
}

}  // namespace
