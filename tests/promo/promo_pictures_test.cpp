// The promotion pictures as downloads and as what the panels show: a picture larger than a
// promotion needs is refused from its header, a picture that keeps failing is fetched a few
// times per run and no more, and a card shows again what it decoded before.
#include <chrono>
#include <memory>
#include <thread>

#include "handler_setups.h"
#include "platform/log/log.h"
#include "promo/picture_job.h"

namespace promo_test {
namespace {

using Handler = promo::PromoHandlerBase;

class PromoPicturesTest : public PromoTest {
 protected:
  std::filesystem::path Picture(const promo::PromoVariant& row, size_t i) {
    return Folder() / (std::string(row.imagePrefix) + std::to_string(i) + std::string(row.imageSuffix));
  }
  void SeedCache(const promo::PromoVariant& row, const std::vector<App>& apps, int version) {
    WriteFile(Folder() / std::string(row.cacheFile), Descriptor(version, apps));
    for (size_t i = 0; i < apps.size(); ++i) WriteFile(Picture(row, i), Png(4, 4, static_cast<uint8_t>(10 * (i + 1))));
  }
};

// Small files that decode to far more than a promotion picture shows (a decompression bomb:
// tens of kilobytes that unpack to tens of megabytes) are refused before any decoder runs.
TEST_F(PromoPicturesTest, APictureLargerThanAPromotionNeedsIsRefusedFromItsHeader) {
  const std::vector<App> apps = ThreeApps();
  SeedCache(promo::kNativeAdsRow, apps, 1);
  const std::string kept0 = ReadFile(Picture(promo::kNativeAdsRow, 0)), kept1 = ReadFile(Picture(promo::kNativeAdsRow, 1));
  const std::string bomb = Png(2100, 2100, 0);
  ASSERT_LT(bomb.size(), 512u * 1024u) << "a bomb is small on the wire";
  server.Serve("/icons/pony.png", bomb, "image/png");
  server.Serve("/icons/cake.png", Png(3000, 4, 0), "image/png");  // a strip: only its side is too long
  ServeDescriptor(promo::kNativeAdsRow, "/n.json", Descriptor(2, apps));  // newer: every picture again
  MakeNativeAds(tw);
  ASSERT_TRUE(TickUntil([&] { return server.Hits("/icons/nails.png") >= 1; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ReadFile(Picture(promo::kNativeAdsRow, 0)), kept0);
  EXPECT_EQ(ReadFile(Picture(promo::kNativeAdsRow, 1)), kept1);
  EXPECT_EQ(tw.Log().Count("more than a promotion picture needs; not decoded"), 2)
      << ::testing::PrintToString(tw.Log().Texts());
  EXPECT_TRUE(tw.Log().Contains("says it is 2100x2100"));
  EXPECT_TRUE(tw.Log().Contains("says it is 3000x4"));
  EXPECT_NE(ReadFile(Picture(promo::kNativeAdsRow, 2)), Png(4, 4, 30)) << "a picture within the limits is taken";
}

struct FailingCase {
  std::string name;
  const promo::PromoVariant* row;
};

void PrintTo(const FailingCase& c, std::ostream* out) { *out << c.name; }

class FailingPictureTest : public PromoPicturesTest, public ::testing::WithParamInterface<FailingCase> {};

// Pictures whose server answers an error page: each is asked for a few times in the run, the
// waits growing, and the rotating panel lists each position once.
TEST_P(FailingPictureTest, IsFetchedABoundedNumberOfTimes) {
  const bool gif = GetParam().row == &promo::kGifCrossPromotionRow;
  std::vector<App> apps = ThreeApps();
  server.Serve("/icons/pony.png", "<html>down</html>", "text/html", 500);
  server.Serve("/icons/cake.png", "<html>down</html>", "text/html", 500);
  ServeDescriptor(*GetParam().row, "/d.json", Descriptor(1, apps));
  if (gif) {
    // The loader finds the third picture cached from an earlier list: the shared list then
    // counts fewer paths than apps, and a display that holds the descriptor (as one that read
    // the cache itself does) asks for the missing ones again at its turns.
    WriteFile(Picture(promo::kGifCrossPromotionRow, 2), Png(4, 4, 90));
    MakeGifPanel(tw);
    ASSERT_TRUE(TickUntil([] { return promo::GifCrossPromotionHandler_Brelm::videoLinks->has_value(); }));
    ASSERT_TRUE(Settle());
    Panel display = MakeGifPanel(tw, /*display=*/true);
    display.root->GetComponent<promo::GifCrossPromotionHandler_Brelm>()->StartUpdateGifFiles();
  } else {
    MakeNativeAds(tw);  // its picture pass runs at every ten-second turn
  }
  // Forty minutes of play, the panels turning all the while.
  for (int minute = 0; minute < 40; ++minute) {
    tw.TickSeconds(60.0f);
    ASSERT_TRUE(Settle());
  }
  EXPECT_EQ(server.Hits("/icons/pony.png"), Handler::kPictureTries);
  EXPECT_EQ(server.Hits("/icons/cake.png"), Handler::kPictureTries);
  EXPECT_LE(server.Hits("/icons/nails.png"), 1);
  EXPECT_EQ(tw.Log().Count("times; not fetched again in this run"), 2);
  if (gif) {
    ASSERT_TRUE(promo::GifCrossPromotionHandler_Brelm::videoLinks->has_value());
    EXPECT_LE(promo::GifCrossPromotionHandler_Brelm::videoLinks.Get()->size(), apps.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Handlers, FailingPictureTest,
                         ::testing::Values(FailingCase{"Gif", &promo::kGifCrossPromotionRow},
                                           FailingCase{"NativeAds", &promo::kNativeAdsRow}),
                         [](const auto& p) { return p.param.name; });

// The card turns every ten seconds: what it decoded is shown again, the same picture, until the
// file itself changes.
TEST_F(PromoPicturesTest, TheNativeAdCardShowsWhatItDecodedAtEveryTurn) {
  const std::vector<App> one{{"Pony Pals", "com.maker.pony", "/icons/pony.png"}};
  SeedCache(promo::kNativeAdsRow, one, 1);
  Panel card = MakeNativeAds(tw);
  tw.Tick(3);
  const engine::SpriteRef first = card.picture->sprite;
  ASSERT_NE(first, nullptr);
  for (int turn = 0; turn < 5; ++turn) {
    tw.TickSeconds(10.0f);
    EXPECT_EQ(card.picture->sprite, first) << "turn " << turn << " decoded the file again";
  }
  WriteFile(Picture(promo::kNativeAdsRow, 0), Png(6, 5, 200));  // a newer picture in its place
  tw.TickSeconds(10.0f);
  tw.Tick(2);
  ASSERT_NE(card.picture->sprite, nullptr);
  EXPECT_NE(card.picture->sprite, first);
  EXPECT_EQ(card.picture->sprite->width, 6);
}

// The decode job on both clocks: a steady one decodes on a worker and the caller polls done(),
// a simulated one has the outcome at once. Either way the picture or its reason comes back to
// the caller, and the job itself writes no log line (the frame loop logs it, once).
TEST(PictureJobTest, HandsThePictureOrItsReasonBackOnEitherClock) {
  const std::string good = Png(16, 8, 120), broken = Png(16, 8, 120).substr(0, 60);
  struct Clocked {
    const char* name;
    std::unique_ptr<engine::Clock> clock;
  };
  Clocked clocks[] = {{"steady", std::make_unique<engine::SteadyClock>()},
                      {"simulated", std::make_unique<engine::SimulatedClock>()}};
  for (Clocked& c : clocks) {
    SCOPED_TRACE(c.name);
    const bool simulated = c.clock->IsSimulated();
    engine::World world(std::move(c.clock));
    game_log::LogCapture log;
    auto decoded = promo::PictureJob::FromBytes(world, good, /*reencodeJpeg=*/true);
    auto refused = promo::PictureJob::FromBytes(world, broken);
    if (simulated) {
      EXPECT_TRUE(decoded->done() && refused->done()) << "a simulated clock does not wait for a worker";
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(decoded->done() && refused->done()) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(decoded->done() && refused->done());
    ASSERT_TRUE(decoded->outcome().picture.has_value());
    EXPECT_EQ(decoded->outcome().picture->width, 16);
    EXPECT_FALSE(decoded->outcome().jpeg.empty());
    EXPECT_FALSE(refused->outcome().picture.has_value());
    EXPECT_FALSE(refused->outcome().error.empty());
    EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
  }
}

}  // namespace
}  // namespace promo_test
