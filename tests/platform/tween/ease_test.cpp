/*
 * Checks the easing library against reference formulas written here in double precision. A table
 * pairs each listed curve with its formula, and both tests walk that table, so a new row gets both
 * checks. One test compares values inside the run within a tolerance; the other demands exact
 * ends, also for times outside 0 to 1 and for NaN.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using tween::Ease;

constexpr double kPi = 3.14159265358979323846;

// The textbook forms of each curve, written out independently of the library we ease with.
double BounceOut(double t) {
  // n is d squared, so the first arc, n * t * t, reaches exactly 1 at t = 1 / d, about 0.364,
  // where the next arc takes over.
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  // u is the distance from the centre of an arc and `peak` the value there, the lowest of that
  // arc. For t = 0.5, u is about -0.0455 and the result 0.015625 + 0.75 = 0.765625.
  auto arc = [n](double u, double peak) { return n * u * u + peak; };
  if (t < 2 / d) return arc(t - 1.5 / d, 0.75);
  if (t < 2.5 / d) return arc(t - 2.25 / d, 0.9375);
  return arc(t - 2.625 / d, 0.984375);
}

struct Curve {
  const char* name;
  Ease ease;
  // A std::function, so a row can hold a lambda or a plain function such as BounceOut.
  std::function<double(double)> reference;
};

// Sets how far the Back curves swing past their ends: InBack at t = 0.5 gives about -0.088.
// InOutBack uses the larger constant below, about 2.595.
const double kBack = 1.70158;
const double kBackInOut = kBack * 1.525;

const Curve kCurves[] = {
    {"Linear", Ease::Linear, [](double t) { return t; }},
    {"InQuad", Ease::InQuad, [](double t) { return t * t; }},
    {"OutQuad", Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {"InOutQuad", Ease::InOutQuad,
     [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {"InCubic", Ease::InCubic, [](double t) { return t * t * t; }},
    {"OutCubic", Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {"InOutCubic", Ease::InOutCubic,
     [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {"InQuart", Ease::InQuart, [](double t) { return std::pow(t, 4); }},
    {"OutQuart", Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
    {"InOutQuart", Ease::InOutQuart,
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {"InQuint", Ease::InQuint, [](double t) { return std::pow(t, 5); }},
    {"OutQuint", Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
    {"InOutQuint", Ease::InOutQuint,
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {"InSine", Ease::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {"OutSine", Ease::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
    {"InOutSine", Ease::InOutSine, [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {"InExpo", Ease::InExpo, [](double t) { return std::pow(2, 10 * t - 10); }},
    {"OutExpo", Ease::OutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
    {"InOutExpo", Ease::InOutExpo,
     [](double t) {
       // The halves mirror each other: t = 0.25 gives 0.015625 and t = 0.75 gives 0.984375.
       return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {"InCirc", Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {"OutCirc", Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {"InOutCirc", Ease::InOutCirc,
     [](double t) {
       return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {"InBounce", Ease::InBounce, [](double t) { return 1 - BounceOut(1 - t); }},
    {"OutBounce", Ease::OutBounce, BounceOut},
    {"InOutBounce", Ease::InOutBounce,
     [](double t) {
       // Each half runs BounceOut over its full range at half height, the first one mirrored: t =
       // 0.25 gives (1 - 0.765625) / 2 = 0.1171875.
       return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
     }},
    {"InElastic", Ease::InElastic,
     [](double t) { return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * 2 * kPi / 3); }},
    {"OutElastic", Ease::OutElastic,
     [](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * 2 * kPi / 3) + 1; }},
    {"InOutElastic", Ease::InOutElastic,
     [](double t) {
       const double c = 2 * kPi / 4.5;
       return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                      : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
     }},
    {"InBack", Ease::InBack,
     [](double t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
    {"OutBack", Ease::OutBack,
     [](double t) {
       return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
     }},
    {"InOutBack", Ease::InOutBack,
     [](double t) {
       return t < 0.5
                  ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                  : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
     }},
};

TEST(EaseTest, EveryCurveMatchesItsFormulaAtSampleTimes) {
  for (const Curve& curve : kCurves) {
    SCOPED_TRACE(curve.name);
    // These times are exact in binary, so the float and the double formula get the same t. At 0.5
    // the two-part curves take their second branch.
    for (float t : {0.25f, 0.5f, 0.75f}) {
      EXPECT_NEAR(tween::Evaluate(curve.ease, t), curve.reference(t), 2e-4) << "at t=" << t;
    }
  }
}

TEST(EaseTest, EveryCurveStartsAndLandsExactly) {
  // The exponential and elastic formulas miss their ends by a little; tweens must not.
  for (const Curve& curve : kCurves) {
    SCOPED_TRACE(curve.name);
    // The InExpo formula gives 2^-10 here, about 0.00098, so Evaluate has to treat the ends apart
    // from the formula.
    EXPECT_EQ(tween::Evaluate(curve.ease, 0.0f), 0.0f);
    EXPECT_EQ(tween::Evaluate(curve.ease, 1.0f), 1.0f);
    EXPECT_EQ(tween::Evaluate(curve.ease, -3.0f), 0.0f);
    EXPECT_EQ(tween::Evaluate(curve.ease, 7.0f), 1.0f);
    // Comparisons such as t <= 0 are false for NaN, so a plain range check does not catch it; it
    // has to count as the start.
    EXPECT_EQ(tween::Evaluate(curve.ease, std::nanf("")), 0.0f);
  }
}

}  // namespace
