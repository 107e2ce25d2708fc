#pragma once
// How an ad SDK's reports reach its adapter: each report becomes one action on the main-thread
// queue of the adapter's world, run only if the adapter still lives then.
#include <memory>
#include <string>

#include "analytics/analytics_enums.h"
#include "analytics/thread_dispatcher.h"

namespace ads {

/// What an SDK reports about its ads.
struct AdSdkEvent {
  enum class Kind { Initialized, Loaded, FailedToLoad, Shown, Impression, Closed, Rewarded };
  Kind kind = Kind::Loaded;
  analytics::AdFormat format = analytics::AdFormat::Banner;
  bool success = true;  // Initialized only
  std::string error;    // FailedToLoad only
};

class AdNetworkBase;

/// Cheap to copy; safe from any thread, also after the adapter is gone (reports are dropped).
class AdSdkListener {
 public:
  AdSdkListener() = default;  // a listener that drops everything

  void Report(AdSdkEvent event) const;
  void Initialized(bool success) const { Report({AdSdkEvent::Kind::Initialized, {}, success, {}}); }
  void Loaded(analytics::AdFormat f) const { Report({AdSdkEvent::Kind::Loaded, f, true, {}}); }
  void FailedToLoad(analytics::AdFormat f, std::string error) const {
    Report({AdSdkEvent::Kind::FailedToLoad, f, false, std::move(error)});
  }
  void Shown(analytics::AdFormat f) const { Report({AdSdkEvent::Kind::Shown, f, true, {}}); }
  void Impression(analytics::AdFormat f) const { Report({AdSdkEvent::Kind::Impression, f, true, {}}); }
  void Closed(analytics::AdFormat f) const { Report({AdSdkEvent::Kind::Closed, f, true, {}}); }
  void Rewarded() const { Report({AdSdkEvent::Kind::Rewarded, analytics::AdFormat::Rewarded, true, {}}); }

 private:
  friend class AdNetworkBase;
  AdSdkListener(analytics::ThreadDispatcher::QueueHandle queue, std::weak_ptr<const void> alive,
                AdNetworkBase* adapter)
      : queue_(std::move(queue)), alive_(std::move(alive)), adapter_(adapter) {}
  analytics::ThreadDispatcher::QueueHandle queue_;
  std::weak_ptr<const void> alive_;
  AdNetworkBase* adapter_ = nullptr;
};

}  // namespace ads
