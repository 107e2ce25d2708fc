/*
 * Moves the event into a queued closure guarded by the life token, so the raw adapter pointer is
 * used only while the adapter lives.
 */
#include "ads/ad_sdk_listener.h"

#include <utility>

#include "ads/ad_network_base.h"
#include "ads/main_thread_action.h"

namespace ads {

void AdSdkListener::Report(AdSdkEvent event) const {
  if (adapter_ == nullptr) return;
  AdNetworkBase* adapter = adapter_;
  PostIfAlive(queue_, alive_, [adapter, event = std::move(event)] { adapter->OnSdkEvent(event); });
}

}  // namespace ads
