/*
 * Forwards each button of the panel to the ads manager, which is looked up at every press; without
 * one the press does nothing. Most calls end there, but TestRewarded also passes a callback that
 * raises the counter and redraws its label. The MREC is hidden through the AdMob network object
 * instead of a manager method.
 */
#include "ads/test_ads.h"

#include "ads/ad_network_admob.h"
#include "ads/ads_manager.h"
#include "platform/engine/fields.h"

namespace ads {

void TestAds::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, RewardCounter);
  GAME_FIELD(v, counter);
}

void TestAds::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, TestBanner);
  GAME_METHOD(m, TestMREC);
  GAME_METHOD(m, TestInter);
  GAME_METHOD(m, TestRewarded);
  GAME_METHOD(m, HideBanner);
  GAME_METHOD(m, DestroyBanner);
  GAME_METHOD(m, HideMREC);
  GAME_METHOD(m, DestroyMREC);
  GAME_METHOD(m, TestAppOpen);
}

void TestAds::TestBanner() {
  if (AdsManager* m = AdsManager::Instance()) m->ShowBanner();
}
void TestAds::TestMREC() {
  if (AdsManager* m = AdsManager::Instance()) m->ShowMREC();
}
void TestAds::TestInter() {
  if (AdsManager* m = AdsManager::Instance()) m->ShowInterstitial({"Level Complete"});
}
void TestAds::TestRewarded() {
  AdsManager* m = AdsManager::Instance();
  if (m == nullptr) return;
  // The reward may arrive after this panel is gone, so the callback keeps a Ref and checks it
  // again instead of using `this`.
  engine::Ref<TestAds> self(this);
  m->ShowRewarded(
      [self] {
        TestAds* live = self.Get();
        if (live == nullptr) return;
        // Counts even when no label is set; starting from 0, the first reward shows "1".
        ++live->counter;
        if (live->RewardCounter) live->RewardCounter->text = std::to_string(live->counter);
      },
      {"Counter Incremented"});
}
void TestAds::HideBanner() {
  if (AdsManager* m = AdsManager::Instance()) m->HideBanner();
}
void TestAds::DestroyBanner() {
  if (AdsManager* m = AdsManager::Instance()) m->DestroyBanner();
}
void TestAds::HideMREC() {
  // Clearing MrecStatus is the whole step, and it needs both the manager and its Admob object.
  if (AdsManager* m = AdsManager::Instance())
    if (m->Admob) m->Admob->MrecStatus = false;
}
void TestAds::DestroyMREC() { HideMREC(); }
void TestAds::TestAppOpen() {
  if (AdsManager* m = AdsManager::Instance()) m->ShowAppOpen();
}

}  // namespace ads
