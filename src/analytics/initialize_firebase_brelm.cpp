/*
 * Asks for one connectivity check when the device reports a network. The checker fills its
 * instance slot in its own Awake, so that must have run before Start looks for it here. The answer
 * comes back later through a callback that ends in AfterCheckInternet.
 */
#include "analytics/initialize_firebase_brelm.h"

#include "analytics/check_internet_connectivity_brelm.h"
#include "platform/device/device_locator.h"
#include "platform/engine/handles.h"
#include "platform/log/log.h"

namespace analytics {

InitializeFirebase_Brelm::~InitializeFirebase_Brelm() { instance_.ClearIf(this); }

void InitializeFirebase_Brelm::Awake() { instance_.Set(this); }

void InitializeFirebase_Brelm::Start() {
  device::DeviceServices* services = device::CurrentDeviceServices();
  // A missing reachability service counts as offline.
  if (services == nullptr || !services->reachability ||
      services->reachability->Current() == net::NetworkReachability::NotReachable) {
    return;
  }
  CheckInternetConnectivity_Brelm* check = CheckInternetConnectivity_Brelm::instance();
  if (check == nullptr) {
    game_log::Error(
        "InitializeFirebase_Brelm: the scene holds no CheckInternetConnectivity_Brelm; no check "
        "run");
    return;
  }
  // The check may outlive this component (its object is kept across loads).
  check->CheckInternetConnection(
      [self = engine::Ref<InitializeFirebase_Brelm>(this)](bool resp, int ping) {
        // The Ref is resolved only when the answer arrives; if the component is gone by then, the
        // answer is dropped.
        if (InitializeFirebase_Brelm* live = self.Get()) live->AfterCheckInternet(resp, ping);
      });
}

void InitializeFirebase_Brelm::AfterCheckInternet(bool /*resp*/, int /*ping*/) {}

}  // namespace analytics
