#pragma once
// Each promotion handler placed as the tests need it: a display (or, for the rotating panel,
// the loader) that reads its cache on start and asks for a newer descriptor.
#include <functional>
#include <string>

#include "promo/gif_cross_promotion_handler_brelm.h"
#include "promo/item_view.h"
#include "promo/more_apps_handler.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"
#include "promo_fixture.h"

namespace promo_test {

struct Panel {
  engine::GameObject* root = nullptr;
  engine::Image* picture = nullptr;
  engine::Button* play = nullptr;
  engine::Button* ok = nullptr;
  engine::RawImage* raw = nullptr;
  engine::GameObject* list = nullptr;  // the more-apps rows' container
};

/// The UI root every panel goes under (the finger reaches UI objects in canvas units), with each
/// new panel at its own place so two panels' buttons never overlap.
inline engine::GameObject& PanelRoot(testing_support::TestWorld& tw, const std::string& name) {
  engine::GameObject* canvas = tw.world().FindByPath("Canvas");
  if (canvas == nullptr) {
    canvas = &tw.MakeObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  auto& root = tw.MakeObject(name, canvas);
  const int placed = canvas->transform().childCount() - 1;
  root.transform().SetLocalPosition({-800.0f + 250.0f * static_cast<float>(placed % 7), 0, 0});
  return root;
}

inline Panel MakeNativeAds(testing_support::TestWorld& tw, bool loader = false) {
  Panel p;
  p.root = &PanelRoot(tw, "NativeAd");
  p.picture = &tw.MakeObject("Picture", p.root).AddComponent<engine::Image>();
  p.play = &tw.MakeObject("Play", p.root).AddComponent<engine::Button>();
  auto& h = p.root->AddComponent<promo::NativeAdsHandler>();
  h.PromoImage = p.picture;
  h.PlayBtn = p.play;
  h.SplashLoadCrossPromotion = loader;
  h.logOn = true;
  return p;
}

inline Panel MakeSelfPromo(testing_support::TestWorld& tw, bool loader = false) {
  Panel p;
  p.root = &PanelRoot(tw, "SelfPromo");
  p.picture = &tw.MakeObject("Picture", p.root).AddComponent<engine::Image>();
  p.play = &tw.MakeObject("Play", p.root).AddComponent<engine::Button>();
  p.ok = &tw.MakeObject("Ok", p.root).AddComponent<engine::Button>();
  auto& h = p.root->AddComponent<promo::SelfCrossPromotionHandler>();
  h.PromoImage = p.picture;
  h.PlayBtn = p.play;
  h.OkBtn = p.ok;
  h.SplashLoadCrossPromotion = loader;
  h.logOn = true;
  return p;
}

/// The list, its row template (an inactive image with an ItemView), then the handler.
inline Panel MakeMoreApps(testing_support::TestWorld& tw, bool loader = false,
                          const std::function<void(engine::GameObject&)>& beforeHandler = {}) {
  Panel p;
  p.root = &PanelRoot(tw, "MoreApps");
  p.list = &tw.MakeObject("Content", p.root);
  auto& row = tw.MakeObject("Row", p.root);
  auto& view = row.AddComponent<promo::ItemView>();
  view.icon = &row.AddComponent<engine::Image>();
  view.appName = &tw.MakeObject("Name", &row).AddComponent<engine::Text>();
  view.btn = &row.AddComponent<engine::Button>();
  row.SetActive(false);
  auto& list = p.root->AddComponent<promo::MoreAppsScrollController>();
  list._itemPrefab = &view;
  list._fitter = p.list;
  if (beforeHandler) beforeHandler(*p.root);
  auto& h = p.root->AddComponent<promo::MoreAppsHandler>();
  h.SplashLoadCrossPromotion = loader;
  h.logOn = true;
  return p;
}

/// The rotating panel; a loader unless `display`.
inline Panel MakeGifPanel(testing_support::TestWorld& tw, bool display = false, bool isCrossPromo = true) {
  Panel p;
  p.root = &PanelRoot(tw, display ? "GifDisplay" : "GifLoader");
  p.root->SetActive(false);  // settings first, as a scene file sets them before the object wakes
  auto& pic = tw.MakeObject("PromoImage", p.root);
  p.raw = &pic.AddComponent<engine::RawImage>();
  auto& cross = tw.MakeObject("CrossBTN", p.root);
  auto& more = tw.MakeObject("MoreGames", p.root);
  auto& logo = tw.MakeObject("GameLogo", p.root);
  p.play = &tw.MakeObject("Play", p.root).AddComponent<engine::Button>();
  auto& h = p.root->AddComponent<promo::GifCrossPromotionHandler_Brelm>();
  h.SplashLoadCrossPromotion = !display;
  h.IsCrossPromo = isCrossPromo;
  h.logOn = true;
  h.PromoImage = p.raw;
  h.CrossBTN = &cross;
  h.MoreGames = &more;
  h.GameLogo = &logo;
  h.PlayBtn = p.play;
  p.root->SetActive(true);
  return p;
}

struct HandlerCase {
  std::string name;
  const promo::PromoVariant* row;
  std::function<Panel(testing_support::TestWorld&)> make;
  /// On adoption the rotating panel drops the pictures within the new list (it fetches them
  /// all again); the others drop those beyond it.
  bool dropsWithinNewList = false;
};

inline std::vector<HandlerCase> AllHandlers() {
  return {
      {"Gif", &promo::kGifCrossPromotionRow, [](auto& tw) { return MakeGifPanel(tw); }, true},
      {"NativeAds", &promo::kNativeAdsRow, [](auto& tw) { return MakeNativeAds(tw); }},
      {"SelfPromo", &promo::kSelfCrossPromoRow, [](auto& tw) { return MakeSelfPromo(tw); }},
      {"MoreApps", &promo::kMoreAppsRow, [](auto& tw) { return MakeMoreApps(tw); }},
  };
}

}  // namespace promo_test
