// The braid scene's table of side rules: a row the scene would never read (a second row for
// the same design, side and step) is a design taught wrong.
#include "braid/side_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

TEST(SideRules, EveryDesignSideAndStepHasOneRowAtMost) {
  std::set<std::tuple<int, int, braid::SideStep>> seen;
  std::set<int> designs;
  for (const braid::SideRule& rule : braid::SideRules()) {
    EXPECT_TRUE(seen.insert({rule.design, rule.side, rule.step}).second)
        << "design " << rule.design << " side " << rule.side << " has a second row";
    EXPECT_EQ(braid::FindSideRule(rule.design, rule.side, rule.step), &rule);
    designs.insert(rule.design);
  }
  EXPECT_EQ(designs, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}));
  EXPECT_EQ(braid::FindSideRule(11, 1, braid::SideStep::End), nullptr) << "there is no design 11";
}

}  // namespace
