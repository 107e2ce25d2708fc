#pragma once
// A second debug panel: one button per ads-manager call, with a counter the rewarded button
// raises when the reward is granted.
#include "platform/engine/component.h"
#include "platform/engine/text.h"

namespace ads {

class TestAds final : public engine::Behaviour {
  GAME_COMPONENT(TestAds)
 public:
  engine::Ref<engine::Text> RewardCounter;
  int counter = 0;

  void TestBanner();
  void TestMREC();
  void TestInter();
  void TestRewarded();
  void HideBanner();
  void DestroyBanner();
  void HideMREC();
  void DestroyMREC();
  void TestAppOpen();

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace ads
