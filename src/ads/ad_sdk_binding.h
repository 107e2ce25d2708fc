#pragma once
// The seam between an ad-network adapter and the network's SDK. The adapters keep the
// bookkeeping (which ad unit is next, which banner is wanted); a binding does the SDK calls and
// reports back through its listener, from any thread. The default binding does nothing, so no
// network ever starts or loads an ad until a real SDK binding is put in its place.
#include "ads/ad_impression_data.h"
#include "ads/ad_sdk_listener.h"

namespace ads {

/// Calls come from the main thread; answers go to the listener given to Initialize, from
/// whatever thread the SDK likes.
class AdSdkBinding {
 public:
  virtual ~AdSdkBinding() = default;
  AdSdkBinding(const AdSdkBinding&) = delete;
  AdSdkBinding& operator=(const AdSdkBinding&) = delete;

  /// Starts the SDK; answer with listener.Initialized(ok). Keep the listener for later reports.
  virtual void Initialize(AdSdkListener listener) = 0;
  /// Loads the ad unit of `request`; answer Loaded or FailedToLoad for its format.
  virtual void Load(const AdImpressionData& request) = 0;
  /// Shows the loaded ad of `format` (full-screen formats); answer Shown, Impression, Closed
  /// (and Rewarded when a rewarded ad earned its reward).
  virtual void Show(analytics::AdFormat format) = 0;
  /// Shows or hides the banner or MREC view.
  virtual void SetViewVisible(analytics::AdFormat format, bool visible) = 0;

 protected:
  AdSdkBinding() = default;
};

/// No SDK: nothing starts, nothing loads, nothing shows.
class NullAdSdkBinding final : public AdSdkBinding {
 public:
  NullAdSdkBinding() = default;
  void Initialize(AdSdkListener /*listener*/) override {}
  void Load(const AdImpressionData& /*request*/) override {}
  void Show(analytics::AdFormat /*format*/) override {}
  void SetViewVisible(analytics::AdFormat /*format*/, bool /*visible*/) override {}
};

}  // namespace ads
