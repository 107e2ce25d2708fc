#pragma once
// The self-promotion window: when it starts it picks one of the maker's other apps and wires
// its play and OK buttons to that app's store page. Switched on by the remote flag "showAds".
#include <string>

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/world_static.h"
#include "promo/promo_handler_base.h"

namespace promo {

class SelfCrossPromotionHandler final : public PromoHandlerBase {
  GAME_COMPONENT(SelfCrossPromotionHandler)
 public:
  SelfCrossPromotionHandler();

  engine::Ref<engine::Image> PromoImage;
  engine::Ref<engine::Button> PlayBtn;
  engine::Ref<engine::Button> OkBtn;

  int randomNumberofApps = 0;
  std::string id;
  static inline engine::WorldStatic<bool> _updatesChecked{false};

  void checkForUpdates();
  /// Timed task, once: the picture pass, then (not the loader) pick and wire the buttons.
  engine::Task updateUI(bool forceReplace);
  engine::Task updateMoreAppsPage(std::string responseJson) { return UpdateFromDownload(std::move(responseJson)); }
  engine::Task downloadImage(size_t index) { return DownloadPicture(index); }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  bool& UpdatesChecked() override { return _updatesChecked.Get(); }
  bool BeforeStart() override;
  engine::Task ShowDescriptor(bool forceReplace) override { return updateUI(forceReplace); }
  engine::Task AfterAdoption(bool forceReplace) override { return updateUI(forceReplace); }
};

}  // namespace promo
