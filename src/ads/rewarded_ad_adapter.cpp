#include "ads/rewarded_ad_adapter.h"

#include "platform/engine/fields.h"
#include "publisher/mine_sdk_manager.h"

namespace ads {

void RewardedAdAdapter::CallRewardedAd() {
  // The reward may come back after a scene change has taken this button away.
  engine::Ref<RewardedAdAdapter> self(this);
  publisher::MineSDKManager::Instance().ShowReward([self] {
    if (RewardedAdAdapter* adapter = self.Get(); adapter != nullptr && !adapter->OnRewardComplete.IsEmpty())
      adapter->OnRewardComplete.Invoke();
  });
}

void RewardedAdAdapter::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, PlacementName);
  GAME_FIELD(v, OnRewardComplete);
}

void RewardedAdAdapter::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, CallRewardedAd); }

}  // namespace ads
