/*
 * Checks where the remote settings come from: usable text in the preferences is laid over the
 * built-in asset, bad text is replaced by the asset's values, and a missing or broken asset gives
 * the values of a new record. The record is loaded on the first call of Instance() in a world and
 * then kept, so tests write the asset and the stored text before that call. Fetched text takes the
 * same route later, being saved first and then applied to the live record.
 */
#include "ads/ads_remote_settings.h"

#include <fstream>

#include "ads/fetch_ads_remote_settings.h"
#include "ads_test_support.h"
#include "support/log_lines.h"

namespace ads_test {
namespace {

using ads::AdsRemoteSettings;

// A built-in asset of its own, so the test can tell built-in values from new-record values.
constexpr const char* kAsset = R"({"ShowMediationOn2GB": true, "NextInterstitialDelay": 7, "MediationPings": 200})";

class AdsRemoteSettingsTest : public AdsTest {
 protected:
  // Plain options rather than the source data, so the world has its own data directory and the
  // asset below can differ from the shipped one.
  AdsRemoteSettingsTest() : AdsTest(testing_support::TestWorldOptions{}) {
    // An output stream does not create missing directories; without this the asset would silently
    // not be written.
    std::filesystem::create_directories(tw.dataDir() / "config");
    std::ofstream(tw.dataDir() / "config" / "RemoteSettings.json") << kAsset;
    // Mirrors kAsset by hand. A field changed there has to be changed here too, or the comparisons
    // fail.
    builtIn.ShowMediationOn2GB = true;
    builtIn.NextInterstitialDelay = 7;
    builtIn.MediationPings = 200;
  }
  [[nodiscard]] std::string Stored() { return tw.Prefs().GetString(AdsRemoteSettings::prefsKey); }

  AdsRemoteSettings builtIn;
};

TEST_F(AdsRemoteSettingsTest, FirstUseStoresTheBuiltInAsset) {
  // This call has to come before Stored() is read, because the first use is what writes the text.
  EXPECT_EQ(AdsRemoteSettings::Instance(), builtIn);
  // The stored text names every field, not just the three from the asset, so values the asset
  // leaves out are written with their new-record values.
  EXPECT_EQ(Stored(),
            R"({"GA_ReportILRD":true,"GA_ReportEvents":false,"FB_ReportEvents":false,"ShowInternetPopup":true,)"
            R"("ShowMediationOn2GB":true,"AppOpenAfterXInterstitials":3,"AppOpenAfterXRewarded":3,)"
            R"("NextInterstitialDelay":7,"AdmobBannerRefreshTime":-1,"MaxBannerRetryTime":30,)"
            R"("MediationPings":200,"AdmobPings":600})");
  EXPECT_TRUE(tw.Log().Contains("Loaded RemoteSettings: " + Stored()));
  EXPECT_EQ(&AdsRemoteSettings::Instance(), &AdsRemoteSettings::Instance()) << "loaded once per run";
}

// One stored text and what becomes of it. A usable text stays in the store as written; an unusable
// one is dropped as a whole.
struct StoredCase {
  const char* name;
  const char* text;
  bool usable;
  int nextInterstitialDelay;  // what the record holds afterwards
  int admobPings;
};

class StoredSettingsTest : public AdsRemoteSettingsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettingsTest, StoredTextOverridesOrFallsBackToBuiltIn) {
  const StoredCase& c = GetParam();
  tw.Prefs().SetString(AdsRemoteSettings::prefsKey, c.text);
  const AdsRemoteSettings& s = AdsRemoteSettings::Instance();
  EXPECT_EQ(s.NextInterstitialDelay, c.nextInterstitialDelay);
  EXPECT_EQ(s.AdmobPings, c.admobPings);
  // No row names this field, so it has to show the asset's 200 and not a new record's value.
  EXPECT_EQ(s.MediationPings, builtIn.MediationPings) << "a field the text does not name keeps its value";
  if (c.usable) {
    EXPECT_EQ(Stored(), c.text);
  } else {
    EXPECT_EQ(Stored(), builtIn.ToJson()) << "the bad text is replaced";
    EXPECT_TRUE(tw.Log().Contains(c.text)) << "and logged";
  }
}

// One bad field spoils the whole text: NumberForABool and TooDeep also carry a valid AdmobPings of
// 900, yet 600 comes out. Numbers are not bent to fit either: 1.9 is refused rather than cut to 1,
// and 99999999999 does not fit an int. TooDeep nests six objects.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredSettingsTest,
    ::testing::Values(StoredCase{"Empty", "{}", true, 7, 600},
                      StoredCase{"OneField", R"({"NextInterstitialDelay":12})", true, 12, 600},
                      StoredCase{"UnknownNamesIgnored", R"({"AdmobPings":900,"Extra":[1]})", true, 7, 900},
                      StoredCase{"NotJson", R"({"NextInterstitialDelay":12)", false, 7, 600},
                      StoredCase{"NotAnObject", "[1,2,3]", false, 7, 600},
                      StoredCase{"TextForANumber", R"({"NextInterstitialDelay":"12"})", false, 7, 600},
                      StoredCase{"FractionForAnInt", R"({"AdmobPings":1.9})", false, 7, 600},
                      StoredCase{"OutOfIntRange", R"({"AdmobPings":1e30})", false, 7, 600},
                      StoredCase{"TooLarge", R"({"AdmobPings":99999999999})", false, 7, 600},
                      StoredCase{"NumberForABool", R"({"ShowMediationOn2GB":1,"AdmobPings":900})", false, 7, 600},
                      StoredCase{"TooDeep", R"({"a":{"b":{"c":{"d":{"e":{}}}}},"AdmobPings":900})", false, 7, 600}),
    CaseName<StoredCase>);

TEST_F(AdsRemoteSettingsTest, FetchedTextIsSavedAndApplied) {
  auto& fetch = tw.MakeObject("Fetch").AddComponent<ads::FetchAdsRemoteSettings>();
  // Valid JSON, but at 2 characters it is too short to count as a fetched answer.
  fetch.ParseData("{}");  // shorter than 3 characters: ignored
  EXPECT_FALSE(tw.Log().Contains("Saved RemoteSettings"));

  fetch.ParseData(R"({"NextInterstitialDelay":20})");
  EXPECT_EQ(AdsRemoteSettings::Instance().NextInterstitialDelay, 20);
  EXPECT_EQ(Stored(), R"({"NextInterstitialDelay":20})");
  EXPECT_TRUE(tw.Log().Contains("Saved RemoteSettings: {\"NextInterstitialDelay\":20}"));

  // Bad text goes back to the built-in values, so the delay returns from 20 to 7; the last good
  // fetch is not kept.
  fetch.ParseData("garbage");
  EXPECT_EQ(AdsRemoteSettings::Instance(), builtIn);
}

// The stored text comes from outside (a remote fetch, a hand-edited store): however it is
// written, each log line it reaches stays one line, escaped, and bounded.
TEST_F(AdsRemoteSettingsTest, StoredTextReachesTheLogEscapedOnOneLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* logged;  // how a piece of it shows in the log
  };
  const Case cases[] = {
      {"usable, written over lines", "{\n  \"NextInterstitialDelay\": 9\r\n}",
       "{\\n  \"NextInterstitialDelay\": 9\\r\\n}"},
      {"unusable, with a forged line", "x\n12:00:00.000 E forged\x1b[2J",
       "x\\n12:00:00.000 E forged\\x1b[2J"},
      {"unusable and huge", std::string(200000, '{'), "(200000 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world is a new run, so the record is loaded again from this case's text.
    testing_support::TestWorld fresh;
    fresh.Prefs().SetString(AdsRemoteSettings::prefsKey, c.text);
    (void)AdsRemoteSettings::Instance();
    // Sends the text through the saving path too, which logs it separately from loading.
    AdsRemoteSettings::Instance().Save(c.text);
    const std::vector<std::string> lines = fresh.Log().Texts();
    EXPECT_EQ(test_support::LineWithControlBytes(lines), std::nullopt);
    EXPECT_TRUE(fresh.Log().Contains(c.logged)) << testing::PrintToString(lines);
    // The 200000-byte case is what tests this bound: the log shows a cut piece and the size
    // instead of the whole text.
    for (const std::string& line : lines) EXPECT_LT(line.size(), 2500u);
  }
}

TEST(AdsRemoteSettingsAsset, MissingOrBrokenAssetGivesTheNewRecordValues) {
  // The cast gives all three entries one type; a bare nullptr next to string literals would stop
  // the list's type from being deduced.
  for (const char* asset : {static_cast<const char*>(nullptr), "{broken", R"({"AdmobPings":"fast"})"}) {
    testing_support::TestWorld tw;
    if (asset != nullptr) {
      std::filesystem::create_directories(tw.dataDir() / "config");
      std::ofstream(tw.dataDir() / "config" / "RemoteSettings.json") << asset;
    }
    // A null pointer must not be streamed as text, hence the stand-by word for the missing asset.
    EXPECT_EQ(AdsRemoteSettings::Instance(), AdsRemoteSettings{}) << (asset ? asset : "missing");
    EXPECT_TRUE(tw.Log().Contains("AdsRemoteSettings: built-in asset"));
  }
}

TEST(AdsRemoteSettingsAsset, ShippedAssetHoldsTheDefaults) {
  testing_support::TestWorldOptions options;
  options.useSourceData = true;
  testing_support::TestWorld tw(options);
  EXPECT_EQ(AdsRemoteSettings::Instance(), AdsRemoteSettings{});
  // Equal values are not enough, since a missing asset would also give them; the quiet log shows
  // that the file was really read.
  EXPECT_FALSE(tw.Log().Contains("built-in asset"));
}

}  // namespace
}  // namespace ads_test
