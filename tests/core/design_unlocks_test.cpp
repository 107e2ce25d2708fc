// The whole-game order must be playable by a child from a fresh store: every design once, none
// before the design that opens it.
#include "core/design_unlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

namespace du = core::design_unlocks;

TEST(DesignUnlockTable, PlayableOrderHasEveryDesignOnceEachAfterItsOpener) {
  const std::vector<int> order = du::PlayableOrderOfAll();
  EXPECT_EQ(std::set<int>(order.begin(), order.end()),
            std::set<int>(du::kDesigns.begin(), du::kDesigns.end()));
  EXPECT_EQ(order.size(), du::kDesigns.size());
  const auto at = [&](int design) {
    return std::find(order.begin(), order.end(), design) - order.begin();
  };
  for (const du::Unlock& u : du::kOnCompletion) {
    SCOPED_TRACE(u.opens);
    EXPECT_LT(at(u.finished), at(u.opens));
  }
  // The seven open designs come first, by number; 3 and 2 wait for designs that are locked too.
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 7),
            (std::vector<int>{1, 4, 5, 7, 9, 13, 15}));
  EXPECT_EQ(std::vector<int>(order.end() - 2, order.end()), (std::vector<int>{2, 3}));
}

TEST(DesignUnlockTable, LooksUpByEitherEnd) {
  ASSERT_TRUE(du::OnFinishing(1).has_value());
  EXPECT_EQ(du::OnFinishing(1)->key, "style12btnLock");
  EXPECT_EQ(du::Opening(12)->finished, 1);
  EXPECT_FALSE(du::OnFinishing(13).has_value());
  EXPECT_FALSE(du::Opening(13).has_value());
}

}  // namespace
