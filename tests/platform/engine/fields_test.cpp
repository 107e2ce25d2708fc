// Arguments of methods called by name (buttons, animation events, native messages) are texts.
#include "platform/engine/fields.h"

#include <gtest/gtest.h>

namespace {

TEST(MethodArgumentTest, IntsParseOnlyWhenTheWholeTextIsANumber) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {{"7", true, 7},           {"-12", true, -12}, {" 3 ", true, 3},   {"+4", true, 4},
                        {"", false, 0},            {"3x", false, 0},   {"1.5", false, 0},  {"abc", false, 0},
                        {"99999999999", false, 0}, {"-", false, 0}};
  for (const Case& c : cases) {
    int out = -1;
    EXPECT_EQ(engine::detail::ParseIntArg(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : -1) << "a refused text leaves the value alone: " << c.text;
  }
}

TEST(MethodArgumentTest, FloatsParseOnlyFiniteNumbers) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  const Case cases[] = {{"0.5", true, 0.5f}, {"-2", true, -2.0f}, {"1e3", true, 1000.0f}, {" 0.25", true, 0.25f},
                        {"", false, 0},      {"nan", false, 0},   {"inf", false, 0},      {"1e99", false, 0},
                        {"0.5s", false, 0}};
  for (const Case& c : cases) {
    float out = -1;
    EXPECT_EQ(engine::detail::ParseFloatArg(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : -1.0f) << c.text;
  }
}

}  // namespace
