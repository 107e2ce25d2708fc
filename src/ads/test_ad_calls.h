#pragma once
// A debug panel with one button per ad call, for trying the ad layer by hand (reached from the
// desktop command line, never from a child's screen).
#include "platform/engine/component.h"
#include "platform/engine/text.h"

namespace ads {

class TestAdCalls final : public engine::Behaviour {
  GAME_COMPONENT(TestAdCalls)
 public:
  engine::Ref<engine::Text> RewardedText;
  int testInt = 0;
  /// The promotion object the "show promotion" button shows.
  engine::ObjectRef promotion;

  void Start() override;
  void ShowBanner();
  void HideBanner();
  void InterStitial();
  void GamePause();
  void GameEnd();
  void Selection();
  void VideoAd();
  void VideoAdLovin();
  void ShowPromotion();
  void AddReward();
  void AddBigReward();
  void Restore() {}
  void TakeScreenShotAndShare();
  void RemoveAds();
  void Reset();

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  void AddScore(int amount);
  void ShowScore();
};

}  // namespace ads
