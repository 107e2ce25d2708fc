// Any text as a downloaded promotion descriptor, read as each handler reads it: nothing (logged)
// or a descriptor within the limits whose every kept entry has a package id and a web address.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/device/url_opener.h"
#include "platform/log/log.h"
#include "promo/cross_promo_descriptor.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game_log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const promo::PromoVariant* row : {&promo::kGifCrossPromotionRow, &promo::kNativeAdsRow,
                                         &promo::kSelfCrossPromoRow, &promo::kMoreAppsRow}) {
    const auto desc = promo::ParseDescriptor(text, *row, "com.brelmgames.braidsalon");
    if (!desc) continue;
    if (desc->Version < 0 || desc->AppsCount < 0 || static_cast<size_t>(desc->AppsCount) > promo::kMaxListedApps ||
        desc->Items.size() > static_cast<size_t>(desc->AppsCount))
      std::abort();
    for (const promo::AppItem& item : desc->Items)
      if (!device::IsValidPackageId(item.Id) || !device::IsSafeWebUrl(item.IconUrl)) std::abort();
  }
  return 0;
}
