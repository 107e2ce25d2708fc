// A child's progress survives the game being killed at any moment. The real game program plays
// headless over one data folder and is killed with SIGKILL at random moments of its play, many
// times; after each kill the store must open sound and hold everything the game had committed
// before it died (coins never go down, unlocks never disappear), and at the end an uninterrupted
// run must still play through and pay. What counts as committed is read two ways: the store
// itself, read from a second, read-only connection just before the kill, and the coin balances
// the game logs after it wrote them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/game_process.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = e2e::GameProcess::Clock;

using e2e::GameProcess;
using e2e::kCoinsKey;
using e2e::ReadCommitted;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the store must still hold after a kill, given what was committed before it. Read with the
// game's own store from a copy of what the kill left (the file and its log, not the shared
// memory index a reboot would drop), so the next run still meets the files as the kill left them.
void ExpectNothingLost(const std::map<std::string, long long>& before, const fs::path& file,
                       std::optional<long long> loggedCoins, const std::string& when) {
  const test_support::TempDir scratch;
  const fs::path copy = scratch / file.filename();
  for (const char* part : {"", "-wal"}) {
    std::error_code missing;
    fs::copy_file(file.string() + part, copy.string() + part, missing);
  }
  game_log::LogCapture log;
  std::unique_ptr<store::KeyValueStore> kv = store::KeyValueStore::Open(copy);
  EXPECT_FALSE(log.Contains("is damaged")) << when << ": " << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(kv->IsPersistent()) << when;
  for (const auto& [key, value] : before) {
    EXPECT_TRUE(kv->HasKey(key)) << when << ": '" << key << "' was committed and is gone";
    // Unlocks are only ever set to 1; coins only ever grow.
    if (key == kCoinsKey || (value == 1 && key.ends_with("Lock"))) {
      EXPECT_GE(kv->GetInt(key), value) << when << ": '" << key << "' went back";
    }
  }
  if (loggedCoins) {
    EXPECT_GE(kv->GetInt(kCoinsKey), *loggedCoins) << when << ": logged coins lost";
  }
}

TEST(CrashRestartTest, KillsAtRandomMomentsLoseNothingCommittedAndTheGamePlaysOn) {
  test_support::TempDir dir;
  const fs::path file = dir / "prefs.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  // A whole run first: how long and how many log lines a play is, here and now (a sanitized
  // build is several times slower), so the kills below fall all over it.
  size_t runLines = 0;
  Clock::duration runTime{};
  {
    const Clock::time_point start = Clock::now();
    GameProcess game(dir.path());
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.Finish(), 0) << game.text();
    runTime = Clock::now() - start;
    runLines = game.lines();
  }
  ASSERT_GT(runLines, 10u);
  ASSERT_GT(ReadCommitted(file).at(kCoinsKey), 0);

  constexpr int kKills = 18;
  int killedMidPlay = 0;
  for (int i = 0; i < kKills; ++i) {
    const std::string when = "kill " + std::to_string(i + 1);
    GameProcess game(dir.path());
    ASSERT_TRUE(game.started());
    bool running = true;
    if (i % 3 == 0) {
      // At a random moment of the play.
      const auto at = std::uniform_int_distribution<long long>(0, runTime.count())(random);
      running = game.ReadUntil(Clock::now() + Clock::duration(at));
    } else if (i % 3 == 1) {
      // Just after a random log line.
      const size_t line = std::uniform_int_distribution<size_t>(1, runLines)(random);
      running = game.ReadUntil(Clock::now() + 4 * runTime, line);
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
    } else if (i % 4 == 2) {
      // Right behind the payment of one of the two looks: a store that wrote later than it
      // said, or lost its last writes with the process, shows here.
      const int look = std::uniform_int_distribution<int>(1, 2)(random);
      running = game.ReadUntilLogged("Congratulations: ", Clock::now() + 4 * runTime, look);
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(random)));
    } else {
      // Around one of the two photos: its capture, its picture and the album's index written.
      const int look = std::uniform_int_distribution<int>(1, 2)(random);
      running = game.ReadUntilLogged("step 'pick a frame'", Clock::now() + 4 * runTime, look);
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
    }
    const std::map<std::string, long long> committed = ReadCommitted(file);
    if (running) {
      game.Kill();
      ++killedMidPlay;
    } else {
      EXPECT_EQ(game.Finish(), 0) << when << ": " << game.text();
    }
    ExpectNothingLost(committed, file, game.loggedCoins(), when);
  }
  EXPECT_GE(killedMidPlay, kKills / 2) << "most kills must land while the game plays";

  // The game plays on: a whole run over what the kills left, paying again.
  const long long coinsBefore = ReadCommitted(file).at(kCoinsKey);
  GameProcess last(dir.path());
  ASSERT_TRUE(last.started());
  EXPECT_EQ(last.Finish(), 0) << last.text();
  EXPECT_FALSE(last.logged("is damaged"));
  // 20 coins a finished look, two looks; the videos the bot watches pay more while girls are
  // locked.
  EXPECT_GE(ReadCommitted(file).at(kCoinsKey), coinsBefore + 2 * 20);
  EXPECT_EQ(ReadCommitted(file).at("style14btnLock"), 1);
  EXPECT_EQ(ReadCommitted(file).at("style12btnLock"), 1);

  // Kills that fell into a photo write left no half picture and no broken album for this run
  // to trip over, and what they left beside the files is gone.
  EXPECT_FALSE(last.logged("look album:") && last.logged("cannot be read")) << last.text();
  int pictures = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << entry.path();
    if (entry.path().extension() != ".png") continue;
    ++pictures;
    const std::string bytes = ReadBytes(entry.path());
    EXPECT_TRUE(bytes.size() > 12 && bytes.ends_with(std::string("IEND\xAE\x42\x60\x82", 8)))
        << entry.path() << " is cut short";
  }
  EXPECT_GT(pictures, 0);
}

// A store file that is not a sound store, found at launch.
struct BadStore {
  const char* name;
  std::string (*make)(const fs::path& scratch);
};

void PrintTo(const BadStore& c, std::ostream* out) { *out << c.name; }

std::string Garbage(const fs::path&) {
  std::string bytes;
  for (int i = 0; i < 6000; ++i) bytes.push_back(static_cast<char>(i * 31 + 7));
  return bytes;
}

// The first half of a store a real run left, as a disk that lost the rest would.
std::string TruncatedStore(const fs::path& scratch) {
  GameProcess game(scratch);
  game.Finish();
  std::unique_ptr<store::KeyValueStore>(store::KeyValueStore::Open(scratch / "prefs.db"))->Flush();
  const std::string bytes = ReadBytes(scratch / "prefs.db");
  return bytes.substr(0, bytes.size() / 2);
}

std::string OtherProgramsDatabase(const fs::path& scratch) {
  sqlite3* db = nullptr;
  const fs::path file = scratch / "other.db";
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE photos(id INTEGER PRIMARY KEY, path TEXT); INSERT INTO photos(path) "
               "VALUES('a.png');",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(file);
}

class BadStoreAtLaunchTest : public ::testing::TestWithParam<BadStore> {};

TEST_P(BadStoreAtLaunchTest, IsSetAsideUnchangedAndTheGamePlaysFromAFreshStore) {
  test_support::TempDir dir, scratch;
  const std::string bad = GetParam().make(scratch.path());
  ASSERT_FALSE(bad.empty());
  std::ofstream(dir / "prefs.db", std::ios::binary) << bad;

  GameProcess game(dir.path());
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.Finish(), 0) << game.text();
  EXPECT_TRUE(game.logged("is damaged")) << game.text();
  std::vector<fs::path> aside;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("prefs.db.corrupt-") &&
        !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
      aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadBytes(aside[0]) == bad) << "the file set aside is not the file found";
  EXPECT_GT(ReadCommitted(dir / "prefs.db").at(kCoinsKey), 0)
      << "the fresh store keeps this run's coins";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadStoreAtLaunchTest,
    ::testing::Values(BadStore{"Garbage", Garbage}, BadStore{"Truncated", TruncatedStore},
                      BadStore{"OtherProgramsDatabase", OtherProgramsDatabase}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
