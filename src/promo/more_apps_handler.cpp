/*
 * Fills the more-apps page in two stages: rows from the scene's ItemLoader first, then rows from
 * the descriptor, which replace them once a picture is available. updateUI walks the descriptor by
 * position, downloads missing pictures one after another and adds a row for each app but the
 * running one. An instance with SplashLoadCrossPromotion set only fills the picture cache.
 */
#include "promo/more_apps_handler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "promo/item_loader.h"

namespace promo {

MoreAppsHandler::MoreAppsHandler() : PromoHandlerBase(kMoreAppsRow) {}

MoreAppsScrollController* MoreAppsHandler::list() const {
  return gameObject().GetComponent<MoreAppsScrollController>();
}

bool MoreAppsHandler::BeforeStart() {
  loadStaticItems();
  return true;
}

void MoreAppsHandler::checkForUpdates() { StartDescriptorDownload(); }

void MoreAppsHandler::loadStaticItems() {
  ItemLoader* loader = gameObject().GetComponent<ItemLoader>();
  if (loader == nullptr) return;
  MoreAppsScrollController* rows = list();
  const std::string own = RunningAppId();
  for (const ItemElement& e : loader->AndroidApps) {
    if (e.AppId == own) continue;
    if (rows != nullptr) rows->AddItem({e.AppIcon, e.AppName, getBtnAction(e.AppId)});
  }
  engine::Ref<ItemLoader> used(loader);
  // Destroyed a moment later through a checked reference, since the loader may already be gone by
  // then.
  Invoke(
      [used] {
        if (ItemLoader* l = used.Get()) l->world().Destroy(*l);
      },
      0.1f);
}

engine::Task MoreAppsHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    game_log::Error("MoreAppsPage: desciptor is NULL");
    co_return;
  }
  // The built-in rows are cleared only when the first picture is at hand, so if every download
  // fails they stay.
  bool cleared = false;
  const std::string own = RunningAppId();
  for (size_t i = 0; _currentDesc && i < _currentDesc->Items.size(); ++i) {
    if (!utils().ImageExists(i) || forceReplace) {
      if (!MayFetchPicture(_currentDesc->Items[i].IconUrl)) continue;  // waits for its next try
      CoroutineWithData cd(*this, downloadImage(i));
      co_await cd.coroutine;
      if (!cd.ResultIs(true)) {
        game_log::Error("MoreAppsPage: Failded to load image");
        continue;
      }
    }
    if (SplashLoadCrossPromotion || !_currentDesc) continue;
    MoreAppsScrollController* rows = list();
    if (rows == nullptr) continue;
    if (!cleared) {
      rows->ClearList();
      cleared = true;
    }
    const AppItem item = _currentDesc->Items[i];
    if (item.Id != own) {
      // The icon decodes off the frame loop (the row waits for it a frame or so).
      const std::filesystem::path icon = utils().GetImagePath(i);
      co_await LoadPicture(icon);
      // The list is looked up again because it may have gone during the wait.
      if (MoreAppsScrollController* now = list()) now->AddItem({KeptPicture(icon), item.AppTitle, getBtnAction(item.Id)});
    }
  }
  // A forced pass never checks for updates, so a refresh cannot set off another one.
  if (!SplashLoadCrossPromotion && !forceReplace && !_updatesChecked) checkForUpdates();
}

}  // namespace promo
