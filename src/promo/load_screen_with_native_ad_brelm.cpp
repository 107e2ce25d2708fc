/*
 * Switches its own game object off as soon as it starts.
 */
#include "promo/load_screen_with_native_ad_brelm.h"

#include "platform/engine/game_object.h"

namespace promo {

void LoadScreenWithNativeAd_Brelm::Start() { gameObject().SetActive(false); }

}  // namespace promo
