#include "platform/device/desktop/no_activity_bridge.h"

#include "platform/log/log.h"

namespace device {

std::optional<ActivityValue> NoActivityBridge::Invoke(std::string_view method, std::span<const ActivityArg>,
                                                      ActivityReturn) {
  if (!told_) {  // once is enough: the game may ask every frame
    game_log::Warnf("Activity: no native side is attached; {} and later calls fail", method);
    told_ = true;
  }
  return std::nullopt;
}

}  // namespace device
