/*
 * Holds one descriptor address per promotion handler, looked up by the handler's row. The
 * constructor fills the slots from the settings file and UseServer can later overwrite all four;
 * both put non-empty addresses through the same web-address check. A rejected value leaves its
 * slot as it was, so one bad entry does not cost the others.
 */
#include "promo/promo_settings.h"

#include "platform/device/untrusted_json.h"
#include "platform/device/url_opener.h"
#include "platform/engine/resources.h"
#include "platform/log/log.h"

namespace promo {

PromoSettings::PromoSettings(engine::World& world) {
  const auto file = world.resources().dataDir() / "config" / kSettingsFile;
  const device::JsonObjectFile read = device::ReadUntrustedJsonObjectFile(file, device::JsonLimits{64 * 1024, 4});
  if (!read.object) {
    if (read.status == device::JsonObjectFile::Status::Missing)
      game_log::Infof("{}: no promotion settings; the promotion panels download nothing", file.string());
    else
      game_log::Errorf("{}: {}; the promotion panels download nothing", file.string(), read.error);
    return;
  }
  for (const PromoVariant* row : {&kGifCrossPromotionRow, &kNativeAdsRow, &kSelfCrossPromoRow, &kMoreAppsRow}) {
    const auto it = read.object->find(std::string(row->urlSetting));
    if (it == read.object->end()) continue;
    if (!it->is_string()) {
      game_log::Errorf("{}: \"{}\" must be text; left empty", file.string(), row->urlSetting);
      continue;
    }
    const std::string url = it->get<std::string>();
    // Empty text is a valid setting meaning no address, so it skips the check and is not logged.
    if (!url.empty() && !device::IsSafeWebUrl(url)) {
      game_log::Errorf("{}: \"{}\" is not an http(s) address; left empty", file.string(), row->urlSetting);
      continue;
    }
    *Slot(*row) = url;
  }
}

std::string* PromoSettings::Slot(const PromoVariant& row) {
  // Rows are told apart by address, not content: pass the shared row constants themselves, since a
  // copy of a row would fall through to moreApps_.
  if (&row == &kGifCrossPromotionRow) return &gif_;
  if (&row == &kNativeAdsRow) return &native_;
  if (&row == &kSelfCrossPromoRow) return &self_;
  return &moreApps_;
}

std::string PromoSettings::DescriptorUrl(const PromoVariant& row) const {
  return *const_cast<PromoSettings*>(this)->Slot(row);
}

void PromoSettings::SetDescriptorUrl(const PromoVariant& row, std::string url) { *Slot(row) = std::move(url); }

bool PromoSettings::UseServer(std::string_view base) {
  // Trailing slashes go first so that the join below adds exactly one: a base ending in "//" still
  // gives a single slash before "promo".
  std::string root(base);
  while (!root.empty() && root.back() == '/') root.pop_back();
  // Checked before a slot is written, so a refused base keeps the earlier addresses.
  if (!device::IsSafeWebUrl(root)) {
    game_log::Errorf("promotion server '{}' is not an http(s) address; not used", root);
    return false;
  }
  for (const PromoVariant* row : {&kGifCrossPromotionRow, &kNativeAdsRow, &kSelfCrossPromoRow, &kMoreAppsRow})
    *Slot(*row) = root + "/promo/" + std::string(row->cacheFile);
  game_log::Infof("promotion descriptors come from {}/promo/", root);
  return true;
}

PromoSettings& Settings(engine::World& world) { return world.Extension<PromoSettings>(); }

}  // namespace promo
