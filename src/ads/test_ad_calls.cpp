/*
 * Drives the ads manager from a panel of buttons and keeps a score in the world's store as the
 * visible sign of a reward. Methods that use the manager look it up at each press and skip the
 * call when there is none. The score has no member of its own: AddScore writes it under "Score"
 * and ShowScore reads it back into the label. The "RemoveAds" flag sits in the same store.
 */
#include "ads/test_ad_calls.h"

#include "ads/ads_manager.h"
#include "ads/mobile_toast.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace ads {

void TestAdCalls::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, RewardedText);
  GAME_FIELD(v, testInt);
  GAME_FIELD(v, promotion);
}

void TestAdCalls::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, ShowBanner);
  GAME_METHOD(m, HideBanner);
  GAME_METHOD(m, InterStitial);
  GAME_METHOD(m, GamePause);
  GAME_METHOD(m, GameEnd);
  GAME_METHOD(m, Selection);
  GAME_METHOD(m, VideoAd);
  GAME_METHOD(m, VideoAdLovin);
  GAME_METHOD(m, ShowPromotion);
  GAME_METHOD(m, AddReward);
  GAME_METHOD(m, AddBigReward);
  GAME_METHOD(m, Restore);
  GAME_METHOD(m, TakeScreenShotAndShare);
  GAME_METHOD(m, RemoveAds);
  GAME_METHOD(m, Reset);
}

void TestAdCalls::Start() { ShowScore(); }

void TestAdCalls::ShowScore() {
  // A score that was never stored reads as 0, so a fresh store shows "0". Without a label nothing
  // is read.
  if (RewardedText) RewardedText->text = std::to_string(world().prefs().GetInt("Score", 0));
}

void TestAdCalls::AddScore(int amount) {
  // Reads, adds and writes back, then redraws from the store: with 200 stored, AddReward writes
  // 500 and the label shows "500".
  store::KeyValueStore& prefs = world().prefs();
  prefs.SetInt("Score", prefs.GetInt("Score", 0) + amount);
  ShowScore();
}

void TestAdCalls::ShowBanner() {
  game_log::Info("Calling Banner");
  if (AdsManager* m = AdsManager::Instance()) {
    m->ShowBanner();
    MobileToast::Show("Calling banner ", false);
  }
}

void TestAdCalls::HideBanner() {
  game_log::Info("Calling Banner");
  if (AdsManager* m = AdsManager::Instance()) m->HideBanner();
}

void TestAdCalls::InterStitial() {
  // The braced text is a one-entry placement list; the interstitial buttons below differ only in
  // this entry.
  if (AdsManager* m = AdsManager::Instance()) m->ShowInterstitial({"INterstitial"});
}
void TestAdCalls::GamePause() {
  if (AdsManager* m = AdsManager::Instance()) m->ShowInterstitial({"GamePause"});
}
void TestAdCalls::GameEnd() {
  if (AdsManager* m = AdsManager::Instance()) m->ShowInterstitial({"GameEnd"});
}
void TestAdCalls::Selection() {
  if (AdsManager* m = AdsManager::Instance()) m->ShowInterstitial({"Selection"});
}
void TestAdCalls::VideoAd() {
  if (AdsManager* m = AdsManager::Instance()) m->ShowInterstitial({"VideoAd"});
}

// Makes no ad call: the toast is the whole effect.
void TestAdCalls::VideoAdLovin() { MobileToast::Show("Not loaded", false); }

void TestAdCalls::ShowPromotion() {
  if (engine::GameObject* p = promotion.Get()) p->SetActive(true);
}

void TestAdCalls::AddReward() { AddScore(300); }
void TestAdCalls::AddBigReward() { AddScore(100000); }

void TestAdCalls::TakeScreenShotAndShare() {
  // The share sheet belongs to the photo feature; this panel only tries ads.
  game_log::Warn("TestAdCalls: sharing a screenshot is not part of the ad test panel in this build");
}

void TestAdCalls::RemoveAds() {
  // The flag is written even without a manager; DestroyBanner deals with the banner of the running
  // session.
  if (AdsManager* m = AdsManager::Instance()) m->DestroyBanner();
  world().prefs().SetInt("RemoveAds", 1);
}

// Clears the flag only; a banner destroyed by RemoveAds comes back through a new ShowBanner call.
void TestAdCalls::Reset() { world().prefs().SetInt("RemoveAds", 0); }

}  // namespace ads
