#pragma once
// A loading-screen slot kept for a native ad this build does not show: it hides itself.
#include "platform/engine/component.h"

namespace promo {

class LoadScreenWithNativeAd_Brelm final : public engine::Behaviour {
  GAME_COMPONENT(LoadScreenWithNativeAd_Brelm)
 public:
  void Start() override;
};

}  // namespace promo
