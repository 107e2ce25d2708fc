#include "publisher/zelt_sdk_interface_no_ad.h"

namespace publisher {

void ZeltSDKInterfaceNoAd::ShowReward() {
  // A copy: the handler may install a new one while it runs.
  const TextResult handler = OnRewardVideo;
  if (handler) handler("1");
}

}  // namespace publisher
