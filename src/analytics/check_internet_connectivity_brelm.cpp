/*
 * Pings an address in a coroutine and tells a callback whether the answer came fast enough.
 * CheckInternetConnection takes the address from the remote flags and sets busy; PingTask waits,
 * judges the result, resets the state and calls back.
 */
#include "analytics/check_internet_connectivity_brelm.h"

#include <memory>

#include "platform/device/device_locator.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/net/ping.h"

namespace analytics {

CheckInternetConnectivity_Brelm::~CheckInternetConnectivity_Brelm() { _instance.ClearIf(this); }

void CheckInternetConnectivity_Brelm::Awake() {
  if (_instance.Get() == nullptr) _instance.Set(this);
}

void CheckInternetConnectivity_Brelm::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, timeOut);
}

std::string CheckInternetConnectivity_Brelm::PingTarget() {
  device::DeviceServices* services = device::CurrentDeviceServices();
  return services != nullptr ? services->remoteFlags.GetString(kPingTargetFlag) : std::string();
}

void CheckInternetConnectivity_Brelm::CheckInternetConnection(Callback action) {
  if (busy) return;
  busy = true;
  StartCoroutine(PingTask(PingTarget(), std::move(action)));
}

void CheckInternetConnectivity_Brelm::CheckPing(std::string ip, Callback action) {
  StartCoroutine(PingTask(std::move(ip), std::move(action)));
}

engine::Task CheckInternetConnectivity_Brelm::PingTask(std::string ip, Callback action) {
  device::DeviceServices* services = device::CurrentDeviceServices();
  std::unique_ptr<net::Ping> ping;
  if (services != nullptr && services->ping) {
    ping = services->ping->Start(ip);
  } else {
    game_log::Warn("CheckInternetConnectivity_Brelm: no ping service; the check fails");
  }
  while (ping && !ping->isDone()) {
    if (tempTime >= timeOut) break;
    // With frames of 0.02 s and a timeOut of 1, the loop gives up after about 50 waits, some 2.5 s
    // of real time.
    tempTime += world().time().deltaTime();
    co_await engine::WaitForSecondsRealtime{0.05f};
  }
  busy = false;
  // A missing service and a ping not done in time also give -1. A round trip of 119 passes, 120
  // does not.
  const int roundTrip = ping && ping->isDone() ? ping->time() : -1;
  // A failed ping answers -1: that is no connection, not a fast one.
  const bool good = tempTime < timeOut && roundTrip >= 0 && roundTrip <= kGoodPingMs;
  // Reset only after the verdict has used it, and before the callback, so action can start a new
  // check from zero.
  tempTime = 0.0f;
  if (action) action(good, roundTrip);
}

}  // namespace analytics
