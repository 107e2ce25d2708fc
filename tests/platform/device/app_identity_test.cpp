/*
 * Checks how LoadAppIdentity turns a JSON file, a data folder and an environment lookup into the
 * app's names, its families mode and its two folders. The file cases write a short text to a
 * temporary folder, load it without creating folders, and compare with a default-constructed
 * AppIdentity, which holds the built-in values. The folder cases pass no file and look variables
 * up in a map, so the machine's own environment does not affect them. Where messages matter, a
 * LogCapture is set up before the load it observes.
 */
#include "platform/device/app_identity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/log/log.h"
#include "support/log_lines.h"
#include "support/temp_dir.h"

namespace {

class AppIdentityTest : public ::testing::Test {
 protected:
  // A folder of its own: ctest runs the cases of this file side by side in separate processes.
  test_support::TempDir dir;
  // The unnamed stream is destroyed at the end of its statement, so the text is on disk before the
  // path is returned. Every call overwrites the same file, so a path from an earlier call then
  // reads the newer text.
  std::filesystem::path Write(const std::string& text) {
    const auto file = dir / "app_identity_test.json";
    std::ofstream(file, std::ios::trunc) << text;
    return file;
  }
  // The explicit data folder keeps the folder choice away from the environment, and with
  // createFolders off the made-up path is never created.
  device::AppIdentity Load(const std::filesystem::path& file) {
    return device::LoadAppIdentity(
        {.configFile = file, .dataDir = "/nonexistent/data", .environment = {}, .createFolders = false});
  }
};

TEST_F(AppIdentityTest, ShippedFileLoadsCleanly) {
  game_log::LogCapture log;
  const device::AppIdentity app = Load(std::filesystem::path(GAME_SOURCE_DATA_DIR) / "config/app.json");
  EXPECT_EQ(app.productName, "Braid Salon Spa");
  EXPECT_EQ(app.identifier, "com.brelmgames.braidsalon");
  EXPECT_EQ(app.version, "1.0");
  EXPECT_EQ(app.storePagePrefix, "");
  // Loading the shipped file may log information, but nothing at warning level or above.
  for (const auto& line : log.Lines()) EXPECT_LT(line.level, game_log::Level::Warn) << line.text;
}

// The file also holds a key the loader does not know, "extra", which must not disturb the others.
TEST_F(AppIdentityTest, FileValuesOverrideTheBuiltIns) {
  const device::AppIdentity app = Load(Write(R"({"productName": "Salon Two", "identifier": "org.test.salon",
      "version": "2.3", "storePagePrefix": "https://store.example/app?id=", "extra": [1, 2]})"));
  EXPECT_EQ(app.productName, "Salon Two");
  EXPECT_EQ(app.identifier, "org.test.salon");
  EXPECT_EQ(app.version, "2.3");
  EXPECT_EQ(app.storePagePrefix, "https://store.example/app?id=");
}

TEST_F(AppIdentityTest, BrokenFilesGiveTheBuiltInsAndALogLine) {
  const device::AppIdentity builtIn;
  // An empty file, a text cut short, and three valid JSON values that are not objects: all are
  // treated as unusable as a whole.
  for (const char* text : {"", "{\"productName\": ", "[1, 2]", "\"text\"", "null"}) {
    SCOPED_TRACE(text);
    // A fresh capture for each text, so a message from an earlier round cannot satisfy this one's
    // check.
    game_log::LogCapture log;
    const device::AppIdentity app = Load(Write(text));
    EXPECT_EQ(app.productName, builtIn.productName);
    EXPECT_EQ(app.identifier, builtIn.identifier);
    EXPECT_TRUE(log.Contains("using built-in values"));
  }
  game_log::LogCapture log;
  EXPECT_EQ(Load("/nonexistent/app.json").identifier, builtIn.identifier);
  // The message has to name the path, so that a maintainer can tell which file was looked for.
  EXPECT_TRUE(log.Contains("/nonexistent/app.json"));
}

// One refused field must not discard the rest. Each of the four values fails in its own way: a
// path as product name, characters such as & and = in the identifier, a number as version, and a
// javascript: prefix for the store page.
TEST_F(AppIdentityTest, BadFieldsKeepTheirBuiltInsOneByOne) {
  const device::AppIdentity builtIn;
  game_log::LogCapture log;
  // The product name names the gallery album folder, so a path in it is refused.
  const device::AppIdentity app = Load(Write(R"({"productName": "../etc", "identifier": "com.app&x=1",
      "version": 3, "storePagePrefix": "javascript:alert(1)//"})"));
  EXPECT_EQ(app.productName, builtIn.productName);
  EXPECT_EQ(app.identifier, builtIn.identifier);
  EXPECT_EQ(app.version, builtIn.version);
  EXPECT_EQ(app.storePagePrefix, "");
  // One line for each refused field, four in all.
  EXPECT_EQ(log.Count("keeping"), 4);
  EXPECT_TRUE(log.Contains("\"version\" must be text"));
}

// One row of the folder table: the variables that are set, the data folder given (empty for none),
// and the two paths expected.
struct FolderCase {
  const char* name;
  std::map<std::string, std::string> env;
  const char* dataDir;
  const char* persistent;
  const char* cache;
};

class AppFoldersTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(AppFoldersTest, Chooses) {
  const FolderCase& c = GetParam();
  const device::AppIdentity app =
      device::LoadAppIdentity({.configFile = {},
                               .dataDir = c.dataDir,
                               .environment = [&](const char* name) -> std::optional<std::string> {
                                 const auto it = c.env.find(name);
                                 // A missing name gives nullopt, while a variable set to an empty
                                 // string is handed over as such, so the loader meets both forms.
                                 return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
                               },
                               .createFolders = false});
  EXPECT_EQ(app.persistentDataPath, std::filesystem::path(c.persistent));
  EXPECT_EQ(app.temporaryCachePath, std::filesystem::path(c.cache));
}

// A given data folder wins over every variable, is used as it is, and holds the cache in a
// subfolder. Otherwise the XDG folders are used with the identifier appended, and without them
// .local/share and .cache under HOME. A relative or empty XDG value counts as unset: rel/data
// leads to /home/p/.local/share.
INSTANTIATE_TEST_SUITE_P(
    Table, AppFoldersTest,
    ::testing::Values(FolderCase{"DataDirWins",
                                 {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
                                 "/game/data",
                                 "/game/data",
                                 "/game/data/cache"},
                      FolderCase{
                          "XdgHomes",
                          {{"XDG_DATA_HOME", "/xdg/data"}, {"XDG_CACHE_HOME", "/xdg/cache"}, {"HOME", "/home/p"}},
                          "",
                          "/xdg/data/com.brelmgames.braidsalon",
                          "/xdg/cache/com.brelmgames.braidsalon"},
                      FolderCase{"HomeFallback",
                                 {{"HOME", "/home/p"}},
                                 "",
                                 "/home/p/.local/share/com.brelmgames.braidsalon",
                                 "/home/p/.cache/com.brelmgames.braidsalon"},
                      FolderCase{"RelativeXdgIgnored",
                                 {{"XDG_DATA_HOME", "rel/data"}, {"XDG_CACHE_HOME", ""}, {"HOME", "/home/p"}},
                                 "",
                                 "/home/p/.local/share/com.brelmgames.braidsalon",
                                 "/home/p/.cache/com.brelmgames.braidsalon"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The value carries a line break and an escape byte. Logged raw, the break would start what looks
// like a separate entry, so both must appear as the visible text \n and \x1b, and the folder falls
// back to HOME.
TEST(AppFolders, AnUnusableVariableIsLoggedEscaped) {
  game_log::LogCapture log;
  const std::map<std::string, std::string> env = {
      {"XDG_DATA_HOME", "rel\n12:00:00.000 E forged\x1b[2J"}, {"HOME", "/home/p"}};
  const device::AppIdentity app = device::LoadAppIdentity(
      {.configFile = {},
       .dataDir = "",
       .environment = [&](const char* name) -> std::optional<std::string> {
         const auto it = env.find(name);
         return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
       },
       .createFolders = false});
  EXPECT_EQ(app.persistentDataPath, "/home/p/.local/share/com.brelmgames.braidsalon");
  EXPECT_TRUE(log.Contains("is not an absolute path (rel\\n12:00:00.000 E forged\\x1b[2J)"));
  EXPECT_EQ(test_support::LineWithControlBytes(log.Texts()), std::nullopt);
}

TEST(AppFolders, AreCreated) {
  test_support::TempDir dir;
  // Nothing has made this folder yet, so the loader must create the missing parents too, not just
  // the last level.
  const auto root = dir / "app_folders_created";
  const device::AppIdentity app =
      device::LoadAppIdentity({.configFile = {}, .dataDir = root / "data", .environment = {}, .createFolders = true});
  EXPECT_TRUE(std::filesystem::is_directory(app.persistentDataPath));
  EXPECT_TRUE(std::filesystem::is_directory(app.temporaryCachePath));
}

}  // namespace

namespace {

// A wrong type, or a file that cannot be read at all, must never drop a child's game into the
// default mode: those run in families mode, with the reason logged.
TEST_F(AppIdentityTest, FamiliesModeIsReadAndAnythingButABooleanMeansOn) {
  // The logged flag says whether a message about families mode is expected; it is compared both
  // ways, so a proper boolean or an absent key must stay silent.
  struct Case {
    const char* text;
    bool families;
    bool logged;
  };
  // The text "false" and the number 0 still turn the mode on, because only a real JSON false turns
  // it off. In the last row the file cannot be parsed, so the mode goes on although the value
  // looked like a false.
  const Case cases[] = {
      {R"({"productName": "Salon"})", false, false},  // no key: the default mode
      {R"({"familiesMode": false})", false, false},  {R"({"familiesMode": true})", true, false},
      {R"({"familiesMode": "yes"})", true, true},    {R"({"familiesMode": "false"})", true, true},
      {R"({"familiesMode": 0})", true, true},        {R"({"familiesMode": 1})", true, true},
      {R"({"familiesMode": null})", true, true},     {R"({"familiesMode": [false]})", true, true},
      {R"({"familiesMode": fals)", true, true},  // the file breaks before the value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    game_log::LogCapture log;
    const device::AppIdentity app = Load(Write(c.text));
    EXPECT_EQ(app.familiesMode, c.families);
    EXPECT_EQ(log.Contains("families mode"), c.logged);
  }
  game_log::LogCapture log;
  // A missing file is not a broken one: it counts like an absent key and leaves the mode off.
  EXPECT_FALSE(Load("/nonexistent/app.json").familiesMode) << "no file: the default mode";
}

}  // namespace
