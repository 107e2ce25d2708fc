#pragma once
// The toast helper of the ad layer: short texts flashed at the player on the device's toast.
#include <string_view>

namespace ads {

class MobileToast {
 public:
  MobileToast() = delete;

  static constexpr std::string_view kNoInternet = "Sorry, No Internet Connection!";
  static constexpr std::string_view kNoVideo = "Sorry, No Video Available!";
  static constexpr std::string_view kPoorInternet = "Poor Internet Connections!";

  /// Shows `message` for the long or the short toast time. Without device services (no world,
  /// none attached) the text goes to the log only.
  static void Show(std::string_view message, bool isLong);
};

}  // namespace ads
