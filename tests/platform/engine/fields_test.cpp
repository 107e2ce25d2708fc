// Arguments of methods called by name (buttons, animation events, native messages) are texts.
#include "platform/engine/fields.h"

#include <gtest/gtest.h>

namespace {

// Values out of order, negative and far apart, and names spelled over several lines: the names
// must still sit beside their own values.
enum class Odd { Second = 5, First = -1, Far = 40 };
// The line break and uneven spaces are part of the test, so joining or tidying this list would
// drop the case.
GAME_ENUM_NAMES(Odd, Second,
                First,   Far)

struct Holder {
  enum class Inner { Up, Down };
  // The test calls GameEnumNames unqualified from outside Holder, so what this makes must be
  // reachable by argument-dependent lookup on Inner.
  GAME_NESTED_ENUM_NAMES(Inner, Up, Down)
};

TEST(EnumNamesTest, EachNameSitsBesideItsOwnValue) {
  struct Case {
    int value;
    std::string_view name;
  };
  // Being constexpr, this also requires that the table can be built at compile time.
  constexpr auto odd = GameEnumNames(Odd{});
  const Case oddCases[] = {{5, "Second"}, {-1, "First"}, {40, "Far"}};
  // Must stop the test on a mismatch, because the loop indexes oddCases by the size of odd and a
  // longer table would read past its end.
  ASSERT_EQ(odd.size(), std::size(oddCases));
  for (size_t i = 0; i < odd.size(); ++i) {
    EXPECT_EQ(odd[i].value, oddCases[i].value) << i;
    EXPECT_EQ(odd[i].name, oddCases[i].name) << i;
  }
  constexpr auto inner = GameEnumNames(Holder::Inner{});
  ASSERT_EQ(inner.size(), 2u);
  EXPECT_EQ(inner[1].name, "Down");
  EXPECT_EQ(inner[1].value, 1);
}

TEST(EnumNamesTest, AFieldFindsValuesByExactNameAndNamesItsValues) {
  int raw = 40;
  static constexpr auto kNames = GameEnumNames(Odd{});
  engine::EnumField field(raw, kNames);
  EXPECT_EQ(field.ValueOf("First"), -1);
  EXPECT_EQ(field.ValueOf("first"), std::nullopt) << "names are matched exactly, as the C++ spells them";
  EXPECT_EQ(field.ValueOf(""), std::nullopt);
  EXPECT_EQ(field.NameOf(raw), "Far");
  EXPECT_EQ(field.NameOf(6), "") << "a number no value has";
  // The order is that of the declaration; sorting by value would give First (-1), Second (5), Far
  // (40).
  EXPECT_EQ(field.KnownNames(), "Second, First, Far");
}

TEST(MethodArgumentTest, IntsParseOnlyWhenTheWholeTextIsANumber) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Blanks around the number are accepted, but anything else left over refuses the text.
  // 99999999999 is above 2147483647, the largest 32-bit int, and must be refused rather than
  // wrapped or clamped.
  const Case cases[] = {{"7", true, 7},           {"-12", true, -12}, {" 3 ", true, 3},   {"+4", true, 4},
                        {"", false, 0},            {"3x", false, 0},   {"1.5", false, 0},  {"abc", false, 0},
                        {"99999999999", false, 0}, {"-", false, 0}};
  for (const Case& c : cases) {
    // No accepted row parses to -1, so finding it afterwards proves that nothing was written. The
    // 0 in the refused rows is only filler and is not compared.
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
  // 1e99 is a well-formed number but far above the float maximum of about 3.4e38, so it counts as
  // not finite, like nan and inf.
  const Case cases[] = {{"0.5", true, 0.5f}, {"-2", true, -2.0f}, {"1e3", true, 1000.0f}, {" 0.25", true, 0.25f},
                        {"", false, 0},      {"nan", false, 0},   {"inf", false, 0},      {"1e99", false, 0},
                        {"0.5s", false, 0}};
  for (const Case& c : cases) {
    float out = -1;
    EXPECT_EQ(engine::detail::ParseFloatArg(c.text, out), c.ok) << c.text;
    // Exact comparison works because each accepted value, such as 0.25 or 1000, has an exact
    // binary form.
    EXPECT_EQ(out, c.ok ? c.value : -1.0f) << c.text;
  }
}

}  // namespace
