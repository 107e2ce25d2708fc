/*
 * Checks the timed requests of FirstIn by counting the commands the stub recorded. The splash is
 * asked for as soon as the component is added; hiding and showing the floating native follow as
 * time passes. The stub never answers, so the counts depend on the component's own timing.
 */
#include "publisher/first_in.h"

#include <algorithm>

#include "publisher/zelt_sdk_interface_android.h"
#include "publisher_fixture.h"

namespace {

using Android = publisher::ZeltSDKInterfaceAndroid;
using publisher::FirstIn;

class FirstInTest : public publisher_test::PublisherFixture {
 protected:
  FirstInTest() { stub_->SetAnswer(publisher::PublisherStubConfig::Answer::Never); }
  int CountOf(int type) {
    // A local copy, so begin and end belong to the same container.
    const auto commands = stub_->Commands();
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                          [type](const auto& c) { return c.type == type; }));
  }
};

TEST_F(FirstInTest, AsksForTheSplashThenCyclesTheFloatingNative) {
  tw_.MakeObject("FirstIn").AddComponent<FirstIn>();
  EXPECT_EQ(CountOf(Android::kShowSplash), 1);

  // 4.9 s and then 5.1 s bracket the start of the gap at about 5 s.
  tw_.TickSeconds(4.9f);
  EXPECT_EQ(CountOf(Android::kHideNativeLucency), 0);
  tw_.TickSeconds(0.2f);
  EXPECT_GT(CountOf(Android::kHideNativeLucency), 0);  // hidden every frame of the gap
  EXPECT_EQ(CountOf(Android::kShowNativeLucency), 0);
  tw_.TickSeconds(3.0f);
  ASSERT_EQ(CountOf(Android::kShowNativeLucency), 1);  // first shown about 8 s after start
  const int hides = CountOf(Android::kHideNativeLucency);
  // Now 37.6 s after the start: the native is still up, so neither count moves. The next 4 s reach
  // 41.6 s and must contain the second show.
  tw_.TickSeconds(29.5f);
  EXPECT_EQ(CountOf(Android::kHideNativeLucency), hides);
  EXPECT_EQ(CountOf(Android::kShowNativeLucency), 1);
  tw_.TickSeconds(4.0f);
  EXPECT_EQ(CountOf(Android::kShowNativeLucency), 2);
}

TEST_F(FirstInTest, ASecondOneGoesAwayButStillAsksForTheSplash) {
  auto& first = tw_.MakeObject("FirstIn").AddComponent<FirstIn>();
  tw_.MakeObject("FirstIn again").AddComponent<FirstIn>();
  tw_.Tick();
  EXPECT_EQ(CountOf(Android::kShowSplash), 2);
  EXPECT_EQ(tw_.world().Find("FirstIn again"), nullptr);
  EXPECT_EQ(FirstIn::Instance(), &first);
}

}  // namespace
