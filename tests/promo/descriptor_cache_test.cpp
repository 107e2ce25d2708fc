// The descriptor's version rule and cache, for each of the four handlers, through real
// downloads from a loopback server: first load, a newer version adopted with the right pictures
// dropped, an equal or lower one ignored, and bodies that are not descriptors leaving the cache
// byte for byte as it was.
#include "handler_setups.h"

namespace promo_test {
namespace {

// The tests run once per handler. File names, the error prefix and the form of the served
// descriptor come from the handler's row, and the one difference in behaviour from
// dropsWithinNewList.
class DescriptorCacheTest : public PromoTest, public ::testing::WithParamInterface<HandlerCase> {
 protected:
  const promo::PromoVariant& Row() { return *GetParam().row; }
  std::filesystem::path CacheFile() { return Folder() / std::string(Row().cacheFile); }
  std::filesystem::path Picture(size_t i) {
    // Positions count from 0, so a list of three apps owns pictures 0 to 2 and picture 3 must not
    // exist.
    return Folder() / (std::string(Row().imagePrefix) + std::to_string(i) + std::string(Row().imageSuffix));
  }
  /// A cache as an earlier run left it: the descriptor and a picture per position.
  std::string SeedCache(int version, const std::vector<App>& apps) {
    const std::string body = Descriptor(version, apps);
    WriteFile(CacheFile(), body);
    // Each position gets a different last argument, i + 1, so a test can rebuild the seeded bytes
    // of a given picture and tell whether the file was replaced.
    for (size_t i = 0; i < apps.size(); ++i) WriteFile(Picture(i), Png(4, 4, static_cast<uint8_t>(i + 1)));
    return body;
  }
  // Waits for the request before settling, so the checks that follow can't pass merely because
  // nothing had been asked for yet. A failed ASSERT leaves only this function; the calling test
  // goes on.
  void StartAndSettle() {
    GetParam().make(tw);
    ASSERT_TRUE(TickUntil([&] { return server.Hits("/d.json") >= 1; })) << "the descriptor was never asked for";
    ASSERT_TRUE(Settle());
  }
};

TEST_P(DescriptorCacheTest, FirstLoadCachesTheDescriptorAndEveryPicture) {
  const std::string body = Descriptor(1, ThreeApps());
  ServeDescriptor(Row(), "/d.json", body);
  StartAndSettle();
  EXPECT_EQ(ReadFile(CacheFile()), body);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(std::filesystem::exists(Picture(i))) << i;
  EXPECT_FALSE(std::filesystem::exists(Picture(3)));
}

TEST_P(DescriptorCacheTest, ANewerVersionReplacesTheCacheAndDropsThePicturesItNoLongerUses) {
  std::vector<App> four = ThreeApps();
  four.push_back({"Bubble Bath", "com.maker.bath", "/icons/bath.png"});
  // The same arguments that SeedCache uses for position 1, so these are the bytes of the cached
  // picture 1 before the update.
  const std::string oldPicture = Png(4, 4, 2);
  SeedCache(2, four);
  const std::vector<App> two(four.begin(), four.begin() + 2);
  // Version 3 is above the cached 2 and lists two apps instead of four, which leaves pictures 2
  // and 3 without an entry.
  const std::string newer = Descriptor(3, two);
  ServeDescriptor(Row(), "/d.json", newer);
  StartAndSettle();
  EXPECT_EQ(ReadFile(CacheFile()), newer);
  // Both handlers' pictures 0 and 1 are fetched again from the new list.
  EXPECT_EQ(server.Hits("/icons/pony.png"), 1);
  EXPECT_EQ(server.Hits("/icons/cake.png"), 1);
  EXPECT_NE(ReadFile(Picture(1)), oldPicture);
  // The rotating panel deletes pictures 0 and 1 and leaves 2 and 3 in place; the other handlers
  // delete 2 and 3. In both cases 0 and 1 end up freshly downloaded.
  if (GetParam().dropsWithinNewList) {
    EXPECT_TRUE(std::filesystem::exists(Picture(2)));
    EXPECT_TRUE(std::filesystem::exists(Picture(3)));
  } else {
    EXPECT_FALSE(std::filesystem::exists(Picture(2)));
    EXPECT_FALSE(std::filesystem::exists(Picture(3)));
  }
}

// Covers every TEST_P of the fixture, including the one defined below. The case name becomes part
// of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Handlers, DescriptorCacheTest, ::testing::ValuesIn(AllHandlers()),
                         [](const auto& p) { return p.param.name; });

TEST_P(DescriptorCacheTest, AnEqualOrLowerVersionIsNotAdopted) {
  // Against a cached version 3, the first round serves an equal version and the second a lower
  // one. Each has its own path, so their hits are counted apart.
  for (int served : {3, 2}) {
    SCOPED_TRACE("served version " + std::to_string(served));
    const std::string cached = SeedCache(3, ThreeApps());
    // The served list differs from the cached one in content and length, so adopting it by mistake
    // would change the cache file.
    const std::vector<App> other{{"Other", "com.maker.other", "/icons/pony.png"}};
    ServeDescriptor(Row(), "/d" + std::to_string(served) + ".json", Descriptor(served, other));
    const int before = server.Hits("/d" + std::to_string(served) + ".json");
    Panel panel = GetParam().make(tw);
    ASSERT_TRUE(TickUntil([&] { return server.Hits("/d" + std::to_string(served) + ".json") > before; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReadFile(CacheFile()), cached);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(std::filesystem::exists(Picture(i))) << i;
    EXPECT_FALSE(std::filesystem::exists(Picture(3)));
    // The first round's panel is removed so that only the new handler is running in the second.
    tw.world().Destroy(*panel.root);
    tw.Tick();
    // The next round is a later start of the game: the class-wide "already checked" flags and
    // the rotating panel's shared lists begin again.
    promo::NativeAdsHandler::_updatesChecked = false;
    promo::SelfCrossPromotionHandler::_updatesChecked = false;
    promo::MoreAppsHandler::_updatesChecked = false;
    promo::GifCrossPromotionHandler_Brelm::_updatesChecked = false;
  }
}

// The name ends up in the test name, so it follows the same rule on characters. A status left out
// means the body arrives as a successful answer.
struct BadBody {
  std::string name;
  std::string body;
  int status = 200;
};

class BadDescriptorTest : public PromoTest,
                          public ::testing::WithParamInterface<std::tuple<HandlerCase, BadBody>> {};

// Builds well-formed JSON whose version 9 is above the cached 1, so the version rule alone would
// let it in and the list has to be what gets it refused. The first entry has no comma before it,
// which keeps the array valid.
std::string HugeList() {
  std::string list;
  for (int i = 0; i < 100000; ++i) list += i ? ",0" : "0";
  return R"({"Version": 9, "AppsList-Android": [)" + list + "]}";
}

TEST_P(BadDescriptorTest, LeavesTheCacheByteForByteAndSaysWhy) {
  const auto& [handler, bad] = GetParam();
  const promo::PromoVariant& row = *handler.row;
  const std::filesystem::path cache = Folder() / std::string(row.cacheFile);
  const std::string cached = Descriptor(1, ThreeApps());
  WriteFile(cache, cached);
  const std::filesystem::path picture0 =
      Folder() / (std::string(row.imagePrefix) + "0" + std::string(row.imageSuffix));
  // A picture from the earlier cache, compared byte for byte at the end: a refused descriptor must
  // not cause a new download over it.
  const std::string oldPicture = Png(4, 4, 9);
  WriteFile(picture0, oldPicture);
  ServeDescriptor(row, "/d.json", bad.body, bad.status);
  handler.make(tw);
  ASSERT_TRUE(TickUntil([&] { return server.Hits("/d.json") >= 1; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ReadFile(cache), cached);
  // A body that arrived with status 200 must be reported as a parse error under the handler's own
  // prefix. With 404 or 500 the log must name the status instead.
  if (bad.status == 200) {
    EXPECT_TRUE(tw.Log().Contains(std::string(row.parseErrorPrefix) + "Json parse error"));
  } else {
    EXPECT_TRUE(tw.Log().Contains("HTTP " + std::to_string(bad.status)));
  }
  // Nothing but the cache file and the pictures of its own list was written.
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 is a starts-with test. Besides the cache file and the pictures, only
    // an entry called "cache" and names containing "store" are accepted. The iterator doesn't
    // descend, so only the top level of the folder is checked.
    EXPECT_TRUE(name == row.cacheFile || name.rfind(std::string(row.imagePrefix), 0) == 0 || name == "cache" ||
                name.find("store") != std::string::npos)
        << name;
  }
}

// Four handlers times eleven bodies make 44 tests, with names such as Gif_HtmlPage. Most versions
// here are above the cached 1, so those bodies can't be turned away simply for being old.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BadDescriptorTest,
    ::testing::Combine(
        ::testing::ValuesIn(AllHandlers()),
        ::testing::Values(
            BadBody{"HtmlPage", "<html><body>Welcome</body></html>"},
            BadBody{"TruncatedJson", R"({"Version": 7, "AppsList-Android": [{"AppTitle": )"},
            BadBody{"VersionAsText", R"({"Version": "7", "AppsList-Android": []})"},
            BadBody{"NegativeVersion", R"({"Version": -4, "AppsList-Android": []})"},
            BadBody{"HugeVersion", R"({"Version": 1e30, "AppsList-Android": []})"},
            BadBody{"FractionalVersion", R"({"Version": 7.5, "AppsList-Android": []})"},
            BadBody{"ListIsAnObject", R"({"Version": 7, "AppsList-Android": {"a": 1}})"},
            BadBody{"NoAndroidList", R"({"Version": 7, "AppsList-iOS": []})"},
            BadBody{"HundredThousandApps", HugeList()},
            BadBody{"NotFoundPage", "<html>404</html>", 404},
            BadBody{"ServerErrorPage", "<html>500</html>", 500})),
    [](const auto& p) { return std::get<0>(p.param).name + "_" + std::get<1>(p.param).name; });

}  // namespace
}  // namespace promo_test
