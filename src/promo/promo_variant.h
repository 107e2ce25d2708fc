#pragma once
// What sets the four promotion handlers apart: one row each. Everything else of the download,
// cache and version machinery is shared and reads its row.
#include <string_view>

namespace promo {

struct PromoVariant {
  /// The handler's class name, for log lines that are ours rather than the game's.
  std::string_view handler;
  /// The cached descriptor in the persistent data folder.
  std::string_view cacheFile;
  /// Picture file of position i: prefix, decimal i, suffix.
  std::string_view imagePrefix;
  std::string_view imageSuffix;
  /// Whether the running app's own entry is left out of the list.
  bool leaveOutRunningApp;
  /// Prefix of the handler's log lines, and of its descriptor parse error.
  std::string_view logPrefix;
  std::string_view parseErrorPrefix;
  /// Whether the parse error line carries the reader's message after the text.
  bool parseErrorWithMessage;
  /// Key of the handler's descriptor address in the promotion settings.
  std::string_view urlSetting;

  // How the descriptor download goes.
  /// Waits a tenth of a second of real time before the request.
  bool waitBeforeRequest;
  /// Starts no request at all while the device has no network.
  bool needsNetwork;
  /// Logs the whole downloaded descriptor.
  bool logsDescriptorBody;
  /// A failed request is an error line with this text before the reason; empty: an
  /// informational line with the reason alone.
  std::string_view requestErrorPrefix;
  /// The "Descriptor downloaded" line when logOn.
  bool logsDescriptorDownloaded;
  /// A loader instance adopts every download, whatever its Version.
  bool loaderAdoptsEveryDownload;
  /// Picture downloads are skipped while the device has no network.
  bool picturesNeedNetwork;
  /// The downloaded picture's bytes are logged (as text).
  bool logsPictureBody;
};

inline constexpr PromoVariant kGifCrossPromotionRow{
    "GifCrossPromotionHandler_Brelm", "Lumaroo_GifData.json", "StaticAds_", ".jpg", true,
    "NativeAds: ", "Gif Ads: ", false, "gifDescriptorUrl",
    true, false, false, "", false, false, true, false};
inline constexpr PromoVariant kNativeAdsRow{
    "NativeAdsHandler", "Lumaroo_NativeAds.json", "NativeAds_", ".png", true,
    "NativeAds: ", "NativeAds: ", false, "nativeAdsDescriptorUrl",
    false, true, false, "", true, false, true, false};
inline constexpr PromoVariant kSelfCrossPromoRow{
    "SelfCrossPromotionHandler", "Lumaroo_SelfCrossPromo.json", "SelfCrossPromo_", ".png", true,
    "SelfCrossPromo: ", "SelfCrossPromo: ", true, "selfCrossPromoDescriptorUrl",
    false, true, true, "", false, false, true, true};
inline constexpr PromoVariant kMoreAppsRow{
    "MoreAppsHandler", "Lumaroo_MoreApps.json", "MoreAppIcon_", ".png", false,
    "MoreAppsPage: ", "MoreAppsPage: ", true, "moreAppsDescriptorUrl",
    false, false, false, "MoreAppsPage: WWW error: ", true, true, false, true};

}  // namespace promo
