/*
 * Fills a scrolling list from two sources in turn. Start adds the built-in rows, then either walks
 * the cached descriptor through updateUI or, with no cache file, begins a download. An adopted
 * download comes back through AfterAdoption into the same updateUI loop. The scroll controller on
 * the same game object holds the rows.
 */
#include "promo/more_apps_handler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "promo/item_loader.h"
#include "promo/promo_settings.h"

namespace promo {

MoreAppsHandler::MoreAppsHandler() : PromoHandlerBase(kMoreAppsRow) {}

MoreAppsScrollController* MoreAppsHandler::list() const {
  return gameObject().GetComponent<MoreAppsScrollController>();
}

void MoreAppsHandler::Start() {
  configFileUrl = Settings(world()).DescriptorUrl(row());
  // Until this runs the file helper has an empty folder and ConfigFileExists answers false.
  BindDataFolder();
  loadStaticItems();
  if (utils().ConfigFileExists()) {
    loadConfig();
    StartCoroutine("updateUI", updateUI(false));
  } else {
    checkForUpdates();
  }
  Info("MoreAppsPage: data path: " + utils().GetSettingsFilePath().string());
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
  // The delayed call keeps a Ref and checks it again, since the loader may be gone by then.
  engine::Ref<ItemLoader> used(loader);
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
  bool cleared = false;
  const std::string own = RunningAppId();
  // The descriptor is tested on each turn because other code can replace it during the waits
  // below.
  for (size_t i = 0; _currentDesc && i < _currentDesc->Items.size(); ++i) {
    if (!utils().ImageExists(i) || forceReplace) {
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
    // Clearing waits for the first cached picture: if position 0 fails and 1 is ready, it happens
    // at 1. If every download fails, the built-in rows stay.
    if (!cleared) {
      rows->ClearList();
      cleared = true;
    }
    const AppItem& item = _currentDesc->Items[i];
    if (item.Id != own) {
      rows->AddItem({utils().GetSprite(i), item.AppTitle, getBtnAction(item.Id)});
      // Decoding an icon takes about a millisecond: one row a frame keeps the page smooth.
      co_await engine::NextFrame{};
    }
  }
  // A forced pass already follows a download. After a first download the pass is not forced, but
  // StartDescriptorDownload has set the flag by then.
  if (!SplashLoadCrossPromotion && !forceReplace && !_updatesChecked) checkForUpdates();
}

}  // namespace promo
