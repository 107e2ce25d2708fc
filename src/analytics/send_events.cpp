/*
 * Forms the gameplay reports as one-key map events and passes them to EmitEvent. The plain reports
 * go through FormSingle, which refuses an unset key. The two ad reports go through ConsumePlace,
 * which uses up a stored place, so gameplay has to assign it again before the next report.
 */
#include "analytics/send_events.h"

#include <exception>

#include "analytics/event_sink.h"
#include "platform/device/device_locator.h"
#include "platform/log/log.h"

namespace analytics {
namespace {

/// A one-key event; an unset key forms nothing. Gameplay never passes one, so it is a
/// programmer's slip: logged, and the game goes on.
void FormSingle(const char* operation, NullableText key, NullableText value) {
  std::optional<AnalyticsEvent> event = AnalyticsEvent::Single(key, value);
  if (!event) {
    game_log::Errorf("SendEvents.{}: the event key is unset; no event formed", operation);
    return;
  }
  EmitEvent(std::move(*event));
}

void ConsumePlace(std::optional<std::string>& place, const char* key, const char* missingLine) {
  try {
    // An unset place passes and forms an event with an unset value; "Stage3" forms { key: "Stage3"
    // }. Only empty text goes on to the error line and the buzz.
    if (!place || !place->empty()) {
      NullableText value;
      if (place) value = *place;
      std::optional<AnalyticsEvent> event = AnalyticsEvent::Single(key, value);
      // Comes after Single has read the place and before the emit, so a failing emit cannot leave
      // it to be reported twice. It becomes empty, not unset, which sends a repeated report to the
      // missing-place branch.
      place = std::string();
      if (event) EmitEvent(std::move(*event));
      return;
    }
    game_log::Error(missingLine);
    device::DeviceServices* services = device::CurrentDeviceServices();
    if (services != nullptr && services->vibrator) {
      services->vibrator->Vibrate(SendEvents::kMissingPlaceVibrateMs);
    } else {
      game_log::Warn("SendEvents: no vibrator to buzz for the missing place");
    }
  } catch (const std::exception& e) {
    // A report must never break the caller's flow.
    game_log::Errorf("SendEvents: reporting a place failed: {}", e.what());
  }
}

}  // namespace

void SendEvents::FireBaseEvent(NullableText /*name*/) {}

void SendEvents::ANREvent(NullableText ANRPlace) { FormSingle("ANREvent", ANRPlace, ""); }

void SendEvents::TaskBaseANREvent(NullableText ANRPlace, NullableText Task) {
  // The second parameter is the key here, so an unset Task stops the event.
  FormSingle("TaskBaseANREvent", Task, ANRPlace);
}

void SendEvents::CrossPromotion(NullableText CrossPromotionAction) {
  FormSingle("CrossPromotion", CrossPromotionAction, "");
}

void SendEvents::AdNetworks(NullableText AdNetworkName) {
  FormSingle("AdNetworks", AdNetworkName, "");
}

void SendEvents::RamEvent(NullableText Ram) { FormSingle("RamEvent", Ram, ""); }

void SendEvents::InternetEvent(NullableText Status) { FormSingle("InternetEvent", Status, ""); }

void SendEvents::SendScanario(NullableText Scanario) { FormSingle("SendScanario", Scanario, ""); }

void SendEvents::ReportIntersitial() {
  // ConsumePlace gets a reference to the world's own value, so clearing it there lasts.
  ConsumePlace(IntersitialPlace.Get(), "Intersitial Events", "IntersitialPlace is Null");
}

void SendEvents::ReportRewardedAD() {
  ConsumePlace(RewardPlace.Get(), "RewardVideo Events", "RewardPlace is Null");
}

int SendEvents::GetSDKInt() {
  device::DeviceServices* services = device::CurrentDeviceServices();
  if (services == nullptr || !services->deviceInfo) {
    game_log::Warn("SendEvents.GetSDKInt: no device information; answering 0");
    // Real API levels start at 1, so 0 fails a minimum-level test.
    return 0;
  }
  return services->deviceInfo->ApiLevel();
}

}  // namespace analytics
