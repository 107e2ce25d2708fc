#pragma once
// The file utilities under the names each handler's code knows them by: one class, bound to
// the handler's row and the persistent data folder.
#include <filesystem>

#include "promo/promo_file_utils.h"

namespace promo {

template <const PromoVariant& Row>
class PromoUtilsFor : public PromoFileUtils {
 public:
  static constexpr std::string_view MORE_APPS_FILENAME = Row.cacheFile;
  PromoUtilsFor() : PromoFileUtils(Row, PersistentDataPath()) {}
  /// The animated handler's utilities take the base folder themselves.
  explicit PromoUtilsFor(std::filesystem::path baseFolder) : PromoFileUtils(Row, std::move(baseFolder)) {}
};

using GifCrossPromotionUtils_Brelm = PromoUtilsFor<kGifCrossPromotionRow>;
namespace Lumaroo::SelfCrossPromo {
using NativeAdsUtils = PromoUtilsFor<kNativeAdsRow>;
using SelfCrossPromoUtils = PromoUtilsFor<kSelfCrossPromoRow>;
}  // namespace Lumaroo::SelfCrossPromo
namespace Lumaroo::MoreAppsPage {
using Utils = PromoUtilsFor<kMoreAppsRow>;
}  // namespace Lumaroo::MoreAppsPage

}  // namespace promo
