/*
 * Checks the flags read from a JSON object: what the typed getters return, and what happens to
 * values they cannot use. Parsing drops unusable entries, and a document that is not a usable
 * object leaves no flags at all. A getter gives the caller's default when the key is absent or
 * holds another type. Problems are logged with escaped names.
 */
#include "platform/device/remote_config_flags.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log/log.h"
#include "support/log_lines.h"

namespace {

using device::RemoteConfigFlags;

TEST(RemoteConfigFlags, TypedLookupsWithDefaults) {
  const auto flags = RemoteConfigFlags::FromJsonText(
      R"({"showAds": true, "ShowMediationOn2GB": false, "delay": 5, "ratio": 0.25, "name": "spa", "big": 3000000000,
          "nested": {"a": 1}, "list": [1], "nothing": null, "negative": -2147483648})",
      "flags");
  EXPECT_TRUE(flags.GetBool("showAds"));
  // The default is the opposite of the stored value, so the check fails if the default is
  // returned.
  EXPECT_FALSE(flags.GetBool("ShowMediationOn2GB", true));
  EXPECT_EQ(flags.GetInt("delay"), 5);
  EXPECT_FLOAT_EQ(flags.GetFloat("delay"), 5.0f);  // whole numbers read as floats
  EXPECT_FLOAT_EQ(flags.GetFloat("ratio"), 0.25f);
  EXPECT_EQ(flags.GetString("name"), "spa");
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not give
  // an int constant.
  EXPECT_EQ(flags.GetInt("negative"), -2147483647 - 1);
  // Absent, out of range or of an unusable kind: the default.
  EXPECT_FALSE(flags.HasKey("big"));
  // Dropped while parsing, like "big", whose 3000000000 is above the int limit of 2147483647.
  EXPECT_FALSE(flags.HasKey("nested"));
  EXPECT_FALSE(flags.HasKey("nothing"));
  EXPECT_EQ(flags.GetInt("missing", 9), 9);
  EXPECT_FALSE(flags.GetBool("missing"));
}

TEST(RemoteConfigFlags, TypeMismatchGivesTheDefaultAndALogLine) {
  const auto flags = RemoteConfigFlags::FromJsonText(R"({"showAds": 1, "delay": 1.5, "name": 3})", "flags");
  // Starts after parsing, so the count covers the three lookups below and nothing from the load.
  game_log::LogCapture log;
  EXPECT_TRUE(flags.GetBool("showAds", true));  // 1 is not true
  EXPECT_EQ(flags.GetInt("delay", 4), 4);       // 1.5 is not silently cut to 1
  EXPECT_EQ(flags.GetString("name", "x"), "x");
  EXPECT_EQ(log.Count("using the default"), 3);
}

TEST(RemoteConfigFlags, BadDocumentsGiveNoFlagsAndALogLine) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The outer object keeps a plain check for "not an object" from catching this one; the depth
  // itself has to be refused.
  const std::string deepInObject = R"({"a": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
  for (const std::string& text :
       {std::string(), std::string("{\"showAds\": tru"), std::string("[true]"), deep, deepInObject}) {
    SCOPED_TRACE(text.substr(0, 20));
    game_log::LogCapture log;
    const auto flags = RemoteConfigFlags::FromJsonText(text, "remote_flags.json");
    EXPECT_FALSE(flags.HasKey("showAds"));
    EXPECT_FALSE(flags.HasKey("a"));
    EXPECT_TRUE(log.Contains("remote_flags.json:"));
  }
}

TEST(RemoteConfigFlags, AFlagNameCannotForgeALogLine) {
  game_log::LogCapture log;
  // In the raw string these are JSON escapes, so the parser turns them into a real newline, escape
  // byte and carriage return inside the names.
  const auto flags = RemoteConfigFlags::FromJsonText(
      R"({"a\n12:00:00.000 E forged\u001b[2J": [1], "big\r": 3000000000})", "remote_flags.json");
  EXPECT_TRUE(log.Contains("flag \"a\\n12:00:00.000 E forged\\x1b[2J\" holds array"));
  EXPECT_TRUE(log.Contains("flag \"big\\r\" = 3000000000"));
  EXPECT_EQ(test_support::LineWithControlBytes(log.Texts()), std::nullopt);
}

TEST(RemoteConfigFlags, ShippedFileIsAnEmptyObject) {
  game_log::LogCapture log;
  const auto flags =
      RemoteConfigFlags::LoadFile(std::filesystem::path(GAME_SOURCE_DATA_DIR) / "config/remote_flags.json");
  EXPECT_FALSE(flags.GetBool("showAds"));
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
