#include "platform/render/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using render::FramePacer;
using Ms = std::chrono::duration<double, std::milli>;

double ToMs(FramePacer::Clock::duration d) { return Ms(d).count(); }

// A clock that moves only as the frames say: each frame works for its time, then waits what the
// pacer asks (a sleep coming back `lateWake` after that).
struct FakeFrames {
  FramePacer pacer{100};  // a share of 10 ms
  FramePacer::Clock::time_point now{};
  double lateWakeMs = 0;

  double Run(double workMs) {
    now += std::chrono::duration_cast<FramePacer::Clock::duration>(Ms(workMs));
    const FramePacer::Clock::duration wait = pacer.FrameShown(now);
    if (wait > FramePacer::Clock::duration::zero())
      now += wait + std::chrono::duration_cast<FramePacer::Clock::duration>(Ms(lateWakeMs));
    return ToMs(wait);
  }
};

struct PaceCase {
  std::string name;
  std::vector<double> workMs;  // the first frame starts the pace
  std::vector<double> waitMs;
};

TEST(FramePacerTest, QuickFramesWaitOutTheirShareAndSlowOnesNeverWait) {
  const std::vector<PaceCase> cases = {
      {"quick frames wait the rest", {1, 4, 4, 0.5}, {0, 6, 6, 9.5}},
      {"slow frames do not wait", {1, 12, 25, 10.5}, {0, 0, 0, 0}},
      {"a frame of exactly its share", {1, 10, 10}, {0, 0, 0}},
      {"within a sixteenth of the share", {1, 9.5, 4}, {0, 0, 6}},
      // A late frame gives the next ones a whole share each: no frames rushed to catch up.
      {"after a late frame", {1, 4, 35, 4, 2, 4}, {0, 6, 0, 6, 8, 6}},
      {"a slow frame among quick ones", {1, 4, 12, 4, 4}, {0, 6, 0, 6, 6}},
  };
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFrames frames;
    ASSERT_EQ(c.workMs.size(), c.waitMs.size());
    for (size_t i = 0; i < c.workMs.size(); ++i)
      EXPECT_NEAR(frames.Run(c.workMs[i]), c.waitMs[i], 1e-3) << "frame " << i;
  }
}

TEST(FramePacerTest, SleepsThatComeBackLateDoNotSlowThePace) {
  // A sleep often returns a little after it was asked to; the frames after it still end on the
  // display's beat, so a hundred quick frames take a hundred shares, not a hundred and three.
  FakeFrames frames;
  frames.lateWakeMs = 0.3;
  frames.Run(1);
  const FramePacer::Clock::time_point start = frames.now;
  for (int i = 0; i < 100; ++i) frames.Run(4);
  EXPECT_NEAR(ToMs(frames.now - start), 1000.3, 0.01);
}

TEST(FramePacerTest, TheShareIsTheDisplaysRefreshOrSixtyWhereUnknown) {
  const struct {
    double rate;
    double periodMs;
  } cases[] = {{60, 1000.0 / 60}, {144, 1000.0 / 144}, {0, 1000.0 / 60}, {-1, 1000.0 / 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    FramePacer pacer(c.rate);
    EXPECT_NEAR(ToMs(pacer.period()), c.periodMs, 1e-6);
    const FramePacer::Clock::time_point start{};
    (void)pacer.FrameShown(start);
    EXPECT_NEAR(ToMs(pacer.FrameShown(start + std::chrono::milliseconds(2))), c.periodMs - 2,
                1e-6);
  }
}

}  // namespace
