// What the promotion displays show and do, driven from a cache or a loopback download: the
// rotating panel's 30 s turns and fallbacks, the native-ad card's 10 s picks, the self-promotion
// buttons, the remote switch, the more-apps page's rows, and pictures that are not pictures.
#include <set>

#include "handler_setups.h"
#include "promo/item_loader.h"
#include "promo/more_games_for_cross_promo_brelm.h"
#include "promo/show_cross_promotion_brelm.h"

namespace promo_test {
namespace {

// Tests start either from files put straight into the data folder with SeedCache or from a
// descriptor on the loopback server. Most then read the outcome from the store links that the
// clicks open.
class PromoDisplaysTest : public PromoTest {
 protected:
  /// Caches `apps` for `row` as an earlier run left them: the descriptor and a picture each.
  void SeedCache(const promo::PromoVariant& row, const std::vector<App>& apps, int version = 1) {
    // Descriptor entry i and picture i belong together only by position, so both are written from
    // the same `apps` order.
    WriteFile(Folder() / std::string(row.cacheFile), Descriptor(version, apps));
    // Three apps get shades 10, 20 and 30 at 4 x 4, while ThreeApps serves 100, 140 and 180 at 8 x
    // 8, so the bytes tell a cached picture from a downloaded one.
    for (size_t i = 0; i < apps.size(); ++i)
      WriteFile(Folder() / (std::string(row.imagePrefix) + std::to_string(i) + std::string(row.imageSuffix)),
                Png(4, 4, static_cast<uint8_t>(10 * (i + 1))));
  }
  /// Which app a store link opened last (the id after the prefix).
  std::string LastOpenedId() {
    // After a click that opens nothing, this still returns the id of the previous link; it is
    // empty only before the first one.
    return Opened().empty() ? std::string() : Opened().back().substr(std::string(kStorePrefix).size());
  }
};

// Two panels take part: the loader fills static lists, and a display made afterwards reads them.
TEST_F(PromoDisplaysTest, TheRotatingPanelShowsADifferentAppEveryThirtySeconds) {
  const auto apps = ThreeApps();
  ServeDescriptor(promo::kGifCrossPromotionRow, "/gif.json", Descriptor(1, apps));
  MakeGifPanel(tw);  // the loader fills the shared lists
  // The list is an optional that starts without a value, so has_value() is tested before its size
  // is read.
  ASSERT_TRUE(TickUntil([&] { return promo::GifCrossPromotionHandler_Brelm::videoLinks->has_value() &&
                                     promo::GifCrossPromotionHandler_Brelm::videoLinks.Get()->size() == 3; }));
  ASSERT_TRUE(Settle());
  // The display is made only once the downloads are quiet, so its first turn already has all three
  // apps to choose from.
  Panel display = MakeGifPanel(tw, /*display=*/true);
  std::vector<std::string> shown;
  // Six turns over three apps go past one full round, so the step from one round into the next is
  // checked too.
  for (int turn = 0; turn < 6; ++turn) {
    // The clicks fall at 0.5, 30.5, 60.5 and so on up to 150.5 s, half a second clear of each 30 s
    // change.
    tw.TickSeconds(turn == 0 ? 0.5f : 30.0f);
    ASSERT_NE(display.raw->texture, nullptr) << turn;
    tw.Click(*display.play);
    shown.push_back(LastOpenedId());
  }
  // Only neighbouring turns must differ; with three apps in six turns, some app has to come back.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "turn " << i;
  for (const std::string& id : shown) EXPECT_FALSE(id.empty());
  EXPECT_TRUE(tw.Log().Contains("Total Videos 3"));
}

TEST_F(PromoDisplaysTest, TheRotatingPanelFallsBackToMoreGamesWithoutANetworkOrALoader) {
  // The network goes away before the panel exists, so the panel is offline from its first frame.
  tw.Devices().reachability->Set(net::NetworkReachability::NotReachable);
  Panel display = MakeGifPanel(tw, /*display=*/true, /*isCrossPromo=*/false);
  tw.TickSeconds(1);
  EXPECT_TRUE(tw.world().FindByPath("Canvas/GifDisplay/MoreGames")->activeSelf());  // even when not a cross-promo display
  EXPECT_TRUE(tw.world().FindByPath("Canvas/GifDisplay/GameLogo")->activeSelf());
  EXPECT_FALSE(display.raw->gameObject().activeSelf());
  EXPECT_EQ(promo::GifCrossPromotionHandler_Brelm::randomNumberofApps.Get(), -99);
}

TEST_F(PromoDisplaysTest, TheLoadersEndDropsTheSharedListsAndAFailingServerStillShowsTheCache) {
  SeedCache(promo::kGifCrossPromotionRow, ThreeApps());
  // Status 503 also makes ServeDescriptor send the body as text/html, as an error page would come.
  ServeDescriptor(promo::kGifCrossPromotionRow, "/gif.json", "<html>down</html>", 503);
  Panel loader = MakeGifPanel(tw);
  // Settle alone could count its quiet frames before the request has even started, so the test
  // first waits for the server to see it.
  ASSERT_TRUE(TickUntil([&] { return server.Hits("/gif.json") >= 1; }));
  ASSERT_TRUE(Settle());
  // The descriptor could not be fetched; the cached apps are still listed.
  EXPECT_EQ(promo::GifCrossPromotionHandler_Brelm::imagesList->size(), 3u);
  // A failed fetch must clear the loading flag as well as a successful one.
  EXPECT_FALSE(promo::GifCrossPromotionHandler_Brelm::isLooding.Get());
  // A value is put in by hand so that the check after the loader is disabled proves the list was
  // dropped, and not that it was never filled.
  promo::GifCrossPromotionHandler_Brelm::videoLinks = std::vector<std::string>{"a"};
  loader.root->SetActive(false);
  EXPECT_FALSE(promo::GifCrossPromotionHandler_Brelm::videoLinks->has_value());
}

TEST_F(PromoDisplaysTest, OnlyAPingFasterThanSeventyMillisecondsStartsTheDownload) {
  ServeDescriptor(promo::kGifCrossPromotionRow, "/gif.json", Descriptor(1, ThreeApps()));
  tw.Devices().reachability->Set(net::NetworkReachability::NotReachable);  // the loader waits for the probe
  Panel loader = MakeGifPanel(tw);
  auto* handler = loader.root->GetComponent<promo::GifCrossPromotionHandler_Brelm>();
  tw.Devices().reachability->Set(net::NetworkReachability::ReachableViaLocalAreaNetwork);
  // 70 is the first value refused, since the limit is strict, and -1 must not pass as a very fast
  // ping.
  for (int ping : {70, 250, -1}) {
    // The probe's answer is handed in directly, so the result does not depend on how fast a real
    // ping is.
    handler->AfterCheckInternet(true, ping);
    tw.TickSeconds(0.5f);
    EXPECT_EQ(server.Hits("/gif.json"), 0) << ping;
  }
  // One millisecond less than the refused 70 is enough to start the download, and the server must
  // see exactly one request.
  handler->AfterCheckInternet(true, 69);
  EXPECT_TRUE(TickUntil([&] { return server.Hits("/gif.json") == 1; }));
  EXPECT_TRUE(promo::GifCrossPromotionHandler_Brelm::_updatesChecked.Get());
  // Each enable of the loader starts a fresh rotation.
  promo::GifCrossPromotionHandler_Brelm::randomNumberofApps = 2;
  // Both statics now hold values that differ from a fresh start, so the 0 and false below can only
  // come from the enable resetting them.
  promo::GifCrossPromotionHandler_Brelm::IsFirstTime = true;
  loader.root->SetActive(false);
  loader.root->SetActive(true);
  EXPECT_EQ(promo::GifCrossPromotionHandler_Brelm::randomNumberofApps.Get(), 0);
  EXPECT_FALSE(promo::GifCrossPromotionHandler_Brelm::IsFirstTime.Get());
}

TEST_F(PromoDisplaysTest, TheNativeAdCardPicksAnAppEveryTenSecondsAndLinksItsStorePage) {
  const auto apps = ThreeApps();
  // No descriptor is served in this test, so the card has to work from the seeded files.
  SeedCache(promo::kNativeAdsRow, apps);
  Panel card = MakeNativeAds(tw);
  tw.Tick(3);
  ASSERT_TRUE(card.picture->gameObject().activeSelf());
  ASSERT_NE(card.picture->sprite, nullptr);
  std::set<std::string> seen;
  for (int pick = 0; pick < 12; ++pick) {
    // The click comes before the wait, so the pick made at the start counts too: twelve clicks at
    // about 0, 10, up to 110 s.
    tw.Click(*card.play);
    seen.insert(LastOpenedId());
    tw.TickSeconds(10.0f);
  }
  // If the three apps are equally likely, twelve equal picks happen about once in 177,000 runs (3
  // x (1/3)^12).
  EXPECT_GE(seen.size(), 2u);  // random picks: the same app may come twice, not twelve times
  // LastOpenedId gives an empty string when no link was opened, so this also fails if the first
  // click did nothing.
  for (const std::string& id : seen) EXPECT_TRUE(id == apps[0].id || id == apps[1].id || id == apps[2].id) << id;
}

TEST_F(PromoDisplaysTest, WithoutTheRemoteSwitchADisplayStaysHiddenAndTouchesNoFile) {
  // This overrides the fixture's `true` and must come before the panels are made, so that they
  // start with the switch off.
  tw.Devices().services.remoteFlags.Set("showAds", false);
  SeedCache(promo::kNativeAdsRow, ThreeApps());
  // Version 5 is newer than the cached version 1, so a working handler would have a reason to
  // fetch and rewrite the files.
  ServeDescriptor(promo::kNativeAdsRow, "/n.json", Descriptor(5, ThreeApps()));
  // The time is taken after SeedCache, which writes the file itself, and before any panel starts.
  const auto before = std::filesystem::last_write_time(Folder() / std::string(promo::kNativeAdsRow.cacheFile));
  Panel native = MakeNativeAds(tw);
  Panel self = MakeSelfPromo(tw);
  tw.TickSeconds(3);
  EXPECT_FALSE(native.picture->gameObject().activeSelf());
  EXPECT_FALSE(self.picture->gameObject().activeSelf());
  EXPECT_EQ(server.Hits("/n.json"), 0);
  // Comparing the write time also catches a rewrite with identical bytes, which comparing contents
  // would miss.
  EXPECT_EQ(std::filesystem::last_write_time(Folder() / std::string(promo::kNativeAdsRow.cacheFile)), before);
}

TEST_F(PromoDisplaysTest, TheSelfPromotionsTwoButtonsOpenTheSameStorePage) {
  SeedCache(promo::kSelfCrossPromoRow, ThreeApps());
  Panel self = MakeSelfPromo(tw);
  tw.Tick(3);
  // No time is advanced between the two clicks, so the card has no turn in which to move to
  // another app.
  tw.Click(*self.play);
  tw.Click(*self.ok);
  ASSERT_EQ(Opened().size(), 2u);
  EXPECT_EQ(Opened()[0], Opened()[1]);
}

TEST_F(PromoDisplaysTest, TheRunningAppsOwnEntryIsLeftOutWhereTheHandlerSaysSo) {
  std::vector<App> apps = ThreeApps();
  // The own entry goes in the middle (pony, own, cake, nails), so the apps after it would shift if
  // it were dropped.
  apps.insert(apps.begin() + 1, App{"Us", OwnId(), "/icons/pony.png"});
  const std::string body = Descriptor(1, apps);
  for (const promo::PromoVariant* row : {&promo::kNativeAdsRow, &promo::kMoreAppsRow}) {
    const auto desc = promo::ParseDescriptor(body, *row, OwnId());
    ASSERT_TRUE(desc.has_value());
    // AppsCount counts the entries in the document, so it stays 4 even where Items shrinks to 3.
    EXPECT_EQ(desc->AppsCount, 4);
    EXPECT_EQ(desc->Items.size(), row->leaveOutRunningApp ? 3u : 4u) << row->handler;
  }
  // The page keeps the entry in its list (and its icon) but shows no row for it.
  ServeDescriptor(promo::kMoreAppsRow, "/m.json", body);
  Panel page = MakeMoreApps(tw);
  ASSERT_TRUE(TickUntil([&] { return server.Hits("/m.json") >= 1; }));
  ASSERT_TRUE(Settle());
  // Four listed entries less the running app's own give three rows.
  EXPECT_EQ(page.root->GetComponent<promo::MoreAppsScrollController>()->ItemCount(), 3);
  // Icons are numbered from 0, so number 3 exists only if the own entry kept its place among the
  // four.
  EXPECT_TRUE(std::filesystem::exists(Folder() / "MoreAppIcon_3.png"));
}

TEST_F(PromoDisplaysTest, TheMoreAppsPageShowsTheBuiltInListUntilTheDescriptorsIconsArrive) {
  // The first icon takes a while; until it is cached the built-in rows stay.
  std::vector<App> apps = ThreeApps();
  // The slow address is set up before the descriptor that names it, so the loader cannot ask for
  // it too early.
  server.Drip("/icons/slow.png", 200, std::chrono::milliseconds(5));
  apps[0].iconPath = "/icons/slow.png";
  ServeDescriptor(promo::kMoreAppsRow, "/m.json", Descriptor(1, apps));
  Panel page = MakeMoreApps(tw, false, [&](engine::GameObject& root) {
    auto& loader = root.AddComponent<promo::ItemLoader>();
    // Three built-in entries with the own id in the middle leave two rows.
    loader.AndroidApps = {{nullptr, "Built In One", "com.maker.one"}, {nullptr, "This App", OwnId()},
                          {nullptr, "Built In Two", "com.maker.two"}};
  });
  auto* list = page.root->GetComponent<promo::MoreAppsScrollController>();
  tw.Tick(2);
  EXPECT_EQ(list->ItemCount(), 2);  // this app's own entry gets no row
  tw.TickSeconds(0.2f);
  EXPECT_EQ(page.root->GetComponent<promo::ItemLoader>(), nullptr);  // used once, then removed
  ASSERT_TRUE(Settle());
  // The slow icon was not a picture (it dripped "x"s): no row for it; the others replace the list.
  EXPECT_EQ(list->ItemCount(), 2);
  EXPECT_TRUE(tw.Log().Contains("MoreAppsPage: Failded to load image"));
  // Rows are numbered without a gap, so Item0 is the second descriptor app once the first has
  // failed.
  auto* row = tw.world().FindByPath("Canvas/MoreApps/Content/Item0");
  ASSERT_NE(row, nullptr);
  tw.Click(*row->GetComponent<engine::Button>());
  EXPECT_EQ(LastOpenedId(), apps[1].id);
}

TEST_F(PromoDisplaysTest, ADownloadThatIsNotAPictureKeepsTheCachedOne) {
  std::vector<App> apps = ThreeApps();
  SeedCache(promo::kNativeAdsRow, apps, 1);
  // The cached bytes are read before the handler starts, while they are certain to be the seeded
  // ones.
  const std::string kept = ReadFile(Folder() / "NativeAds_0.png");
  // ThreeApps already served real pictures at these two addresses; serving them again replaces
  // those. The second body is labelled image/gif, so an image content type does not get it
  // accepted.
  server.Serve("/icons/pony.png", "<html>not an image</html>", "text/html");
  server.Serve("/icons/cake.png", "GIF89a broken", "image/gif");
  ServeDescriptor(promo::kNativeAdsRow, "/n.json", Descriptor(2, apps));  // newer: every picture again
  MakeNativeAds(tw);
  // The third icon's request is awaited first, because Settle could otherwise finish before the
  // downloads begin.
  ASSERT_TRUE(TickUntil([&] { return server.Hits("/icons/nails.png") >= 1; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ReadFile(Folder() / "NativeAds_0.png"), kept);
  EXPECT_TRUE(tw.Log().Contains("is not a PNG or JPEG; the cached one is kept"));
  EXPECT_TRUE(tw.Log().Contains("NativeAds: Failded to load image"));
  // Png(4, 4, 30) is what SeedCache wrote for position 2; the served picture is 8 x 8 with shade
  // 180.
  EXPECT_NE(ReadFile(Folder() / "NativeAds_2.png"), Png(4, 4, 30));  // the good one was replaced
}

TEST_F(PromoDisplaysTest, BadEntriesAreLeftOutAndNothingIsWrittenOutsideTheDataFolder) {
  const std::string pony = server.Url("/icons/pony.png");
  // The title goes in as raw JSON, so callers add their own quotes and a bare 7 yields a title
  // that is not text.
  auto entry = [](const std::string& title, const std::string& icon, const std::string& id) {
    return "{\"AppTitle\": " + title + ", \"IconUrl\": \"" + icon + "\", \"Id\": \"" + id + "\"}";
  };
  // Five entries each break one rule: two by the icon's scheme, two by the characters in the id
  // and one by a title that is a number. Only the last keeps them all.
  const std::string body = "{\"Version\": 1, \"AppsList-Android\": [" +
                           entry("\"Script\"", "javascript:alert(1)", "com.maker.a") + "," +
                           entry("\"Local\"", "file:///etc/passwd", "com.maker.b") + "," +
                           entry("\"Climb\"", pony, "../../etc/x") + "," +
                           entry("\"Shell\"", pony, "com.maker;rm -rf") + "," +
                           entry("7", pony, "com.maker.c") + "," +
                           entry("\"Good\"", pony, "com.maker.good") + "]}";
  (void)ThreeApps();
  const auto desc = promo::ParseDescriptor(body, promo::kMoreAppsRow, OwnId());
  ASSERT_TRUE(desc.has_value());
  // All six entries are counted although a single one survives into Items.
  EXPECT_EQ(desc->AppsCount, 6);
  ASSERT_EQ(desc->Items.size(), 1u);
  EXPECT_EQ(desc->Items[0].Id, "com.maker.good");
  EXPECT_TRUE(tw.Log().Contains("not an http(s) address; left out"));
  EXPECT_TRUE(tw.Log().Contains("not a package id; left out"));
  ServeDescriptor(promo::kMoreAppsRow, "/m.json", body);
  MakeMoreApps(tw);
  ASSERT_TRUE(TickUntil([&] { return server.Hits("/m.json") >= 1; }));
  ASSERT_TRUE(Settle());
  std::set<std::string> names;
  // The walk starts one level above the data folder, so a file that climbed out of it by one step
  // would be seen.
  for (const auto& e : std::filesystem::recursive_directory_iterator(Folder().parent_path()))
    names.insert(std::filesystem::relative(e.path(), Folder().parent_path()).string());
  const std::string top = Folder().filename().string();
  // rfind with position 0 is a starts-with test: each path found must begin with the data folder's
  // own name.
  for (const std::string& n : names) EXPECT_EQ(n.rfind(top, 0), 0u) << n << " was written outside the data folder";
  // The good app is sixth in the document, yet its icon is number 0: positions are counted over
  // the entries that were kept.
  EXPECT_TRUE(names.count(top + "/MoreAppIcon_0.png"));
  EXPECT_FALSE(names.count(top + "/MoreAppIcon_1.png"));
}

TEST_F(PromoDisplaysTest, SmallScriptsShowHideAndCycle) {
  // The promotion object stays hidden until it is asked for.
  auto& promoObject = tw.MakeObject("Promotion");
  auto& switchObject = tw.MakeObject("Switch");
  switchObject.SetActive(false);
  // The component is added while its object is inactive, so `promo` is set before the component
  // first runs.
  switchObject.AddComponent<promo::ShowCrossPromotion_Brelm>().promo = &promoObject;
  switchObject.SetActive(true);
  EXPECT_FALSE(promoObject.activeSelf());
  // The call goes through the static instance, which is available once the switch object has been
  // activated.
  promo::ShowCrossPromotion_Brelm::instance()->ShowCrossPromo();
  EXPECT_TRUE(promoObject.activeSelf());

  // The more-games button cycles its pictures once a second; without pictures it hides.
  auto& button = tw.MakeObject("MoreGamesButton");
  auto& pictures = tw.MakeObject("Pictures", &button);
  pictures.SetActive(false);
  auto& raw = pictures.AddComponent<engine::RawImage>();
  auto& cycler = pictures.AddComponent<promo::MoreGamesForCrossPromo_Brelm>();
  std::vector<engine::SpriteRef> sprites;
  // The sprites are empty but separate objects, and the comparison below is by pointer, so their
  // order can still be told.
  for (int i = 0; i < 3; ++i) sprites.push_back(std::make_shared<engine::Sprite>());
  cycler.moreImages = sprites;
  cycler.rawImage = &raw;
  pictures.SetActive(true);
  // The first picture is recorded before any time passes, so it must be set as soon as the object
  // is enabled.
  std::vector<engine::SpriteRef> order{raw.texture};
  for (int i = 0; i < 3; ++i) {
    tw.TickSeconds(1.0f);
    order.push_back(raw.texture);
  }
  // The fourth entry is the first sprite again: after the last picture the cycle wraps to the
  // start.
  EXPECT_EQ(order, (std::vector<engine::SpriteRef>{sprites[0], sprites[1], sprites[2], sprites[0]}));
  // The component sits on a child because what it hides is the button above it, as the check on
  // EmptyButton shows.
  auto& empty = tw.MakeObject("Empty", &tw.MakeObject("EmptyButton"));
  empty.SetActive(false);
  empty.AddComponent<promo::MoreGamesForCrossPromo_Brelm>();
  empty.SetActive(true);
  EXPECT_TRUE(tw.Log().Contains("More images has no texture in MoreGamesForCrossPromo_Brelm"));
  EXPECT_FALSE(tw.world().Find("EmptyButton"));
}

}  // namespace
}  // namespace promo_test
