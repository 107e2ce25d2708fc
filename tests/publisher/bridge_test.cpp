#include <functional>
#include <string>
#include <vector>

#include "publisher/mine_sdk_manager.h"
#include "publisher/zelt_sdk_interface_android.h"
#include "publisher_fixture.h"

namespace {

using publisher::MineSDKManager;
using publisher::PublisherStubConfig;
using publisher::ZeltSDKManager;
using Answer = PublisherStubConfig::Answer;

// The trace belongs to the fixture, so callbacks that run in a later tick land in the same list as
// those run inside the Show call, and their order can be compared.
class BridgeTest : public publisher_test::PublisherFixture {
 protected:
  /// Callbacks that write what happened, in order, into `trace`.
  ZeltSDKManager::AdCallbacks Tracing() {
    // The fields are filled by position: success, failure, click, close. Two swapped lambdas would
    // still compile and only show up as a wrong trace.
    return {[this] { trace.push_back("shown"); }, [this] { trace.push_back("failed"); },
            [this] { trace.push_back("clicked"); }, [this] { trace.push_back("closed"); }};
  }
  std::vector<std::string> trace;
};

TEST_F(BridgeTest, InterstitialShowsThenClosesThroughTheMessagePath) {
  Manager().ShowInters(Tracing());
  // An ASSERT, because the next line reads through the optional.
  ASSERT_TRUE(stub_->ShowingAd().has_value());
  EXPECT_EQ(stub_->ShowingAd()->kind, "interstitial");
  // Two frames are enough for the success answer and too short for the fixture's one-second
  // interstitial to end, so "closed" must not be in the trace yet.
  tw_.Tick(2);
  EXPECT_EQ(trace, std::vector<std::string>{"shown"});
  tw_.TickSeconds(1.2f);
  EXPECT_EQ(trace, (std::vector<std::string>{"shown", "closed"}));
  EXPECT_FALSE(stub_->ShowingAd().has_value());
  EXPECT_TRUE(tw_.Log().Contains("ZeltSDKInterfaceAndroid"));      // the chosen channel is logged
  EXPECT_TRUE(tw_.Log().Contains("core::GameSettingis nothing"));  // no setting: Android
}

TEST_F(BridgeTest, RewardedPausesTheGameAndGrantsTheRewardOnce) {
  int rewards = 0, fails = 0;
  Manager().ShowReward(
      Tracing(), [&] { ++rewards; }, [&] { ++fails; });
  // The pause is in force as soon as ShowReward returns, before a single tick.
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(stub_->ShowingAd()->kind, "rewarded");
  tw_.TickSeconds(1.0f);  // fake ads run on real time, so the pause does not stop them
  EXPECT_EQ(rewards, 0);
  // 1.0 + 1.5 = 2.5 seconds, past the 2.0 the fixture gives a rewarded ad.
  tw_.TickSeconds(1.5f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(fails, 0);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(trace, (std::vector<std::string>{"shown", "closed"}));
  tw_.TickSeconds(3.0f);
  EXPECT_EQ(rewards, 1);
}

// No tick runs in this test, so each result checked here came about inside the Show calls
// themselves.
TEST_F(BridgeTest, NoAdAvailableRunsTheFallbacks) {
  stub_->SetAnswer(Answer::NoAd);
  int fails = 0, rewards = 0;
  Manager().ShowReward(
      Tracing(), [&] { ++rewards; }, [&] { ++fails; });
  EXPECT_EQ(trace, std::vector<std::string>{"failed"});
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(TimeScale(), 1.0f);  // never paused
  ASSERT_EQ(devices_.toast->Shown().size(), 1u);
  EXPECT_EQ(devices_.toast->Shown()[0].text, "暂时没有广告！");

  trace.clear();
  Manager().ShowInters(Tracing());
  Manager().ShowHidenVideo(
      Tracing(), [&] { ++rewards; }, [&] { ++fails; });
  EXPECT_EQ(trace, (std::vector<std::string>{"failed", "failed"}));
  // The interstitial has no failure callback besides the traced one, so the step from 1 to 2 comes
  // from the hidden video alone.
  EXPECT_EQ(fails, 2);
  EXPECT_EQ(devices_.toast->Shown().size(), 1u);  // the hidden video shows no toast
  EXPECT_TRUE(stub_->Commands().empty());
  EXPECT_EQ(rewards, 0);
}

// Unlike the no-ad case, the request is accepted first: the game pauses, and the failure arrives
// as a message within the next two frames and has to undo that pause.
TEST_F(BridgeTest, AFailedShowReportsFailureAndResumesTheGame) {
  stub_->SetAnswer(Answer::Fail);
  int fails = 0, rewards = 0;
  Manager().ShowReward(
      Tracing(), [&] { ++rewards; }, [&] { ++fails; });
  EXPECT_EQ(TimeScale(), 0.0f);
  tw_.Tick(2);
  EXPECT_EQ(trace, std::vector<std::string>{"failed"});
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(BridgeTest, ANativeSideThatNeverAnswersHangsNothing) {
  stub_->SetAnswer(Answer::Never);
  int rewards = 0, fails = 0;
  Manager().ShowInters(Tracing());
  Manager().ShowReward(
      Tracing(), [&] { ++rewards; }, [&] { ++fails; });
  EXPECT_EQ(TimeScale(), 0.0f);
  tw_.clock().SetFrameSeconds(
      0.25);  // long frames (the engine caps a frame at a third of a second)
  // The limit divided by 0.25 is the number of frames that just reaches it; 8 more add two seconds
  // of margin. Here it is the pause that runs out: neither the reward nor the failure callback is
  // run for it.
  tw_.Tick(static_cast<int>(ZeltSDKManager::kRewardPauseLimitSeconds / 0.25f) + 8);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(rewards + fails, 0);
  EXPECT_EQ(TimeScale(), 1.0f);  // the game is not left frozen
  EXPECT_TRUE(tw_.Log().Contains("the game resumes without a reward"));
  Deliver(R"({"type":7,"msg":"1"})");  // an answer after the game gave up on it
  EXPECT_EQ(rewards, 0);
}

// Both kinds of video must follow the same rule: one request pays at most once, and a code that
// arrives with no request open changes neither the reward count nor the time scale.
TEST_F(BridgeTest, AVideoPaysOnceAndAStrayRewardCodePaysNothing) {
  struct Row {
    const char* what;
    std::function<void(std::function<void()>)> ask;
  };
  const Row rows[] = {
      {"rewarded", [](std::function<void()> a) { MineSDKManager::Instance().ShowReward(a); }},
      {"hidden video",
       [](std::function<void()> a) { MineSDKManager::Instance().ShowHiddenVideo(a); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int rewards = 0;
    row.ask([&] { ++rewards; });
    tw_.TickSeconds(2.5f);  // the stand-in plays it, answers "1" and closes it
    ASSERT_EQ(rewards, 1);
    Deliver(R"({"type":7,"msg":"1"})");  // the same video reported twice
    EXPECT_EQ(rewards, 1);

    tw_.TickSeconds(30.0f);
    tw_.world().time().SetTimeScale(0.0f);  // something else holds the game paused
    Deliver(R"({"type":7,"msg":"1"})");
    Deliver(R"({"type":7,"msg":"0"})");
    tw_.Tick();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(TimeScale(), 0.0f);  // and it stays paused
    // Undo the pause set above, so that the next row starts with a running game.
    tw_.world().time().SetTimeScale(1.0f);
  }
  EXPECT_TRUE(tw_.Log().Contains("no open video request"));
}

TEST_F(BridgeTest, ARewardThatStartsTheNextVideoKeepsThatOneOpen) {
  stub_->SetAnswer(Answer::Never);
  int first = 0, second = 0;
  MineSDKManager& sdk = MineSDKManager::Instance();
  // The reward callback opens a new request while the first answer is still being handled. If the
  // bridge closed the first request only after running its callback, it would wipe out the second
  // one, and the second answer would pay nothing.
  sdk.ShowReward([&] {
    ++first;
    sdk.ShowReward([&] { ++second; });
  });
  Deliver(R"({"type":7,"msg":"1"})");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(TimeScale(), 0.0f);  // the second video holds the game now
  Deliver(R"({"type":7,"msg":"1"})");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(BridgeTest, OnlyTheLatestRequestHearsTheAnswer) {
  stub_->SetAnswer(Answer::Never);
  int firstClosed = 0, secondClosed = 0;
  Manager().ShowInters({{}, {}, {}, [&] { ++firstClosed; }});
  Manager().ShowInters({{}, {}, {}, [&] { ++secondClosed; }});
  // The msg is itself JSON text inside a JSON string, hence the escaped quotes. This pair of type
  // and status runs the closed callback, and only the one from the later ShowInters.
  Deliver(R"({"type":14,"msg":"{\"adType\":3,\"adStatus\":507}"})");
  EXPECT_EQ(firstClosed, 0);
  EXPECT_EQ(secondClosed, 1);
  // A different adType with the same status, then the same adType with a different status: both
  // must match before the closed callback runs, so the count stays at 1.
  Deliver(R"({"type":14,"msg":"{\"adType\":9,\"adStatus\":507}"})");
  Deliver(R"({"type":14,"msg":"{\"adType\":3,\"adStatus\":501}"})");  // a load result
  EXPECT_EQ(secondClosed, 1);
}

TEST_F(BridgeTest, AnUnknownRewardCodeRunsNeitherCallbackButResumes) {
  stub_->SetAnswer(Answer::Never);
  int rewards = 0, fails = 0;
  Manager().ShowReward(
      {}, [&] { ++rewards; }, [&] { ++fails; });
  // The unknown code ends the pause but leaves the request open, which is why the "0" delivered
  // afterwards still reaches the failure callback.
  Deliver(R"({"type":7,"msg":"2"})");
  EXPECT_EQ(rewards + fails, 0);
  EXPECT_EQ(TimeScale(), 1.0f);
  Deliver(R"({"type":"7","msg":"0"})");  // the type may come as numeric text
  EXPECT_EQ(fails, 1);
}

// The two videos differ on this channel: the rewarded one pays inside the call, while the hidden
// one does not pay even after three seconds.
TEST_F(BridgeTest, NoAdChannelGrantsRewardsAtOnceAndShowsNothing) {
  UseChannel(core::ChannelType::NoAd);
  int rewards = 0, hidden = 0;
  MineSDKManager::Instance().ShowReward([&] { ++rewards; });
  EXPECT_EQ(rewards, 1);  // before ShowReward returned
  EXPECT_EQ(TimeScale(), 1.0f);
  MineSDKManager::Instance().ShowInters();
  MineSDKManager::Instance().ShowHiddenVideo([&] { ++hidden; });
  tw_.TickSeconds(3.0f);
  EXPECT_EQ(hidden, 0);
  EXPECT_TRUE(stub_->Commands().empty());
  EXPECT_TRUE(tw_.Log().Contains("ZeltSDKInterfaceNoAd"));
}

TEST_F(BridgeTest, MiniGameChannelHasNoAdsInThisBuild) {
  UseChannel(core::ChannelType::TiKTok);
  int fails = 0;
  // Empty callbacks are allowed; the refusal runs the failure one before ShowReward returns.
  Manager().ShowReward({}, {}, [&] { ++fails; });
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(devices_.toast->Shown().size(), 1u);
  EXPECT_TRUE(tw_.Log().Contains("MiniGameManager.........1.0.4"));
  EXPECT_TRUE(stub_->Commands().empty());
}

TEST_F(BridgeTest, FacadeCallsBecomeTheActivityMessages) {
  // With no answers coming back, the commands seen below are due to the calls alone.
  stub_->SetAnswer(Answer::Never);
  using Android = publisher::ZeltSDKInterfaceAndroid;
  MineSDKManager& sdk = MineSDKManager::Instance();
  struct Row {
    std::function<void()> call;
    int type;
    std::string payload;
  };
  // Payloads are compared as exact text, so key order and number format count: 2.0f has to be
  // written as 2.0, not 2.
  const Row rows[] = {
      {[&] { sdk.ShowInters(); }, Android::kShowInters, ""},
      {[&] { sdk.ShowBanner("0"); }, Android::kShowBanner, "0"},
      {[&] { sdk.HidenBanner(); }, Android::kHideBanner, ""},
      {[&] { sdk.ShowReward({}); }, Android::kShowReward, ""},
      {[&] { sdk.ShowHiddenVideo({}); }, Android::kShowHiddenVideo, ""},
      {[&] { sdk.ShowBigNative(); }, Android::kShowBigNative, ""},
      {[&] { sdk.HidenBigNative(); }, Android::kHideBigNative, ""},
      {[&] { sdk.ShowFloatIcon(1.5f, 2.0f); }, Android::kShowFloatIcon,
       R"({"PosX":1.5,"PosY":2.0})"},
      {[&] { sdk.HidenFloatIcon(); }, Android::kHideFloatIcon, ""},
      {[&] { sdk.ShowNativeLucency(0.0f, 0.0f); }, Android::kShowNativeLucency,
       R"({"PosX":0.0,"PosY":0.0})"},
      {[&] { sdk.HidenNativeLucency(); }, Android::kHideNativeLucency, ""},
      {[&] { sdk.ShowSplash(); }, Android::kShowSplash, ""},
      {[&] { sdk.UmCustomeEvent("level_done"); }, Android::kUmCustomEvent,
       R"({"eventId":"level_done"})"},
  };
  for (const Row& row : rows) {
    const size_t before = stub_->Commands().size();
    row.call();
    const auto commands = stub_->Commands();
    ASSERT_EQ(commands.size(), before + 1) << row.type;
    EXPECT_EQ(commands.back().type, row.type);
    EXPECT_EQ(commands.back().payload, row.payload);
  }
}

// Hours of play send the stand-in thousands of commands: it keeps the latest, in order, and
// counts them all, so a long run's memory is the game's and not the stand-in's list.
TEST_F(BridgeTest, TheStandInKeepsARecentHistoryOfCommandsNotEveryOne) {
  using Android = publisher::ZeltSDKInterfaceAndroid;
  MineSDKManager& sdk = MineSDKManager::Instance();
  constexpr int kSent = 10 * static_cast<int>(publisher::PublisherNativeStub::kKeptCommands);
  for (int i = 0; i < kSent; ++i) sdk.UmCustomeEvent("level_" + std::to_string(i));
  const std::vector<publisher::StubCommand> kept = stub_->Commands();
  ASSERT_EQ(kept.size(), publisher::PublisherNativeStub::kKeptCommands);
  EXPECT_EQ(stub_->CommandCount(), static_cast<uint64_t>(kSent));
  for (size_t i = 0; i < kept.size(); ++i) {
    // The kept part is the tail of what was sent: with ten times the cap sent, kept[0] is the
    // command numbered nine times the cap.
    const size_t sent = kSent - kept.size() + i;
    EXPECT_EQ(kept[i].type, Android::kUmCustomEvent);
    EXPECT_EQ(kept[i].payload, R"({"eventId":"level_)" + std::to_string(sent) + R"("})") << i;
  }
}

// On a phone the back key asks the native side to exit, once per press, when it is released
// (as the menus' exit panel opens): holding it down asks nothing, however long it repeats.
TEST_F(BridgeTest, BackKeyAsksTheNativeSideToExitOnItsRelease) {
  using Android = publisher::ZeltSDKInterfaceAndroid;
  // Set before the call below makes the manager; without that call there would be no manager yet
  // to notice the key.
  ZeltSDKManager::backKeyExits = true;
  (void)Manager();
  // Counts over the whole history, so the totals add up: 0 while held, 1 after the first release,
  // 2 after the second.
  const auto exits = [&] {
    int n = 0;
    for (const publisher::StubCommand& c : stub_->Commands()) n += c.type == Android::kExit ? 1 : 0;
    return n;
  };
  tw_.PressBackKey();
  for (int i = 0; i < 20; ++i) {
    tw_.world().input().PushBackKeyDown();  // the key's repeats
    tw_.Tick();
  }
  EXPECT_EQ(exits(), 0) << "pressed, not yet released";
  tw_.ReleaseBackKey();
  EXPECT_EQ(exits(), 1);
  tw_.Tick(10);
  EXPECT_EQ(exits(), 1);
  tw_.PressBackKey();
  tw_.ReleaseBackKey();
  EXPECT_EQ(exits(), 2);
}

TEST_F(BridgeTest, AMissingNativeSideIsLoggedAndTakenAsNoAd) {
  devices_.services.activity.reset();
  stub_ = nullptr;
  int failed = 0;
  Manager().ShowInters({{}, [&] { ++failed; }, {}, {}});
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(tw_.Log().Contains("getIntersFlag got no answer"));
}

}  // namespace
