/*
 * Plays the dress-up scene through to the free-girl offer and checks what a completion or a
 * watched video leaves behind: coins, the play count behind the bar, the offered girl and her
 * lock. The fixture swaps a stub in for the publisher's native side, so a test picks the video
 * answer and then moves time forward until the video has ended. Complete brings the panel up, and
 * NoThanks or a press on another panel button decides what follows. Results are read mainly from
 * the world's stored values, because those outlive the scene while the panel does not.
 */
#include <gtest/gtest.h>

#include "core/stored_keys.h"
#include "dressup/add_reward_as_coins.h"
#include "dressup/char_lock.h"
#include "dressup/unlockingobj.h"
#include "dressup/unlok_pop.h"
#include "dressup_test_support.h"
#include "platform/store/key_value_store.h"
#include "publisher/native_stub/publisher_native_stub.h"
#include "publisher/zelt_sdk_manager.h"

namespace {

namespace keys = core::stored_keys;
using Answer = publisher::PublisherStubConfig::Answer;

/// The dress-up scene with the publisher's native side played by its stand-in, videos of 1 s.
class Rewards : public dressup_test::DressUpTest {
 protected:
  Rewards() {
    publisher::PublisherStubConfig config;
    config.interstitialSeconds = 0.2;
    config.rewardedSeconds = 1.0;
    auto made = std::make_unique<publisher::PublisherNativeStub>(config);
    // Taken before the move below, which hands the stub to the device services and leaves `made`
    // empty.
    stub = made.get();
    dev.services.activity = std::move(made);
    stub->AttachTo(tw.world());
  }

  /// One whole play of the scene up to the free-girl offer.
  void Complete(int girl = 1, int design = 2) {
    // False means no pins object is carried over; nothing in these tests looks at the hair pins.
    Enter(girl, design, false);
    ToPhotoStage();
    Next();
    tw.TickSeconds(0.6f);  // the pop-up grows in
  }
  /// Waits for No-thanks to appear and presses it.
  void NoThanks() {
    tw.TickSeconds(3.0f);
    Press(freePanel->NoThanks.Get());
    tw.Tick();
  }
  // Longer than the 1 s rewarded and the 0.2 s interstitial set in the constructor, even one after
  // the other, so a video that was asked for has ended by the time this returns.
  void WaitForVideos() { tw.TickSeconds(2.5f); }

  [[nodiscard]] int Coins() { return tw.world().prefs().GetInt(keys::kTotalCoins); }
  [[nodiscard]] float PlayTime() { return tw.world().prefs().GetFloat(keys::kPlayTime); }
  // The name of the first active girl. It doubles as the key her lock is stored under, so tests
  // pass the result straight to the prefs. Needs the dress-up scene to be open.
  [[nodiscard]] std::string Offered() {
    for (const engine::ObjectRef& girl : freePanel->Characters)
      if (girl->activeSelf()) return girl->name;
    return "(none)";
  }
  [[nodiscard]] int HiddenVideosAsked() {
    int n = 0;
    for (const auto& c : stub->Commands()) n += c.type == 32 ? 1 : 0;  // the hidden video
    return n;
  }

  // Not owned: the object lives in dev.services.activity and goes with it.
  publisher::PublisherNativeStub* stub = nullptr;
};

TEST_F(Rewards, CoinsAndTheBarAcrossPlaysAndARestart) {
  stub->SetAnswer(Answer::NoAd);  // no videos: only completions count
  // Declared before the store, so the store is destroyed first and its file is closed before the
  // folder goes.
  device::TempFolder folder;
  auto prefs = store::KeyValueStore::Open(folder.Path() / "prefs.db");
  tw.world().SetStore(prefs.get());
  std::string offered;
  for (int play = 1; play <= 5; ++play) {
    SCOPED_TRACE("play " + std::to_string(play));
    if (play == 3) {  // the game restarts between two plays: the stored values carry on
      // The world is handed a plain pointer, so it must let go of the store before the store is
      // destroyed. The reset then closes the file before the same path is opened again.
      tw.world().SetStore(nullptr);
      prefs.reset();
      prefs = store::KeyValueStore::Open(folder.Path() / "prefs.db");
      tw.world().SetStore(prefs.get());
    }
    Complete();
    // Each completion pays 20, so play 3 shows 60 although the store was reopened just before it.
    EXPECT_EQ(Coins(), 20 * play);
    if (play == 1) offered = Offered();
    EXPECT_EQ(Offered(), offered) << "the offer stays the same until she is claimable";
    tw.TickSeconds(0.4f);
    if (play < 5) {
      EXPECT_EQ(PlayTime(), static_cast<float>(play));
      EXPECT_FLOAT_EQ(freePanel->FillBar->fillAmount, play / 5.0f);
      EXPECT_FALSE(freePanel->Claim->interactable);
      // With NoAd as the answer, leaving pays nothing. A watched video would add 40 and break the
      // 20-per-play sum.
      NoThanks();
      EXPECT_EQ(ActiveScene(), "DesignSelection");
    }
  }
  // The fifth completion makes her claimable and restarts the count.
  EXPECT_EQ(PlayTime(), 0.0f);
  // The bar stays full at 5 of 5 although the stored count is already back at 0.
  EXPECT_FLOAT_EQ(freePanel->FillBar->fillAmount, 1.0f);
  EXPECT_TRUE(freePanel->Claim->interactable);
  EXPECT_FALSE(freePanel->DoubleCoins->gameObject().activeSelf());
  EXPECT_TRUE(tw.Log().Contains("Free Char Coming"));
  Press(freePanel->Claim.Get());
  EXPECT_EQ(tw.world().prefs().GetInt(offered), 1);
  EXPECT_TRUE(freePanel->CharactersPanel->activeSelf());
  // She sees the girl she won, and only her.
  for (int n = 4; n <= 6; ++n) {
    const std::string key = "char" + std::to_string(n) + "Lock";
    const engine::Transform* girl = freePanel->CharactersPanel->transform().Find("Board/" + key);
    ASSERT_NE(girl, nullptr) << key;
    EXPECT_EQ(girl->gameObject().activeSelf(), key == offered) << key;
  }
  // The next play offers one of the two girls still locked.
  tw.world().scenes().LoadScene("DesignSelection");
  tw.Tick();
  Complete();
  // Three girls can be won and one is now open, so two remain and the stored offer must be index 0
  // or 1.
  EXPECT_EQ(freePanel->UnlockChar.size(), 2u);
  EXPECT_NE(Offered(), offered);
  EXPECT_LT(tw.world().prefs().GetInt(keys::kShowChar), 2);
  // `prefs` is a local and is destroyed before the fixture's world, which must not be left
  // pointing at it.
  tw.world().SetStore(nullptr);
}

TEST_F(Rewards, DoubleRewardVideoPaysFortyAndUnlocksAtOnce) {
  Complete();
  ASSERT_EQ(Coins(), 20);
  ASSERT_NE(freePanel->PaidLabel.Get(), nullptr);
  EXPECT_EQ(freePanel->PaidLabel->text, "+20");
  const std::string offered = Offered();
  Press(freePanel->DoubleCoins.Get());
  EXPECT_EQ(Coins(), 20) << "nothing is paid before the video has been watched";
  EXPECT_EQ(freePanel->PaidLabel->text, "+20");
  WaitForVideos();
  // 20 for the completion plus 40 for the video.
  EXPECT_EQ(Coins(), 60);
  EXPECT_EQ(freePanel->PaidLabel->text, "+60") << "the label shows what was paid";
  EXPECT_TRUE(tw.Log().Contains("PlayerPref coins wala = 60"));
  EXPECT_EQ(PlayTime(), 0.0f);  // 6, then the offer restarts the count
  // Her key is set by the video alone; Claim was never pressed.
  EXPECT_EQ(tw.world().prefs().GetInt(offered), 1);
  EXPECT_TRUE(freePanel->Claim->interactable);
  EXPECT_FALSE(freePanel->isAds);
  // Leaving now plays no further video.
  NoThanks();
  WaitForVideos();
  EXPECT_EQ(HiddenVideosAsked(), 0);
  EXPECT_EQ(Coins(), 60);
}

TEST_F(Rewards, NoThanksVideoPaysAfterTheSceneHasGone) {
  Complete();
  NoThanks();
  EXPECT_EQ(ActiveScene(), "DesignSelection") << "No-thanks leaves at once, without waiting for the video";
  EXPECT_EQ(HiddenVideosAsked(), 1);
  // The scene and its panel are gone, so from here on the checks read the store.
  EXPECT_EQ(Coins(), 20);
  WaitForVideos();
  EXPECT_EQ(Coins(), 60);
  // One for the completion and one for the video watched after it.
  EXPECT_EQ(PlayTime(), 2.0f);
  WaitForVideos();
  EXPECT_EQ(Coins(), 60) << "paid exactly once";
}

struct FailedVideo {
  const char* name;
  Answer answer;
};

// Rewards already derives from the gtest base class, so only the parameter interface is added
// here.
class VideosThatDoNotFinish : public Rewards, public ::testing::WithParamInterface<FailedVideo> {};

TEST_P(VideosThatDoNotFinish, PayNothing) {
  Complete();
  stub->SetAnswer(GetParam().answer);
  Press(freePanel->DoubleCoins.Get());
  WaitForVideos();
  // Leaving is tried as well, under the same answer, so neither way to a video may add to the 20
  // coins or the count of 1.
  NoThanks();
  WaitForVideos();
  EXPECT_EQ(Coins(), 20);
  EXPECT_EQ(PlayTime(), 1.0f);
  EXPECT_TRUE(freePanel == nullptr || ActiveScene() == "DesignSelection");
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Answers, VideosThatDoNotFinish,
                         ::testing::Values(FailedVideo{"Fails", Answer::Fail}, FailedVideo{"NoVideo", Answer::NoAd}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Rewards, ClaimableGirlLeftWithNoThanksStaysLocked) {
  // The completion raises 4 to 5, which makes the girl claimable. Index 1 among the locked char4,
  // char5 and char6 is char5Lock.
  tw.world().prefs().SetFloat(keys::kPlayTime, 4.0f);
  tw.world().prefs().SetInt(keys::kShowChar, 1);
  stub->SetAnswer(Answer::NoAd);
  Complete();
  EXPECT_EQ(Offered(), "char5Lock");
  EXPECT_TRUE(freePanel->Claim->interactable);
  NoThanks();
  EXPECT_EQ(tw.world().prefs().GetInt("char5Lock"), 0);
  EXPECT_EQ(PlayTime(), 0.0f);
  // A new girl is drawn only when the count is exactly 1 on a later showing.
  tw.world().prefs().SetInt(keys::kShowChar, 2);
  Complete();
  EXPECT_EQ(PlayTime(), 1.0f);
}

TEST_F(Rewards, AStoredOfferBeyondTheLockedGirlsIsDrawnAgain) {
  tw.world().prefs().SetInt(keys::kShowChar, 7);
  // The completion makes this 3, so the new draw comes from the bad index and not from a count of
  // exactly 1.
  tw.world().prefs().SetFloat(keys::kPlayTime, 2.0f);
  tw.world().prefs().SetInt("char4Lock", 1);
  Complete();
  EXPECT_TRUE(tw.Log().Contains("ShowChar 7 is not among the 2 locked girls"));
  const int index = tw.world().prefs().GetInt(keys::kShowChar);
  EXPECT_GE(index, 0);
  EXPECT_LT(index, 2);
  EXPECT_NE(Offered(), "(none)");
}

TEST_F(Rewards, WithEveryGirlUnlockedOnlyTheNoteShows) {
  for (const char* girl : {"char4Lock", "char5Lock", "char6Lock"}) tw.world().prefs().SetInt(girl, 1);
  Complete();
  EXPECT_TRUE(freePanel->Text->activeSelf());
  for (const engine::ObjectRef& hidden : {freePanel->Frame, freePanel->FillBarBg})
    EXPECT_FALSE(hidden->activeSelf());
  for (engine::Button* hidden : {freePanel->Claim.Get(), freePanel->NoThanks.Get(), freePanel->DoubleCoins.Get()})
    EXPECT_FALSE(hidden->gameObject().activeSelf());
  // A video reward wired up in the scene still pays and only refreshes the bar.
  auto& reward = tw.MakeObject("Reward").AddComponent<dressup::AddRewardAsCoins>();
  // Called directly with no video played: 20 + 40 coins, and the count goes from 1 to 2.
  reward.AddRewardAfterVideo();
  EXPECT_EQ(Coins(), 60);
  EXPECT_EQ(freePanel->PaidLabel->text, "+60");
  EXPECT_EQ(PlayTime(), 2.0f);
  EXPECT_FALSE(freePanel->Claim->interactable);
}

TEST_F(Rewards, LockOverlaysOpenForGoodAndTheSpecialPopUpComesEverySecondTime) {
  tw.world().scenes().LoadScene("DesignSelection");
  tw.Tick();
  engine::World& w = tw.world();
  // Builds a lock as the child of a disabled button. The object's name is the key its unlocking is
  // stored under, and the button starts disabled so that a test can see the unlock enable it.
  auto makeLocked = [&](const std::string& key) -> engine::GameObject& {
    auto& button = w.CreateObject("Button " + key).AddComponent<engine::Button>();
    button.interactable = false;
    return w.CreateObject(key, &button.gameObject());
  };
  engine::GameObject& byVideo = makeLocked("video lock");
  auto& videoLock = byVideo.AddComponent<dressup::CharLock>();
  engine::GameObject& byHeart = makeLocked("heart lock");
  // A heart unlock takes effect within the call: key stored, overlay hidden, parent button
  // enabled.
  byHeart.AddComponent<dressup::CharLock>().HeartUnlock(3);
  EXPECT_EQ(w.prefs().GetInt("heart lock"), 1);
  EXPECT_FALSE(byHeart.activeSelf());
  EXPECT_TRUE(byHeart.transform().parent()->gameObject().GetComponent<engine::Button>()->interactable);
  videoLock.AdsUnlock();
  EXPECT_TRUE(byVideo.activeSelf()) << "the lock stays until the video was watched";
  WaitForVideos();
  EXPECT_FALSE(byVideo.activeSelf());
  EXPECT_EQ(w.prefs().GetInt("video lock"), 1);

  // Stored before the component is added, so after the tick this lock is hidden, while the fresh
  // one, with no key, still shows.
  w.prefs().SetInt("kept lock", 1);
  engine::GameObject& kept = w.CreateObject("kept lock");
  kept.AddComponent<dressup::unlockingobj>();
  engine::GameObject& fresh = w.CreateObject("fresh lock");
  auto& freshLock = fresh.AddComponent<dressup::unlockingobj>();
  tw.Tick();
  EXPECT_FALSE(kept.activeSelf());
  EXPECT_TRUE(fresh.activeSelf());
  freshLock.PermanentUnlocked();
  EXPECT_FALSE(fresh.activeSelf());
  EXPECT_EQ(w.prefs().GetInt("fresh lock"), 1);

  engine::GameObject& special = w.CreateObject("SpecialPop");
  special.SetActive(false);
  auto& pop = w.CreateObject("Pop").AddComponent<dressup::unlokPop>();
  pop.SpecialPop = special.ref();
  std::vector<bool> shown;
  for (int press = 0; press < 4; ++press) {
    // Hidden again before each press, so the list records what that press did and not what an
    // earlier one left showing.
    special.SetActive(false);
    pop.CrossPop();
    shown.push_back(special.activeSelf());
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
