// The world outside the game misbehaving while a child plays: the data folder deleted mid-play,
// a full disk, the leftovers of a run killed while it wrote a photo. The real game program
// plays through each; what it could not keep is logged, and nothing it finds trips it up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/game_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;
using Clock = GameProcess::Clock;

constexpr auto kPatience = std::chrono::seconds(60);  // a sanitized build is several times slower

std::vector<fs::path> Temporaries(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename().string().find(".tmp-") != std::string::npos)
      found.push_back(it->path());
  return found;
}

TEST(FaultsTest, DataFolderDeletedMidPlayIsLoggedAndThePlayGoesOnFromMemory) {
  test_support::TempDir dir;
  const fs::path data = dir / "player";
  GameProcess game(data);
  ASSERT_TRUE(game.started());
  // In the braid scene: the spa's writes are done, the reward's are still to come.
  ASSERT_TRUE(game.ReadUntilLogged("scene 'BraidScene'", Clock::now() + kPatience)) << game.text();
  fs::remove_all(data);
  EXPECT_EQ(game.Finish(), 0) << game.text();
  EXPECT_TRUE(game.logged("was removed while the game ran")) << game.text();
  // Both looks were paid and the second balance counts on the first: the coins of this run
  // were served from memory.
  EXPECT_TRUE(game.logged("Congratulations: 80 coins")) << game.text();
}

TEST(FaultsTest, FullDiskIsLoggedThePlayGoesOnAndTheNextRunFindsSoundFiles) {
  test_support::TempDir dir;
  const fs::path data = dir / "player";
  {
    // Room for the store and the first of its changes, none for the rest or for a photo.
    GameProcess game(data, {.fileSizeLimit = 32 * 1024, .width = 1280, .height = 720});
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.Finish(), 0) << game.text();
    EXPECT_TRUE(game.logged("keeping changes in memory")) << game.text();
    EXPECT_TRUE(game.logged("photo: the picture shows in the preview but is not kept"))
        << game.text();
    EXPECT_TRUE(game.logged("Congratulations: 80 coins")) << game.text();
    EXPECT_TRUE(Temporaries(data).empty()) << Temporaries(data)[0];
    // The summary tells the coins of memory from those of the disk, the figure the file holds.
    const auto stored = e2e::ReadCommitted(data / "prefs.db");
    const auto coins = stored.find(e2e::kCoinsKey);
    ASSERT_TRUE(game.loggedCoins().has_value());
    const long long inMemory = *game.loggedCoins();
    ASSERT_TRUE(coins == stored.end() || coins->second != inMemory) << "the disk was meant to be full";
    const std::string onDisk = coins == stored.end() ? "none" : std::to_string(coins->second);
    EXPECT_TRUE(game.logged(" coins; " + std::to_string(inMemory) + " in memory, " + onDisk +
                            " on disk (the disk refused the latest writes)"))
        << game.text();
    EXPECT_FALSE(game.logged("in the store")) << game.text();
  }
  GameProcess next(data, {.designs = "5"});
  ASSERT_TRUE(next.started());
  EXPECT_EQ(next.Finish(), 0) << next.text();
  EXPECT_FALSE(next.logged("is damaged")) << next.text();
}

TEST(FaultsTest, LeftoversOfAPhotoWriteKilledMidWayAreRemovedAtLaunch) {
  test_support::TempDir dir;
  const fs::path data = dir / "player";
  const std::vector<fs::path> leftovers{
      data / "Plumwick" / ".TempImages2024315_235959.png.tmp-999999-0",
      data / "Looks" / ".look_1.png.tmp-999999-3", data / "Looks" / ".looks.json.tmp-999999-4"};
  for (const fs::path& file : leftovers) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "half a picture";
  }
  GameProcess game(data, {.designs = "5"});
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.Finish(), 0) << game.text();
  for (const fs::path& file : leftovers) {
    EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(game.logged("removed " + file.string() + ", left by a write that did not finish"))
        << file;
  }
  EXPECT_TRUE(fs::exists(data / "Looks" / "looks.json")) << "the play's look is kept beside them";
}

// What stands where the store or the scenes should be is not what the game needs: each launch
// says so and goes on (the store) or ends (the scenes) instead of waiting or spinning for good.
TEST(FaultsTest, ANamedPipeWhereTheStoreShouldBeIsSetAsideAtLaunch) {
  test_support::TempDir dir;
  const fs::path data = dir / "player";
  fs::create_directories(data);
  ASSERT_EQ(::mkfifo((data / "prefs.db").c_str(), 0644), 0);
  GameProcess game(data, {.designs = "5", .extraArgs = {"--frames", "120"}});
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.FinishBy(Clock::now() + kPatience), 0) << game.text();
  EXPECT_TRUE(game.logged("is a named pipe, not a file; moved it to")) << game.text();
  EXPECT_TRUE(fs::is_regular_file(data / "prefs.db")) << "a fresh store took its place";
}

TEST(FaultsTest, AnAssetsFolderWithNoScenesIsRefusedLikeAMissingOne) {
  test_support::TempDir dir;
  fs::create_directories(dir / "assets" / "sprites");
  GameProcess game(dir / "player", {.designs = "5", .extraArgs = {"--assets", (dir / "assets").string()}});
  ASSERT_TRUE(game.started());
  const int status = game.FinishBy(Clock::now() + kPatience);
  EXPECT_NE(status, -1) << "the game ran on with nothing to play";
  EXPECT_NE(status, 0);
  EXPECT_TRUE(game.logged("holds no scene to play")) << game.text();
}

}  // namespace
