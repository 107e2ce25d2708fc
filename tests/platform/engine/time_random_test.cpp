/*
 * Checks the engine's clock and random source directly, without a world around them. The time
 * tests pass frame lengths to BeginFrame by hand, so game, unscaled and wall time can be compared
 * with known values; only the steady clock test really sleeps. The random tests make many draws,
 * mostly from fixed seeds, and check bounds, coverage of small ranges and replay after reseeding.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <thread>
#include <vector>

#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace {

struct FrameCase {
  const char* name;
  double realSeconds;
  float timeScale;
  float deltaTime;          // expected per frame
  float unscaledDeltaTime;  // expected per frame
  double realSecondsCounted;  // expected per frame in realtimeSinceStartup
};

TEST(TimeTest, FramesAdvanceGameAndRealTime) {
  const std::vector<FrameCase> cases = {
      {"plain frame", 0.25, 1, 0.25f, 0.25f, 0.25},
      {"time scale 0 stops game time only", 0.25, 0, 0, 0.25f, 0.25},
      {"double speed", 0.25, 2, 0.5f, 0.25f, 0.25},
      {"a stall advances the game by the longest frame, the wall by all of it", 5.0, 1, 0.3333f, 0.3333f, 5.0},
      {"a stall at half speed", 5.0, 0.5f, 0.3333f * 0.5f, 0.3333f, 5.0},
      {"a clock going backwards advances nothing", -1.0, 1, 0, 0, 0},
      {"a broken clock advances nothing", std::nan(""), 1, 0, 0, 0},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time t;
    t.SetTimeScale(c.timeScale);
    // Four equal frames, so each total below is four times its per-frame value: the 5 s stall
    // gives 4 * 0.3333 = 1.3332 s of game time but 20 s of wall time.
    for (int i = 0; i < 4; ++i) t.BeginFrame(c.realSeconds);
    EXPECT_FLOAT_EQ(t.deltaTime(), c.deltaTime);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), c.unscaledDeltaTime);
    EXPECT_NEAR(t.time(), 4.0 * c.deltaTime, 1e-6);
    EXPECT_NEAR(t.unscaledTime(), 4.0 * c.unscaledDeltaTime, 1e-6);
    EXPECT_NEAR(t.realtimeSinceStartup(), 4.0 * c.realSecondsCounted, 1e-9);
    // Frames whose clock went backwards or gave NaN still count as frames.
    EXPECT_EQ(t.frameCount(), 4);
  }
}

TEST(TimeTest, NegativeTimeScaleStopsTime) {
  engine::Time t;
  t.SetTimeScale(-2);
  t.BeginFrame(0.1);
  EXPECT_EQ(t.time(), 0.0);
  EXPECT_GT(t.unscaledTime(), 0.0);
}

TEST(TimeTest, SteadyClockMeasuresFromTheFirstFrame) {
  engine::SteadyClock clock;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(clock.NextFrameSeconds(), 0.0) << "start-up is not play time";
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Only a lower bound: a sleep may overrun by any amount, but it does not return early.
  EXPECT_GE(clock.NextFrameSeconds(), 0.005);
}

struct IntRangeCase {
  int min;
  int maxExclusive;
};

TEST(RandomTest, IntRangeCoversTheRangeAndNeverReturnsTheUpperBound) {
  const std::vector<IntRangeCase> cases = {{0, 1},  {0, 2},     {0, 10},
                                           {-3, 3}, {100, 107}, {INT_MAX - 2, INT_MAX}};
  engine::Random random(7);
  for (const IntRangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
    std::set<int> seen;
    // The widest range here has 10 values, so missing one in 2000 draws has a chance of about
    // 0.9^2000, practically none.
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min) << "every value comes up";
  }
}

// The width of this range, 2^32 - 1, does not fit in an int, so working it out in signed
// arithmetic would overflow.
TEST(RandomTest, IntRangeOverTheWholeIntRangeStaysInside) {
  engine::Random random(3);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = random.Range(INT_MIN, INT_MAX);
    ASSERT_NE(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, EmptyOrReversedIntRangeReturnsTheLowerBound) {
  engine::Random random;
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
  // One draw in 2^24 lands on each end; this seed reaches both within 200,000 draws, and a
  // fixed seed makes it the same run every time.
  engine::Random random(686);
  bool sawZero = false;
  bool sawOne = false;
  for (int i = 0; i < 200'000 && !(sawZero && sawOne); ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sawZero |= v == 0.0f;
    sawOne |= v == 1.0f;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawOne);
}

TEST(RandomTest, FloatRangeStaysWithinAnyBounds) {
  engine::Random random(11);
  for (int i = 0; i < 5000; ++i) {
    const float a = random.Range(-2.5f, 7.0f);
    ASSERT_GE(a, -2.5f);
    ASSERT_LE(a, 7.0f);
    // Reversed float bounds still span the interval between them, unlike the int overload, which
    // returns its first argument.
    const float reversed = random.Range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, SameSeedReplaysTheSameDraws) {
  // Mixes int and float draws so that both kinds must replay in step; a double holds either
  // exactly, so the vectors can be compared with ==.
  auto draws = [](engine::Random& r) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(r.Range(0, 1000));
      out.push_back(r.Range(-1.0f, 1.0f));
    }
    return out;
  };
  engine::Random a(42);
  engine::Random b(42);
  engine::Random c(43);
  const auto first = draws(a);
  EXPECT_EQ(first, draws(b));
  EXPECT_NE(first, draws(c));
  // The generator is already 100 draws along here, so matching `first` again needs its state to be
  // fully reset.
  a.Seed(42);
  EXPECT_EQ(draws(a), first) << "reseeding starts the sequence over";
}

}  // namespace
