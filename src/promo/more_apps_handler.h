#pragma once
// The more-apps page: a scrolling list of the maker's other apps, each row opening its store
// page. It starts from the built-in list (ItemLoader) and switches to the descriptor's apps once
// one of their icons is in the cache.
#include "platform/engine/world_static.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo/promo_handler_base.h"

namespace promo {

class MoreAppsHandler final : public PromoHandlerBase {
  GAME_COMPONENT(MoreAppsHandler)
 public:
  MoreAppsHandler();

  static inline engine::WorldStatic<bool> _updatesChecked{false};

  void checkForUpdates();
  /// Adds a row for every built-in app but this one, then removes the ItemLoader 0.1 s later.
  void loadStaticItems();
  /// Timed task: the icon of every position in order (downloaded when missing or forced), a row
  /// for each that is ready (the list is cleared before the first of them).
  engine::Task updateUI(bool forceReplace);
  engine::Task updateMoreAppsPage(std::string responseJson) { return UpdateFromDownload(std::move(responseJson)); }
  engine::Task downloadImage(size_t index) { return DownloadPicture(index); }

 protected:
  bool& UpdatesChecked() override { return _updatesChecked.Get(); }
  /// The built-in rows come first, whatever the cache holds.
  bool BeforeStart() override;
  engine::Task ShowDescriptor(bool forceReplace) override { return updateUI(forceReplace); }
  engine::Task AfterAdoption(bool forceReplace) override { return updateUI(forceReplace); }

 private:
  [[nodiscard]] MoreAppsScrollController* list() const;
};

}  // namespace promo
