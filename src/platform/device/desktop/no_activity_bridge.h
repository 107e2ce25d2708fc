#pragma once
#include "platform/device/activity_bridge.h"

namespace device {

/// The bridge before a native side is attached: every call fails, as on a phone whose player
/// has no current activity. The app replaces it with the publisher's stand-in.
class NoActivityBridge final : public ActivityBridge {
 protected:
  [[nodiscard]] std::optional<ActivityValue> Invoke(std::string_view method, std::span<const ActivityArg> args,
                                                    ActivityReturn expected) override;

 private:
  bool told_ = false;
};

}  // namespace device
