#include "platform/device/url_opener.h"

#include <gtest/gtest.h>

#include "platform/device/desktop/desktop_url_opener.h"
#include "platform/device/test/recording_url_opener.h"
#include "platform/log/log.h"

namespace {

struct UrlCase {
  const char* url;
  bool safe;
};

class SafeWebUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(SafeWebUrlTest, Judges) { EXPECT_EQ(device::IsSafeWebUrl(GetParam().url), GetParam().safe) << GetParam().url; }

INSTANTIATE_TEST_SUITE_P(
    Table, SafeWebUrlTest,
    ::testing::Values(UrlCase{"https://example.com", true}, UrlCase{"http://example.com/privacy?x=1#top", true},
                      UrlCase{"HTTPS://Example.com/", true}, UrlCase{"http://127.0.0.1:8080/more", true},
                      UrlCase{"http://user@example.com/", true}, UrlCase{"http://[::1]:80/", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"market://details?id=com.a.b", false}, UrlCase{"-https://example.com", false},
                      UrlCase{"--help", false}, UrlCase{"https://exa mple.com", false},
                      UrlCase{"https://example.com/\n", false}, UrlCase{"https://example.com/\t", false},
                      UrlCase{"https://exämple.com", false}, UrlCase{"https://", false},
                      UrlCase{"https:///path", false}, UrlCase{"http://:80/", false}, UrlCase{"http://user@/", false},
                      UrlCase{"http://host:port/", false}, UrlCase{"http://host:/", false},
                      UrlCase{"http://[]/", false}, UrlCase{"http:example.com", false}, UrlCase{"", false}));

TEST(PackageId, Table) {
  for (const char* good : {"com.brelmgames.braidsalon", "a.b", "Com.Maker_2.App9"})
    EXPECT_TRUE(device::IsValidPackageId(good)) << good;
  for (const char* bad : {"", "com", "com.", ".com.app", "com..app", "com.1app", "com.app-x", "com.app&x=1",
                          "com.app/../x", "com._app", "com.app "})
    EXPECT_FALSE(device::IsValidPackageId(bad)) << bad;
}

TEST(UrlOpener, RefusedAddressesAreLoggedAndNeverLaunched) {
  device::RecordingUrlOpener opener("https://store.example/details?id=");
  game_log::LogCapture log;
  EXPECT_FALSE(opener.OpenURL("javascript:alert(1)"));
  EXPECT_FALSE(opener.OpenStorePage("com.app&evil=1"));
  EXPECT_TRUE(opener.Opened().empty());
  EXPECT_TRUE(log.Contains("javascript:alert(1)"));
  EXPECT_TRUE(log.Contains("com.app&evil=1"));

  EXPECT_TRUE(opener.OpenURL("https://example.com/privacy"));
  EXPECT_TRUE(opener.OpenStorePage("com.brelmgames.braidsalon"));
  EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://example.com/privacy",
                                                       "https://store.example/details?id=com.brelmgames.braidsalon"}));
}

TEST(UrlOpener, StoreLinksStayClosedWithoutAPrefix) {
  device::RecordingUrlOpener opener;
  game_log::LogCapture log;
  EXPECT_FALSE(opener.OpenStorePage("com.brelmgames.braidsalon"));
  EXPECT_TRUE(opener.Opened().empty());
  EXPECT_TRUE(log.Contains("no store-page address"));
}

TEST(DesktopUrlOpener, SpawnsTheLauncherWithTheAddressAsOneArgument) {
  // "true" stands in for the browser launcher: it takes the argument and exits at once.
  device::DesktopUrlOpener opener({}, "true");
  EXPECT_TRUE(opener.OpenURL("https://example.com/a?b=c;rm"));

  device::DesktopUrlOpener missing({}, "no-such-launcher-here");
  game_log::LogCapture log;
  EXPECT_FALSE(missing.OpenURL("https://example.com/"));
  EXPECT_TRUE(log.Contains("cannot start no-such-launcher-here"));
}

}  // namespace
