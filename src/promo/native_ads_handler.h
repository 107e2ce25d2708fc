#pragma once
// A panel styled like a native ad: one of the maker's other apps as a picture with a button to
// its store page; a display picks another app every 10 s, the loader only fills the cache.
// Switched on by the remote flag "showAds".
#include <string>

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/world_static.h"
#include "promo/promo_handler_base.h"

namespace promo {

class NativeAdsHandler final : public PromoHandlerBase {
  GAME_COMPONENT(NativeAdsHandler)
 public:
  NativeAdsHandler();

  engine::Ref<engine::Image> PromoImage;
  engine::Ref<engine::Button> PlayBtn;

  int randomNumberofApps = 0;
  /// Package id of the app on show.
  std::string id;
  static inline engine::WorldStatic<bool> _updatesChecked{false};

  static constexpr float kSecondsPerApp = 10.0f;

  void checkForUpdates();
  /// Timed task: the picture pass, then (displays) pick and show every 10 s. A forced pass
  /// downloads every picture again, once.
  engine::Task updateUI(bool forceReplace);
  engine::Task updateNativeAds(std::string responseJson) { return UpdateFromDownload(std::move(responseJson)); }
  engine::Task downloadImage(size_t index) { return DownloadPicture(index); }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  bool& UpdatesChecked() override { return _updatesChecked.Get(); }
  bool BeforeStart() override;
  engine::Task ShowDescriptor(bool forceReplace) override { return updateUI(forceReplace); }
  engine::Task AfterAdoption(bool forceReplace) override;

 private:
  /// A random app: its store link on the button, its picture (kept once decoded) on show.
  engine::Task Pick();
};

}  // namespace promo
