// Whole-file writes: a kill at any moment of a write leaves the old file or the new one, never
// half of either, and what the killed write left beside it is tidied up by the next run.
#include "platform/device/safe_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Temporaries(const fs::path& folder) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos)
      found.push_back(entry.path().filename().string());
  return found;
}

TEST(SafeFileTest, AKillDuringWritesLeavesAWholeFileAndTheNextRunRemovesWhatTheWriteLeft) {
  test_support::TempDir dir;
  const fs::path file = dir / "TempImages20241215_235959.png";
  // Big enough that a kill often lands inside a write.
  constexpr size_t kBytes = 4 << 20;
  const std::string seed = std::to_string(std::random_device{}());
  SCOPED_TRACE("seed " + seed);
  std::mt19937 random(static_cast<unsigned>(std::stoul(seed)));
  // A whole file stands before the first kill: a writer killed before it finished even one
  // write (a slow machine, the sanitizers) must still leave that one.
  ASSERT_TRUE(device::WriteFileReplacing(file, std::vector<uint8_t>(kBytes, 'a')));
  int leftovers = 0;
  for (int round = 0; round < 6; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::vector<uint8_t> bytes(kBytes);
      for (uint8_t fill = 'a';; fill = fill == 'a' ? 'b' : 'a') {
        std::fill(bytes.begin(), bytes.end(), fill);
        if (!device::WriteFileReplacing(file, bytes)) _exit(1);
      }
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 30000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own";
    ASSERT_TRUE(fs::exists(file)) << "round " << round << ": the file is gone";
    const std::string bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), kBytes) << "round " << round << ": a half-written file";
    EXPECT_TRUE(bytes == std::string(kBytes, 'a') || bytes == std::string(kBytes, 'b'))
        << "round " << round;
    game_log::LogCapture log;
    const std::vector<std::string> left = Temporaries(dir.path());
    leftovers += static_cast<int>(left.size());
    device::RemoveInterruptedWrites(dir.path());
    EXPECT_TRUE(Temporaries(dir.path()).empty());
    for (const std::string& name : left) EXPECT_TRUE(log.Contains("removed")) << name;
  }
  EXPECT_TRUE(fs::exists(file));
  RecordProperty("temporaries left by kills", leftovers);
}

TEST(SafeFileTest, TidyingLeavesAloneWhatIsNotALeftoverOfAnotherRun) {
  test_support::TempDir dir;
  const std::string ours = ".look_3.png.tmp-" + std::to_string(getpid()) + "-0";
  const std::vector<std::string> kept{
      "look_3.png", ours,       "look_3.png.tmp-12-0", ".look_3.png.tmp-", ".look_3.png.tmp-12-",
      ".x.tmp-a-1", ".tmp-12-3"};
  for (const std::string& name : kept) std::ofstream(dir / name) << "x";
  std::ofstream(dir / ".look_3.png.tmp-999999-4") << "half";
  fs::create_directory(dir / ".folder.tmp-12-3");
  game_log::LogCapture log;
  device::RemoveInterruptedWrites(dir.path());
  device::RemoveInterruptedWrites(dir / "no such folder");
  EXPECT_FALSE(fs::exists(dir / ".look_3.png.tmp-999999-4"));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir / ".folder.tmp-12-3"));
  EXPECT_EQ(log.Texts().size(), 1u) << ::testing::PrintToString(log.Texts());
}

// A full disk, as a child process limited in file size meets it: the write fails with a log
// line, the old file is intact and nothing is left beside it.
TEST(SafeFileTest, AFullDiskLeavesTheOldFileAndNoTemporary) {
  test_support::TempDir dir;
  const fs::path file = dir / "looks.json";
  ASSERT_TRUE(device::WriteFileReplacing(file, std::vector<uint8_t>(100, 'o')));
  {
    const test_support::FileSizeLimit full(4096);
    EXPECT_FALSE(device::WriteFileReplacing(file, std::vector<uint8_t>(64 * 1024, 'n')))
        << "the write reported success on a full disk";
  }
  EXPECT_EQ(ReadBytes(file), std::string(100, 'o'));
  EXPECT_TRUE(Temporaries(dir.path()).empty());
}

// Screenshots and pictures are written through the same call: a second write replaces the
// first whole and leaves nothing beside it; a folder that is not there fails with a log line.
TEST(SafeFileTest, AWriteReplacesTheFileOrLeavesItAlone) {
  test_support::TempDir dir;
  const fs::path file = dir / "shot.png";
  const std::vector<uint8_t> first{1, 2, 3}, second{4, 5};
  ASSERT_TRUE(device::WriteFileReplacing(file, first));
  ASSERT_TRUE(device::WriteFileReplacing(file, second));
  EXPECT_EQ(ReadBytes(file), std::string({4, 5}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);  // no temporary left behind

  game_log::LogCapture log;
  EXPECT_FALSE(device::WriteFileReplacing(dir / "missing" / "shot.png", first));
  EXPECT_TRUE(log.Contains("cannot write"));
}

}  // namespace
