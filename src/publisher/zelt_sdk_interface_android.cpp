#include "publisher/zelt_sdk_interface_android.h"

#include <nlohmann/json.hpp>

#include "platform/device/device_locator.h"
#include "platform/device/activity_bridge.h"
#include "platform/device/untrusted_json.h"
#include "platform/log/log.h"

namespace publisher {

device::ActivityBridge* ZeltSDKInterfaceAndroid::Activity() {
  // Looked up per call: the app may put the native side in place after the channel was chosen.
  device::DeviceServices* services = device::CurrentDeviceServices();
  // Null without device services or without an activity; callers check before use.
  return services != nullptr ? services->activity.get() : nullptr;
}

std::string ZeltSDKInterfaceAndroid::AudienceField() {
  return nlohmann::json{{kChildDirectedKey, true}, {kContentRatingKey, "G"}}.dump();
}

void ZeltSDKInterfaceAndroid::Send(int type, const std::string& payload) {
  device::ActivityBridge* activity = Activity();
  // Families mode: every message carries the audience as a third argument, so the native side
  // flags each ad request it makes child-directed. The default mode keeps the two-argument
  // protocol.
  bool sent = false;
  if (activity != nullptr) {
    sent = device::FamiliesModeOn() ? activity->Call(kCommandMethod, type, payload, AudienceField())
                                    : activity->Call(kCommandMethod, type, payload);
  }
  if (!sent) {
    game_log::Errorf("ZeltSDKInterfaceAndroid: {}({}) failed", kCommandMethod, type);
  }
}

// No bridge and a bridge without an answer are treated alike. False makes the manager take its "no
// ad available" path instead of waiting for an ad.
bool ZeltSDKInterfaceAndroid::Query(std::string_view method) {
  device::ActivityBridge* activity = Activity();
  const std::optional<bool> answer =
      activity != nullptr ? activity->CallBool(method) : std::nullopt;
  if (!answer) {
    game_log::Errorf("ZeltSDKInterfaceAndroid: {} got no answer; taken as false", method);
    return false;
  }
  return *answer;
}

int ZeltSDKInterfaceAndroid::requestChannelValue() {
  device::ActivityBridge* activity = Activity();
  const std::optional<int> answer =
      activity != nullptr ? activity->CallInt("requestChannelValue") : std::nullopt;
  if (!answer)
    game_log::Error("ZeltSDKInterfaceAndroid: requestChannelValue got no answer; taken as 0");
  // A real answer of 0 looks the same to the caller as no answer; only the log tells them apart.
  return answer.value_or(0);
}

std::int64_t ZeltSDKInterfaceAndroid::getNewTime() {
  device::ActivityBridge* activity = Activity();
  const std::optional<std::int64_t> answer =
      activity != nullptr ? activity->CallLong("getNewTime") : std::nullopt;
  if (!answer) game_log::Error("ZeltSDKInterfaceAndroid: getNewTime got no answer; taken as 0");
  return answer.value_or(0);
}

void ZeltSDKInterfaceAndroid::ShowFloatIcon(float posx, float posy) {
  // Each inner pair becomes an object member, as in {"PosX":1.5,"PosY":2.0}.
  Send(kShowFloatIcon, nlohmann::json{{"PosX", posx}, {"PosY", posy}}.dump());
}

void ZeltSDKInterfaceAndroid::ShowNativeLucency(float posx, float posy) {
  Send(kShowNativeLucency, nlohmann::json{{"PosX", posx}, {"PosY", posy}}.dump());
}

void ZeltSDKInterfaceAndroid::UmCustomEvent(const std::string& eventId,
                                            const std::optional<std::string>& eventData) {
  // Event "start" with data {"level":3} is sent as {"data":{"level":3},"eventId":"start"}. Data
  // that does not parse, such as level 3, becomes the string "level 3", and with no data or empty
  // data the key is left out.
  nlohmann::json payload = {{"eventId", eventId}};
  if (eventData && !eventData->empty()) {
    std::string error;
    if (std::optional<nlohmann::json> data = device::ParseUntrustedJson(*eventData, device::JsonLimits{}, error)) {
      payload["data"] = std::move(*data);
    } else {
      // Kept as text rather than lost.
      game_log::Warnf("ZeltSDKInterfaceAndroid: event data of '{}' is {}; sent as text", eventId,
                      error);
      payload["data"] = *eventData;
    }
  }
  // Replace bad UTF-8 instead of throwing out of dump().
  Send(kUmCustomEvent, payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace publisher
