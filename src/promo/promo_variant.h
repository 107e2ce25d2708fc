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
    .handler = "GifCrossPromotionHandler_Brelm",
    .cacheFile = "Lumaroo_GifData.json",
    .imagePrefix = "StaticAds_",
    .imageSuffix = ".jpg",
    .leaveOutRunningApp = true,
    .logPrefix = "NativeAds: ",
    .parseErrorPrefix = "Gif Ads: ",
    .parseErrorWithMessage = false,
    .urlSetting = "gifDescriptorUrl",
    .waitBeforeRequest = true,
    .needsNetwork = false,
    .logsDescriptorBody = false,
    .requestErrorPrefix = "",
    .logsDescriptorDownloaded = false,
    .loaderAdoptsEveryDownload = false,
    .picturesNeedNetwork = true,
    .logsPictureBody = false,
};

inline constexpr PromoVariant kNativeAdsRow{
    .handler = "NativeAdsHandler",
    .cacheFile = "Lumaroo_NativeAds.json",
    .imagePrefix = "NativeAds_",
    .imageSuffix = ".png",
    .leaveOutRunningApp = true,
    .logPrefix = "NativeAds: ",
    .parseErrorPrefix = "NativeAds: ",
    .parseErrorWithMessage = false,
    .urlSetting = "nativeAdsDescriptorUrl",
    .waitBeforeRequest = false,
    .needsNetwork = true,
    .logsDescriptorBody = false,
    .requestErrorPrefix = "",
    .logsDescriptorDownloaded = true,
    .loaderAdoptsEveryDownload = false,
    .picturesNeedNetwork = true,
    .logsPictureBody = false,
};

inline constexpr PromoVariant kSelfCrossPromoRow{
    .handler = "SelfCrossPromotionHandler",
    .cacheFile = "Lumaroo_SelfCrossPromo.json",
    .imagePrefix = "SelfCrossPromo_",
    .imageSuffix = ".png",
    .leaveOutRunningApp = true,
    .logPrefix = "SelfCrossPromo: ",
    .parseErrorPrefix = "SelfCrossPromo: ",
    .parseErrorWithMessage = true,
    .urlSetting = "selfCrossPromoDescriptorUrl",
    .waitBeforeRequest = false,
    .needsNetwork = true,
    .logsDescriptorBody = true,
    .requestErrorPrefix = "",
    .logsDescriptorDownloaded = false,
    .loaderAdoptsEveryDownload = false,
    .picturesNeedNetwork = true,
    .logsPictureBody = true,
};

inline constexpr PromoVariant kMoreAppsRow{
    .handler = "MoreAppsHandler",
    .cacheFile = "Lumaroo_MoreApps.json",
    .imagePrefix = "MoreAppIcon_",
    .imageSuffix = ".png",
    .leaveOutRunningApp = false,
    .logPrefix = "MoreAppsPage: ",
    .parseErrorPrefix = "MoreAppsPage: ",
    .parseErrorWithMessage = true,
    .urlSetting = "moreAppsDescriptorUrl",
    .waitBeforeRequest = false,
    .needsNetwork = false,
    .logsDescriptorBody = false,
    .requestErrorPrefix = "MoreAppsPage: WWW error: ",
    .logsDescriptorDownloaded = true,
    .loaderAdoptsEveryDownload = true,
    .picturesNeedNetwork = false,
    .logsPictureBody = true,
};

}  // namespace promo
