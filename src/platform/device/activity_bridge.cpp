/*
 * Logs an activity answer whose type is not the one a typed query asked for.
 */
#include "platform/device/activity_bridge.h"

#include "platform/log/log.h"

namespace device {

void ActivityBridge::ReportWrongType(std::string_view method, std::size_t index) {
  // Indexed by the variant index of ActivityValue, so the order here must follow its alternatives.
  constexpr const char* kNames[] = {"nothing", "a bool", "an int", "a 64-bit int", "text"};
  game_log::Errorf("Activity method {} answered {}, not the type asked for; ignored", method,
                   index < std::size(kNames) ? kNames[index] : "?");
}

}  // namespace device
