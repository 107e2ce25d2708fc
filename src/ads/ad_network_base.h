#pragma once
// The common base of the ad-network adapters: the initialised flag, the SDK binding and the
// road by which the SDK's reports reach the main thread.
#include <memory>

#include "ads/ad_sdk_binding.h"
#include "ads/main_thread_action.h"
#include "platform/engine/component.h"

namespace ads {

class AdNetworkBase : public engine::Behaviour {
 public:
  ~AdNetworkBase() override;

  /// Starts the network's SDK (through the binding); isInitialized turns true on its answer.
  virtual void Initialize() = 0;
  /// Whether an interstitial is loaded; with `doRequest` a load starts when none is.
  [[nodiscard]] virtual bool HasInterstitial(bool doRequest) = 0;
  /// Whether a rewarded ad is loaded; with `doRequest` a load starts when none is.
  [[nodiscard]] virtual bool HasRewarded(bool doRequest) = 0;

  [[nodiscard]] bool IsInitialized() const { return isInitialized; }

  /// Puts a real SDK binding (or a test's fake) in place of the one that does nothing.
  void SetBinding(std::unique_ptr<AdSdkBinding> binding);
  [[nodiscard]] AdSdkBinding& binding() const { return *binding_; }

 protected:
  /// Every ad request goes through here: in families mode it is marked child-directed and for
  /// general audiences before the SDK sees it.
  void Load(AdImpressionData request);
  AdNetworkBase();
  /// The listener to give the binding; its reports arrive in OnSdkEvent, through the
  /// main-thread queue of this adapter's world. Main thread.
  [[nodiscard]] AdSdkListener Listener() {
    return AdSdkListener(analytics::ThreadDispatcher::HandleOf(world()), life_.Watch(), this);
  }
  /// A report of the SDK, on the main thread, while this adapter lives.
  virtual void OnSdkEvent(const AdSdkEvent& event) = 0;

  bool isInitialized = false;

 private:
  friend class AdSdkListener;
  std::unique_ptr<AdSdkBinding> binding_;
  LifeToken life_;
};

}  // namespace ads
