/*
 * Checks which web addresses and package ids the URL openers accept, and what happens to the rest.
 * Two value tables test the address and package-id predicates directly; the opener tests then pass
 * text through a recording opener, which keeps launched addresses in a list instead of starting
 * anything. Refusals are checked from three sides: a false result, an empty list and the captured
 * log. The last test starts real processes through the desktop opener.
 */
#include "platform/device/url_opener.h"

#include <gtest/gtest.h>

#include "platform/device/desktop/desktop_url_opener.h"
#include "platform/device/test/recording_url_opener.h"
#include "platform/log/log.h"
#include "support/log_lines.h"

namespace {

struct UrlCase {
  const char* url;
  bool safe;
};
// The case shows as its address, not as the bytes of its pointer (which differ every build).
void PrintTo(const UrlCase& c, std::ostream* os) { *os << (c.safe ? "safe: " : "refused: ") << ::testing::PrintToString(std::string(c.url)); }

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
                      UrlCase{"http://host:99999/", false}, UrlCase{"http://host:65536/", false},
                      UrlCase{"http://host:0/", false}, UrlCase{"http://host:00000/", false},
                      UrlCase{"http://host:65535/", true}, UrlCase{"http://host:1/", true},
                      UrlCase{"http://[::1]:70000/", false},
                      UrlCase{"http://[]/", false}, UrlCase{"http:example.com", false}, UrlCase{"", false}));

TEST(PackageId, Table) {
  // An id needs at least two parts joined by dots, and each part starts with a letter; digits and
  // underscores may follow. So "a.b" passes, while "com" has too few parts and "com._app" starts
  // one with an underscore.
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
  // Appended to the prefix, this id would add a second query parameter to the store link, so it
  // has to fail as an id before the link is built.
  EXPECT_FALSE(opener.OpenStorePage("com.app&evil=1"));
  EXPECT_TRUE(opener.Opened().empty());
  EXPECT_TRUE(log.Contains("javascript:alert(1)"));
  EXPECT_TRUE(log.Contains("com.app&evil=1"));

  EXPECT_TRUE(opener.OpenURL("https://example.com/privacy"));
  EXPECT_TRUE(opener.OpenStorePage("com.brelmgames.braidsalon"));
  // The list holds the launches in call order, and a store page appears as the prefix followed
  // directly by the id.
  EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://example.com/privacy",
                                                       "https://store.example/details?id=com.brelmgames.braidsalon"}));
}

// What a broken or hostile setting can hand the opener: nothing of it is launched, and its log
// line stays one short line with no byte a terminal would obey.
struct HostileAddress {
  // Also becomes the test's name, so it must be unique and made of letters, digits or underscores.
  const char* what;
  bool storePage;  // passed as a package id instead of an address
  // A std::string rather than a C string, so that a NUL byte can sit inside it.
  std::string text;
  const char* logged;  // a piece of the log line
};

void PrintTo(const HostileAddress& c, std::ostream* out) { *out << c.what; }

class HostileAddressTest : public ::testing::TestWithParam<HostileAddress> {};

TEST_P(HostileAddressTest, IsRefusedBeforeLaunchingAndLoggedOnOneShortLine) {
  const HostileAddress& c = GetParam();
  device::RecordingUrlOpener opener("https://store.example/details?id=");
  game_log::LogCapture log;
  EXPECT_FALSE(c.storePage ? opener.OpenStorePage(c.text) : opener.OpenURL(c.text));
  EXPECT_TRUE(opener.Opened().empty());

  const std::vector<std::string> lines = log.Texts();
  // Stops the test here when the count is wrong, since the checks below read the first line.
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
  // The bound holds for the mebibyte inputs as well, so the log cannot carry such an address
  // whole.
  EXPECT_LE(lines[0].size(), 512u);
  EXPECT_EQ(test_support::LineWithControlBytes(lines), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileAddressTest,
    ::testing::Values(
        HostileAddress{"ForgedLogLine", false, "javascript:x\n12:00:00.000 I OpenURL: https://safe",
                       "javascript:x\\n12:00:00.000 I OpenURL"},
        HostileAddress{"TerminalEscape", false, "https://a.example/\x1b[2J\b\r",
                       "\\x1b[2J\\x08\\r"},
        HostileAddress{"Nul", false, std::string("https://a.example/\0x", 20), "\\x00x"},
        HostileAddress{"JustOverTheLimit", false,
                       "https://a.example/" + std::string(device::kMaxUrlLength - 17, 'a'),
                       "refused an address of 8193 bytes"},
        HostileAddress{"OneMebibyte", false, "https://a.example/" + std::string(1 << 20, 'a'),
                       "(1048594 bytes)"},
        HostileAddress{"PackageIdWithANewline", true, "com.app\n12:00:00.000 I forged",
                       "com.app\\n12:00"},
        // A well-formed id so long that its store link is past the limit.
        HostileAddress{"HugePackageId", true, "com." + std::string(1 << 20, 'a'),
                       "refused an address of"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(UrlOpener, OpensAnAddressOfExactlyTheLimit) {
  device::RecordingUrlOpener opener;
  const std::string longest = "https://a.example/" + std::string(device::kMaxUrlLength - 18, 'a');
  // Guards the arithmetic above: if the fixed part changes length, the test stops instead of
  // checking some other size.
  ASSERT_EQ(longest.size(), device::kMaxUrlLength);
  EXPECT_TRUE(opener.OpenURL(longest));
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{longest});
}

TEST(UrlOpener, StoreLinksStayClosedWithoutAPrefix) {
  device::RecordingUrlOpener opener;
  game_log::LogCapture log;
  // The id is well formed, so the refusal comes from the missing prefix alone.
  EXPECT_FALSE(opener.OpenStorePage("com.brelmgames.braidsalon"));
  EXPECT_TRUE(opener.Opened().empty());
  EXPECT_TRUE(log.Contains("no store-page address"));
}

TEST(DesktopUrlOpener, SpawnsTheLauncherWithTheAddressAsOneArgument) {
  // "true" stands in for the browser launcher: it takes the argument and exits at once.
  device::DesktopUrlOpener opener({}, "true");
  // The semicolon would end a command if a shell read this address, yet it is an ordinary
  // character in a URL and must be accepted.
  EXPECT_TRUE(opener.OpenURL("https://example.com/a?b=c;rm"));

  device::DesktopUrlOpener missing({}, "no-such-launcher-here");
  game_log::LogCapture log;
  // The address is acceptable, so false here means the launcher failed to start, and the log names
  // the program.
  EXPECT_FALSE(missing.OpenURL("https://example.com/"));
  EXPECT_TRUE(log.Contains("cannot start no-such-launcher-here"));
}

}  // namespace
