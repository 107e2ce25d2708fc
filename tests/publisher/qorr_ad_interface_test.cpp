#include "publisher/qorr_ad_interface.h"

#include <vector>

#include "publisher/zelt_sdk_interface_no_ad.h"
#include "publisher_fixture.h"
#include "support/log_lines.h"

namespace {

using publisher::QorrAdInterface;
using publisher::ZeltAdConfig;

/// Records what the platform was asked to load.
class RecordingQorr final : public QorrAdInterface {
 public:
  using QorrAdInterface::QorrAdInterface;
  std::vector<std::string> loads;

 protected:
  void LoadPlatformAd(const std::string& id) override { loads.push_back(id); }
};

class QorrAdInterfaceTest : public publisher_test::PublisherFixture {
 protected:
  QorrAdInterfaceTest() {
    config_.intersAdvertId = {"i0", "i1", "i2"};
    config_.incentiveVideoAdvertId = {"v0", "v1"};
  }
  publisher::ZeltSDKInterfaceNoAd results_;
  ZeltAdConfig config_;
};

TEST_F(QorrAdInterfaceTest, RotatesThroughTheIdsAndReloadsEveryFiveSeconds) {
  RecordingQorr qorr(results_, config_);
  qorr.Init(2, Manager());
  EXPECT_EQ(qorr.loads, std::vector<std::string>{"i0"});
  qorr.OnClose();  // closing allows the next load at once
  EXPECT_EQ(qorr.loads.back(), "i1");
  tw_.TickSeconds(5.1f);  // not loaded yet (isload false): the timer loads the next
  EXPECT_EQ(qorr.loads.back(), "i2");
  qorr.OnLoad(true, "");
  tw_.TickSeconds(5.1f);
  EXPECT_EQ(qorr.loads.size(), 3u);  // a loaded ad is not loaded again

  RecordingQorr video(results_, config_);
  video.Init(4, Manager());
  EXPECT_EQ(video.loads, std::vector<std::string>{"v1"});  // rewarded starts one ahead
}

TEST_F(QorrAdInterfaceTest, StopsAfterTenFailedLoadsInARow) {
  RecordingQorr qorr(results_, config_);
  qorr.Init(2, Manager());
  for (int i = 0; i < 10; ++i) qorr.OnLoad(false, "no fill");
  const size_t loads = qorr.loads.size();
  qorr.loadAD(2);
  tw_.TickSeconds(11.0f);
  EXPECT_EQ(qorr.loads.size(), loads);
  qorr.loadAD(7);  // unknown type: nothing to load, the counter still moves
  EXPECT_EQ(qorr.loads.size(), loads);
}

TEST_F(QorrAdInterfaceTest, AdEventsReachTheHandlerAndBannerClosesAreCounted) {
  RecordingQorr qorr(results_, config_);
  std::vector<int> statuses;
  results_.OnBannerResult = [&](const publisher::AdParams& p) {
    EXPECT_EQ(p.platform, "weixin");
    EXPECT_EQ(p.adSource, "2");
    statuses.push_back(p.adStatus);
  };
  qorr.AdCallback("b0", 504, 2);
  qorr.AdCallback("b0", 507, 2);
  qorr.AdCallback("x", 507, 9);  // no handler for that type
  EXPECT_EQ(statuses, (std::vector<int>{504, 507}));
  EXPECT_EQ(config_.bannerCloseCount, 1);
}

// Ad ids come from the publisher's configuration and failure texts from the platform: in the log
// they stay on their own line, escaped, whatever they hold.
TEST_F(QorrAdInterfaceTest, IdsAndPlatformTextsReachTheLogEscaped) {
  config_.intersAdvertId = {"i0\n12:00:00.000 E forged\x1b[2J"};
  RecordingQorr qorr(results_, config_);
  qorr.Init(2, Manager());
  qorr.OnLoad(false, "no fill\r\n12:00:00.000 I forged too\b");
  qorr.AdCallback("b0\x1b]0;title\x07", 504, 2);
  const std::vector<std::string> lines = tw_.Log().Texts();
  EXPECT_EQ(test_support::LineWithControlBytes(lines), std::nullopt)
      << testing::PrintToString(lines);
  EXPECT_TRUE(tw_.Log().Contains("i0\\n12:00:00.000 E forged\\x1b[2J"));
  EXPECT_TRUE(tw_.Log().Contains("no fill\\r\\n12:00:00.000 I forged too\\x08"));
  EXPECT_TRUE(tw_.Log().Contains("b0\\x1b]0;title\\x07"));
}

}  // namespace
