/*
 * Registers the promotion components with the engine's global component registry, so that scene
 * files can name them. A promotion component added later needs its own Register line here.
 */
#include "promo/register_promo_components.h"

#include <mutex>

#include "platform/engine/component_registry.h"
#include "promo/gif_cross_promotion_handler_brelm.h"
#include "promo/item_loader.h"
#include "promo/item_view.h"
#include "promo/load_screen_with_native_ad_brelm.h"
#include "promo/more_apps_handler.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo/more_games_for_cross_promo_brelm.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"
#include "promo/show_cross_promotion_brelm.h"
#include "promo/uni_gif_image.h"

namespace promo {

void RegisterPromoComponents() {
  static std::once_flag once;
  // Repeated calls do nothing, and a second thread calling at the same time waits until the first
  // has finished. The callback captures nothing, so it depends on no local of this function.
  std::call_once(once, [] {
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      registry.Register<GifCrossPromotionHandler_Brelm>();
      registry.Register<NativeAdsHandler>();
      registry.Register<SelfCrossPromotionHandler>();
      registry.Register<MoreAppsHandler>();
      registry.Register<MoreAppsScrollController>();
      registry.Register<ItemView>();
      registry.Register<ItemLoader>();
      registry.Register<MoreGamesForCrossPromo_Brelm>();
      registry.Register<ShowCrossPromotion_Brelm>();
      registry.Register<LoadScreenWithNativeAd_Brelm>();
      registry.Register<UniGifImage>();
    });
  });
}

}  // namespace promo
