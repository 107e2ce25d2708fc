// The cache files themselves: names built from the row and a position only, a write killed at
// any moment leaves the old file or the new one, and the animated-picture player's answers to
// the files it is given.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/log/log.h"
#include "promo/gif_cross_promotion_handler_brelm.h"
#include "promo/promo_utils.h"
#include "promo/uni_gif_image.h"
#include "promo_fixture.h"
#include "support/file_size_limit.h"
#include "support/gif_writer.h"
#include "support/temp_dir.h"

namespace promo_test {
namespace {

// Paths are only compared, so nothing has to exist under the base folder. Positions count from 0
// and are not padded: 12 gives SelfCrossPromo_12.png.
TEST(PromoFileUtilsTest, NamesComeFromTheRowAndThePositionOnly) {
  const std::filesystem::path base = "/data/app";
  struct Case {
    std::filesystem::path got, want;
  };
  const Case cases[] = {
      {promo::Lumaroo::SelfCrossPromo::SelfCrossPromoUtils(base).GetImagePath(12), base / "SelfCrossPromo_12.png"},
      {promo::Lumaroo::SelfCrossPromo::NativeAdsUtils(base).GetImagePath(0), base / "NativeAds_0.png"},
      {promo::Lumaroo::MoreAppsPage::Utils(base).GetImagePath(3), base / "MoreAppIcon_3.png"},
      {promo::GifCrossPromotionUtils_Brelm(base).GetImagePath(1), base / "StaticAds_1.jpg"},
      {promo::GifCrossPromotionUtils_Brelm(base).GetGifImagePath(2), base / "NativeGifAds_2.mp4"},
      {promo::Lumaroo::MoreAppsPage::Utils(base).GetSettingsFilePath(), base / "Lumaroo_MoreApps.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(promo::Lumaroo::SelfCrossPromo::SelfCrossPromoUtils::MORE_APPS_FILENAME, "Lumaroo_SelfCrossPromo.json");
}

// A child process rewrites the descriptor without pause and is killed after a random wait. The
// parent then compares the whole file with both versions, so a cut or mixed file matches neither.
TEST(PromoFileUtilsTest, AKilledWriteLeavesTheOldFileOrTheNewOneNeverABrokenOne) {
  test_support::TempDir dir;
  const promo::PromoFileUtils files(promo::kMoreAppsRow, dir.path());
  // Two versions large enough that a write takes a while.
  const std::string a = R"({"Version": 1, "pad": ")" + std::string(180 * 1024, 'a') + R"("})";
  const std::string b = R"({"Version": 2, "pad": ")" + std::string(180 * 1024, 'b') + R"("})";
  ASSERT_TRUE(files.WriteConfig(a));
  // The fixed seed repeats the same waits in each run, though where the kill lands still depends
  // on scheduling.
  std::mt19937 random(7);
  int sawNew = 0;
  for (int round = 0; round < 25; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot run the parent's checks or destructors. It
      // starts with b because the file holds a at first: finding b proves that a child's write was
      // completed.
      for (int i = 0;; ++i) files.WriteConfig(i % 2 == 0 ? b : a);  // until killed
    }
    // Waits 500 to 20499 microseconds.
    usleep(static_cast<useconds_t>(500 + random() % 20000));
    // SIGKILL cannot be caught, so the child gets no chance to tidy up its unfinished write.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child has been reaped nothing else writes to the folder, so the read below sees a
    // settled state.
    waitpid(child, &status, 0);
    const std::string now = ReadFile(files.GetSettingsFilePath());
    ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    sawNew += now == b ? 1 : 0;
  }
  // Without this check the test would also pass if no child ever finished a write, as the file
  // would still hold a.
  EXPECT_GT(sawNew, 0);
  // What a killed write left behind is cleared when a handler starts.
  files.RemoveLeftoverTemporaries();
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename(), "Lumaroo_MoreApps.json");
}

// A full disk, as a child process limited in file size meets it, and a data folder deleted
// while the game runs: the cache write fails, nothing is left half-written, and the cached
// descriptor (where there still is one) is the old one.
TEST(PromoFileUtilsTest, AFullDiskOrAVanishedFolderFailsTheWriteAndKeepsTheOldCache) {
  test_support::TempDir dir;
  const promo::PromoFileUtils files(promo::kMoreAppsRow, dir / "data");
  std::filesystem::create_directories(files.baseFolder());
  const std::string old = R"({"Version": 1})";
  ASSERT_TRUE(files.WriteConfig(old));
  {
    // Both bodies exceed 65536 bytes against a limit of 4096, so neither can fit. The old
    // descriptor is written before the limit applies.
    const test_support::FileSizeLimit full(4096);
    EXPECT_FALSE(
        files.WriteConfig(R"({"Version": 2, "pad": ")" + std::string(64 * 1024, 'p') + R"("})"))
        << "a write reported success on a full disk";
    EXPECT_FALSE(files.WriteImage(0, std::string(64 * 1024, 'i')))
        << "a write reported success on a full disk";
  }
  EXPECT_EQ(ReadFile(files.GetSettingsFilePath()), old);
  // Neither a partial picture nor a temporary file may stay beside the descriptor.
  for (const auto& e : std::filesystem::directory_iterator(files.baseFolder()))
    EXPECT_EQ(e.path().filename(), "Lumaroo_MoreApps.json");

  std::filesystem::remove_all(files.baseFolder());
  // Capturing starts here so that the count below covers just the two writes into the deleted
  // folder, one log line for each.
  game_log::LogCapture log;
  EXPECT_FALSE(files.WriteConfig(old));
  EXPECT_FALSE(files.WriteImage(0, "picture"));
  EXPECT_EQ(log.Texts().size(), 2u) << ::testing::PrintToString(log.Texts());
  // A failed write must not bring the deleted folder back.
  EXPECT_FALSE(std::filesystem::exists(files.baseFolder()));
}

class UniGifImageTest : public PromoTest {
 protected:
  UniGifImageTest() {
    auto& o = tw.MakeObject("Gif");
    raw = &o.AddComponent<engine::RawImage>();
    player = &o.AddComponent<promo::UniGifImage>();
  }
  // Puts the bytes in the app's data folder, which must already exist, and returns the full path
  // for the player.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    WriteFile(Folder() / name, bytes);
    return Folder() / name;
  }
  engine::RawImage* raw = nullptr;
  promo::UniGifImage* player = nullptr;
};

// Each of the three frames lasts 25 hundredths of a second. At 0.26 s the second frame shows; at
// 0.76 s the full 0.75 s round is over and the first is back.
TEST_F(UniGifImageTest, PlaysTheFramesWithTheirDelays) {
  const auto file = Write("a.gif", test_support::MakeGif({.width = 16, .height = 16, .frames = 3, .delayCentiseconds = 25}));
  int loaded = 0;
  player->SetGifFromFile(file.string(), [&](const std::vector<promo::GifTexture>& frames) {
    loaded = static_cast<int>(frames.size());
  });
  // Asked before any tick, while the first load is still pending: this request is turned away with
  // a log line, and the first still delivers its three frames.
  player->SetGifFromFile(file.string(), {});
  EXPECT_TRUE(tw.Log().Contains("Already loading."));
  tw.Tick(2);
  EXPECT_EQ(loaded, 3);
  EXPECT_EQ(raw->texture, player->frames()[0].m_texture2d);
  tw.TickSeconds(0.26f);
  EXPECT_EQ(player->currentFrame(), 1u);
  tw.TickSeconds(0.5f);
  EXPECT_EQ(player->currentFrame(), 0u);  // it loops for ever
}

TEST_F(UniGifImageTest, SaysWhatWentWrongWithAFile) {
  struct Case {
    std::string path;
    std::string log;
  };
  // The last file has 1000 frames of one pixel each, so it is the frame count, not the picture
  // size, that gets it refused.
  const Case cases[] = {
      {"", "URL is nothing."},
      {(Folder() / "missing.gif").string(), "File load error.\n"},
      {Write("page.gif", "<html>404</html>").string(), "Gif texture get error."},
      {Write("bomb.gif", test_support::MakeGif({.width = 8, .height = 8, .frameWidth = 1, .frameHeight = 1,
                                                 .frames = 1000})).string(),
       "more than 300 frames"},
  };
  // One player serves all the cases, so each failure must end its loading state or the next file
  // would be turned away. The log is not cleared between cases, which works because each expected
  // text is different.
  for (const Case& c : cases) {
    bool called = false;
    player->SetGifFromFile(c.path, [&](const auto&) { called = true; });
    tw.Tick(2);
    EXPECT_TRUE(tw.Log().Contains(c.log)) << c.log;
    EXPECT_FALSE(called) << c.log;
    EXPECT_FALSE(player->isLoading());
  }
}

TEST_F(UniGifImageTest, TheRotatingPanelKeepsTheFramesUnderTheAppsId) {
  const auto file = Write("b.gif", test_support::MakeGif({.frames = 2}));
  auto& panel = tw.MakeObject("Panel");
  // The panel stays inactive until its player is set, so the handler does not wake without it.
  panel.SetActive(false);
  auto& handler = panel.AddComponent<promo::GifCrossPromotionHandler_Brelm>();
  handler.m_uniGifImage = player;
  panel.SetActive(true);
  handler.LoadGifImage(file.string(), "com.maker.pony");
  // The flag is held from the request until the frames have arrived, two ticks later.
  EXPECT_TRUE(handler.m_mutex);
  tw.Tick(2);
  EXPECT_FALSE(handler.m_mutex);
  ASSERT_FALSE(promo::GifCrossPromotionHandler_Brelm::imagesList->empty());
  // The list is static and shared by the handlers, so the entry just added is read from its end.
  const auto& entry = promo::GifCrossPromotionHandler_Brelm::imagesList->back();
  EXPECT_EQ(entry.bundleId, "com.maker.pony");
  EXPECT_EQ(entry.m_gifTextureList.size(), 2u);
}

// A refused address reads as empty text and leaves the valid one beside it untouched.
TEST_F(PromoTest, PromotionSettingsRefuseWhatIsNotAWebAddress) {
  test_support::TempDir assets;
  std::filesystem::create_directories(assets.path() / "config");
  WriteFile(assets.path() / "config" / "promo.json",
            R"({"nativeAdsDescriptorUrl": "file:///etc/passwd", "moreAppsDescriptorUrl": 5,
                "selfCrossPromoDescriptorUrl": "http://127.0.0.1:9/self.json"})");
  // A second world reads its settings from the temporary folder, so the file has to be written
  // first. Its messages still reach the fixture's log.
  engine::World world(std::make_unique<engine::SimulatedClock>(), engine::WorldOptions{assets.path()});
  promo::PromoSettings settings(world);
  EXPECT_EQ(settings.DescriptorUrl(promo::kNativeAdsRow), "");
  EXPECT_EQ(settings.DescriptorUrl(promo::kMoreAppsRow), "");
  EXPECT_EQ(settings.DescriptorUrl(promo::kSelfCrossPromoRow), "http://127.0.0.1:9/self.json");
  EXPECT_TRUE(tw.Log().Contains("is not an http(s) address; left empty"));
  EXPECT_TRUE(tw.Log().Contains("must be text; left empty"));
  EXPECT_FALSE(settings.UseServer("ftp://127.0.0.1"));
  EXPECT_TRUE(settings.UseServer("http://127.0.0.1:8080/"));
  // The trailing slash of the server address is not doubled, and the new address replaces the one
  // left empty above.
  EXPECT_EQ(settings.DescriptorUrl(promo::kMoreAppsRow), "http://127.0.0.1:8080/promo/Lumaroo_MoreApps.json");
}

}  // namespace
}  // namespace promo_test
