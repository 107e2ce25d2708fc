/*
 * Checks how a JSON file of ad settings is laid over a manager that already has values. A key of
 * the right type replaces the field, a key of the wrong type is logged and skipped, and a file
 * that is not a JSON object changes nothing. Values set on the manager beforehand make it visible
 * which fields were left alone.
 */
#include "ads/ads_settings_file.h"

#include <fstream>

#include "ads_test_support.h"

namespace ads_test {
namespace {

TEST(AdsSettingsFile, ShippedFileSetsNoAddressOrAdUnit) {
  testing_support::TestWorld tw;
  ads::AdsManager manager;
  ads::AdsSettingsFile::ApplyTo(manager, std::filesystem::path(GAME_SOURCE_DATA_DIR) / "config" / "ads.json");
  for (const std::string* text : {&manager.AppID, &manager.MaxSDKKey, &manager.MaxBanner, &manager.MaxInterstitial,
                                  &manager.MaxRewarded, &manager.PrivacyPolicy, &manager.MoreGames,
                                  &manager.gifAdsDropboxLink})
    EXPECT_EQ(*text, "");
  for (const auto* ids : {&manager.BannerIDs, &manager.MrecIDs, &manager.InterstitialIDs, &manager.RewardedIDs,
                          &manager.AppOpenIDs})
    EXPECT_TRUE(ids->empty());
  // A rejected file would also leave the fields as they were, so the log must hold no complaint
  // about it.
  EXPECT_FALSE(tw.Log().Contains("ads.json:"));
}

TEST(AdsSettingsFile, NamedKeysOverrideAndBadOnesAreSkipped) {
  testing_support::TestWorld tw;
  const auto file = tw.dataDir() / "ads.json";
  // The temporary stream closes at the end of the statement, so the text is on disk before ApplyTo
  // reads it.
  std::ofstream(file) << R"({"InterstitialIDs": ["inter-a", "inter-b"], "PrivacyPolicy": 5,
                             "RewardedIDs": ["ok", 3], "MoreGames": "http://127.0.0.1/more"})";
  ads::AdsManager manager;
  manager.PrivacyPolicy = "from the scene";
  manager.RewardedIDs = {"scene-reward"};
  manager.MaxBanner = "scene-banner";
  ads::AdsSettingsFile::ApplyTo(manager, file);
  EXPECT_EQ(manager.InterstitialIDs, (std::vector<std::string>{"inter-a", "inter-b"}));
  EXPECT_EQ(manager.MoreGames, "http://127.0.0.1/more");
  EXPECT_EQ(manager.PrivacyPolicy, "from the scene");
  // One number in the list rejects the whole list; the valid "ok" is not taken over.
  EXPECT_EQ(manager.RewardedIDs, std::vector<std::string>{"scene-reward"});
  EXPECT_EQ(manager.MaxBanner, "scene-banner") << "a key the file does not name";
  // One line for PrivacyPolicy and one for RewardedIDs.
  EXPECT_EQ(tw.Log().Count("must be"), 2);

  // The first text is cut off; the second is valid JSON but an array. Both leave the two
  // interstitial IDs from the earlier file in place.
  for (const char* broken : {"{\"AppID\": ", "[\"not\", \"an object\"]"}) {
    std::ofstream(file) << broken;
    ads::AdsSettingsFile::ApplyTo(manager, file);
    EXPECT_EQ(manager.InterstitialIDs.size(), 2u) << broken;
  }
  EXPECT_EQ(tw.Log().Count("not a JSON object of ads settings"), 2);
}

}  // namespace
}  // namespace ads_test
