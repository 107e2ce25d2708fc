/*
 * Maps an ad type number to the handler slot that holds its callback.
 */
#include "publisher/zelt_sdk_interface.h"

namespace publisher {

// Returns the address of the member itself, valid as long as this interface; the slot it points to
// may be empty.
ZeltSDKInterface::AdResult* ZeltSDKInterface::ResultHandlerFor(int adType) {
  switch (adType) {
    case AdParams::AD_TYPE_SPLASH:
      return &OnSplashResult;
    case AdParams::AD_TYPE_BANNER:
      return &OnBannerResult;
    case AdParams::AD_TYPE_INTERSTITIAL:
      return &OnIntersResult;
    case AdParams::AD_TYPE_VIDEO:
      return &OnVideoResult;
    case AdParams::AD_TYPE_NATIVEBIG:
      return &OnNativeResult;
    case AdParams::AD_TYPE_FLOAT_ICON:
      return &OnFloatIconResult;
    case AdParams::AD_TYPE_NATIVE_LUCENCY:
      return &OnNativeLucencyResult;
    default:
      return nullptr;
  }
}

}  // namespace publisher
