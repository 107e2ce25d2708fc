// The promotion panels as the game ships them: the splash's loaders fill the caches from a
// loopback server, then the design menu shows a promoted app in its rotating panel and native-ad
// card, and the more-apps page opens on its button with a row per app that opens its store page.
#include <cstdlib>

#include "app/module_registrations.h"
#include "platform/render/frontend.h"
#include "platform/store/key_value_store.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo_fixture.h"

namespace promo_test {
namespace {

class MenuPanelsTest : public PromoTest {
 protected:
  // Every module's components are known by name before the world is made, as in the game.
  MenuPanelsTest() : PromoTest((app::RegisterGameModules(), testing_support::TestWorldOptions{.useSourceData = true})) {
    tw.Prefs().SetInt("Privacy", 1);  // the character menu's first-visit privacy panel was seen
    ServePromoFolder();
    tw.world().scenes().RegisterBuildList((std::filesystem::path(GAME_SOURCE_DATA_DIR) / "scenes").string());
    // A picture of each step when asked for (GAME_PROMO_SHOTS=<folder>), to look at.
    if (const char* dir = std::getenv("GAME_PROMO_SHOTS")) {
      shots_ = dir;
      frontend_ = render::CreateFrontend(tw.world(), {.headless = true, .audio = false, .dataDir = GAME_SOURCE_DATA_DIR});
    }
  }
  void Shot(const std::string& name) {
    if (!frontend_) return;
    tw.Tick();
    frontend_->screen().SaveScreenshot(shots_ / (name + ".png"));
  }
  engine::GameObject* Find(std::string_view path) { return tw.world().FindByPath(path); }

  std::filesystem::path shots_;
  std::unique_ptr<render::Frontend> frontend_;
};

TEST_F(MenuPanelsTest, TheSplashFillsTheCachesAndTheMenuShowsTheMakersApps) {
  tw.world().scenes().LoadScene("Splash");
  ASSERT_TRUE(TickUntil([&] { return tw.world().scenes().GetActiveScene().name == "DesignSelection"; }));
  ASSERT_TRUE(Settle(60));
  tw.TickSeconds(3);  // the menu's strip slides in
  // The rotating panel shows an app's picture (the first pick keeps the logo beside it).
  auto* picture = Find("Canvas/CrossPromotion/Picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->activeInHierarchy());
  EXPECT_NE(picture->GetComponent<engine::RawImage>()->texture, nullptr);
  // The native-ad card shows an app's icon.
  auto* card = Find("Canvas/NativeAd/Card");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->activeInHierarchy());
  EXPECT_NE(card->GetComponent<engine::Image>()->sprite, nullptr);
  Shot("promo_design_menu");

  // Tapping the picture opens that app's store page (never this app's own).
  tw.Click(*picture->GetComponent<engine::Button>());
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].rfind(kStorePrefix, 0), 0u);
  EXPECT_EQ(Opened()[0].find(OwnId()), std::string::npos);

  // The more-apps page: closed until its button opens it, then a row per app but this one.
  auto* page = Find("Canvas/MoreAppsPage");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->activeSelf());
  tw.Click(*Find("Canvas/MoreAppsButton")->GetComponent<engine::Button>());
  EXPECT_TRUE(page->activeSelf());
  ASSERT_TRUE(Settle());
  auto* list = page->GetComponent<promo::MoreAppsScrollController>();
  EXPECT_EQ(list->ItemCount(), 6);  // the descriptor's seven apps, this one left out
  Shot("promo_more_apps_page");
  auto* first = Find("Canvas/MoreAppsPage/Board/List/Content/Item0");
  ASSERT_NE(first, nullptr);
  tw.Click(*first->GetComponent<engine::Button>());
  ASSERT_EQ(Opened().size(), 2u);
  EXPECT_EQ(Opened()[1], std::string(kStorePrefix) + "com.brelmgames.ponysalon");
  tw.Click(*Find("Canvas/MoreAppsPage/Board/Close")->GetComponent<engine::Button>());
  EXPECT_FALSE(page->activeSelf());

  // The character menu: the self-promotion card and the rotating panel, from the same lists.
  tw.world().scenes().LoadScene("MainMenu");
  ASSERT_TRUE(TickUntil([&] { return tw.world().scenes().GetActiveScene().name == "MainMenu"; }));
  ASSERT_TRUE(Settle());
  tw.TickSeconds(2);
  auto* self = Find("Canvas/SelfPromo/Card");
  ASSERT_NE(self, nullptr);
  EXPECT_TRUE(self->activeInHierarchy());
  EXPECT_NE(self->GetComponent<engine::Image>()->sprite, nullptr);
  EXPECT_NE(Find("Canvas/CrossPromotion/Picture")->GetComponent<engine::RawImage>()->texture, nullptr);
  Shot("promo_character_menu");
  const size_t opened = Opened().size();
  tw.Click(*Find("Canvas/SelfPromo/Card/Play")->GetComponent<engine::Button>());
  tw.Click(*self->GetComponent<engine::Button>());
  ASSERT_EQ(Opened().size(), opened + 2);
  EXPECT_EQ(Opened()[opened], Opened()[opened + 1]);
}

}  // namespace
}  // namespace promo_test
