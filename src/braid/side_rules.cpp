/*
 * Holds the braid designs' side endings as one constant table and answers lookups in it. A row is
 * found by design, side and step together, and it carries both the sequence to run and the guide
 * values to set, so the code that ends a side needs no branches per design. Nothing here changes
 * at run time: the functions hand out views and pointers into the table itself, and a combination
 * without a row gives null.
 */
#include "braid/side_rules.h"

#include <array>

namespace braid {
namespace {

using enum SideEnd;
// A row that leaves out its step belongs to the moment the side ends, so this short name appears
// just in the rows that run after the close.
constexpr SideStep kAfterClose = SideStep::AfterClose;

// The array's size is deduced, so adding a row needs no count changed. Design, side and step form
// the key and must stay unique, because the lookup stops at the first match. A value left out is
// not the same as zero: design 14, side 1 names no rotation, so the angle stays as it was, while
// design 6, side 3 writes rotation 0 and really sets it. A row may also have both a sequence and
// values, as design 12, side 2 does with FirstBun and jump 9.
constexpr std::array kRules = {
    // Design 1: two strands, then done.
    SideRule{.design = 1, .side = 1, .jump = 9, .rotation = -71},
    SideRule{.design = 1, .side = 2, .jump = 15, .rotation = 61},
    SideRule{.design = 1, .side = 3, .run = DoneAtOnce},
    // Designs 2 and 3: three sides, then the bun.
    SideRule{.design = 2, .side = 1, .jump = 8, .rotation = -60},
    SideRule{.design = 2, .side = 2, .jump = 13, .rotation = 60},
    SideRule{.design = 2, .side = 3, .jump = 18, .rotation = -60},
    SideRule{.design = 2, .side = 5, .run = DoneShowingFirstBun},
    SideRule{.design = 3, .side = 1, .jump = 8, .rotation = -60},
    SideRule{.design = 3, .side = 2, .jump = 13, .rotation = 118},
    SideRule{.design = 3, .side = 3, .jump = 18, .rotation = -118},
    SideRule{.design = 3, .side = 5, .run = FinishShowingFirstBun},
    // Design 4: the band, then three sides and the flowers.
    SideRule{.design = 4, .side = 1, .run = BandStart},
    SideRule{.design = 4, .side = 2, .jump = 9, .rotation = 60},
    SideRule{.design = 4, .side = 3, .jump = 14, .rotation = -90},
    SideRule{.design = 4, .side = 4, .jump = 19, .rotation = 98},
    SideRule{.design = 4, .side = 5, .rotation = 98, .flowerNot = true},
    // Design 5: a fan of two, then one side.
    SideRule{.design = 5, .side = 1, .run = FanClose},
    SideRule{.design = 5, .side = 2, .run = FanClose},
    SideRule{.design = 5,
             .side = 2,
             .step = kAfterClose,
             .jump = 9,
             .rotation = 90,
             .steps = 5,
             .goesOn = true,
             .sideLayerOff = true},
    SideRule{.design = 5, .side = 3, .jump = 14, .rotation = -100.14f, .steps = 5},
    SideRule{.design = 5, .side = 4, .run = FinishShowingSide},
    // Design 6: a fan of one, then two sides.
    SideRule{.design = 6, .side = 1, .run = FanClose},
    SideRule{.design = 6,
             .side = 1,
             .step = kAfterClose,
             .jump = 5,
             .rotation = 50,
             .steps = 5,
             .goesOn = true,
             .sideLayerOff = true},
    SideRule{.design = 6, .side = 2, .jump = 11, .rotation = -50, .steps = 5},
    SideRule{.design = 6, .side = 3, .jump = 20, .rotation = 0, .steps = 4},
    SideRule{.design = 6, .side = 4, .run = FinishFan},
    // Designs 7 and 9: three sides, the flowers, then the fan settles.
    SideRule{.design = 7, .side = 1, .jump = 8, .rotation = 60},
    SideRule{.design = 7, .side = 2, .jump = 13, .rotation = -90},
    SideRule{.design = 7, .side = 3, .jump = 18, .rotation = 98},
    SideRule{.design = 7, .side = 4, .jump = 30, .rotation = 0, .steps = 4, .flowerNot = true},
    SideRule{.design = 7, .side = 5, .run = FinishFan},
    SideRule{.design = 9, .side = 1, .jump = 8, .rotation = -57},
    SideRule{.design = 9, .side = 2, .jump = 13, .rotation = -60},
    SideRule{.design = 9, .side = 3, .jump = 18, .rotation = 75},
    SideRule{.design = 9, .side = 4, .jump = 30, .rotation = 0, .steps = 4, .flowerNot = true},
    SideRule{.design = 9, .side = 5, .run = FinishFan},
    // Design 8: the band, three sides, then the big braid.
    SideRule{.design = 8, .side = 1, .run = BandStart},
    SideRule{.design = 8, .side = 2, .jump = 9, .rotation = 60},
    SideRule{.design = 8, .side = 3, .jump = 14, .rotation = -50},
    SideRule{.design = 8, .side = 4, .jump = 19, .rotation = 83},
    SideRule{.design = 8, .side = 5, .jump = 239, .rotation = 35, .steps = 7},
    SideRule{.design = 8, .side = 6, .run = BigBraidGather},
    SideRule{.design = 8, .side = 7, .run = BigBraidFinish},
    // Design 10: six sides, the bun, then its fan.
    SideRule{.design = 10, .side = 1, .jump = 8, .rotation = 50},
    SideRule{.design = 10, .side = 2, .jump = 13, .rotation = -50},
    SideRule{.design = 10, .side = 3, .jump = 18, .rotation = -60},
    SideRule{.design = 10, .side = 4, .jump = 23, .rotation = 60},
    SideRule{.design = 10, .side = 5, .jump = 28, .rotation = 55},
    SideRule{.design = 10, .side = 6, .jump = 33, .rotation = -90},
    SideRule{.design = 10, .side = 7, .step = kAfterClose, .steps = 1},
    SideRule{
        .design = 10, .side = 8, .run = PraisedFirstBun, .jump = 332, .rotation = 0, .steps = 4},
    SideRule{.design = 10, .side = 9, .run = DoneFanOfTen},
    // Design 12: a bun, a side, then the second bun.
    SideRule{.design = 12, .side = 1, .steps = 1},
    SideRule{.design = 12, .side = 2, .run = FirstBun, .jump = 9, .rotation = -90, .steps = 5},
    SideRule{.design = 12, .side = 2, .step = kAfterClose, .goesOn = true},
    SideRule{.design = 12, .side = 3, .jump = 14, .rotation = -90},
    SideRule{.design = 12, .side = 4, .step = kAfterClose, .steps = 1},
    SideRule{.design = 12, .side = 5, .run = DoneShowingSecondBun},
    // Design 13: two buns between the sides.
    SideRule{.design = 13, .side = 1, .steps = 1},
    SideRule{.design = 13, .side = 2, .run = FirstBun, .jump = 9, .rotation = -122, .steps = 5},
    SideRule{.design = 13, .side = 2, .step = kAfterClose, .goesOn = true},
    SideRule{.design = 13, .side = 3, .steps = 1},
    SideRule{.design = 13, .side = 4, .run = SecondBun, .jump = 15, .rotation = -121, .steps = 5},
    SideRule{.design = 13, .side = 4, .step = kAfterClose, .goesOn = true},
    SideRule{.design = 13, .side = 5, .jump = 20, .rotation = 128, .steps = 5},
    SideRule{.design = 13, .side = 6, .jump = 25, .rotation = 100},
    SideRule{.design = 13, .side = 7, .jump = 225, .flowerNot = true},
    // Design 14: the flowers all along.
    SideRule{.design = 14, .side = 1, .jump = 13, .flowerNot = true},
    SideRule{.design = 14, .side = 2, .jump = 23, .steps = 5, .flowerNot = true},
    SideRule{.design = 14, .side = 3, .flowerNot = true},
    // Design 15: two buns, two sides, then the bold guides.
    SideRule{.design = 15, .side = 1, .steps = 1},
    SideRule{.design = 15, .side = 2, .run = FirstBun, .steps = 1},
    SideRule{.design = 15,
             .side = 3,
             .run = SecondBun,
             .jump = 15,
             .rotation = 20,
             .steps = 5,
             .flowerNot = true},
    SideRule{.design = 15, .side = 4, .jump = 20, .rotation = 20, .steps = 5},
    SideRule{.design = 15, .side = 5, .bold = true},
};

}  // namespace

// The span points at the static table, so it stays valid for the whole run and copies no rows.
std::span<const SideRule> SideRules() { return kRules; }

// The step tells apart two rows of the same side. For design 5, side 2, End gives the FanClose
// row, which has no guide values, and AfterClose gives the row with jump 9, rotation 90 and 5
// steps. Asking with the wrong step therefore finds another row or none.
const SideRule* FindSideRule(int design, int side, SideStep step) {
  // The loop must bind by reference: the address returned below is that of the table's own row,
  // which outlives the call, whereas the address of a loop copy would dangle. A plain scan is
  // enough for a table this small, and row order matters only for reading.
  for (const SideRule& rule : kRules)
    if (rule.design == design && rule.side == side && rule.step == step) return &rule;
  // Null is an ordinary answer and callers have to check for it: design 2 has rows for sides 1, 2,
  // 3 and 5, so the end of side 4 lands here, as does design 10, side 7 when asked with End.
  return nullptr;
}

}  // namespace braid
