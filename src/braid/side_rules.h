#pragma once
// Each design's rules for the end of a side of the braid scene, as rows: which design, which
// side, what sequence runs, then which guide values the next side starts from. A new design
// is taught here, a row for each of its sides that does something.
#include <optional>
#include <span>

namespace braid {

/// The named sequence a side's end runs before the row's values are set.
enum class SideEnd {
  None,
  BandStart,              // the band goes on
  FanClose,               // a side of a fan closes
  FirstBun,               // the first bun is done
  SecondBun,              // the second bun is done
  PraisedFirstBun,        // praise, then the first bun is done
  DoneAtOnce,             // the design is over: praise, Next, the brush retires
  DoneShowingFirstBun,    // the design is over with praise; the first bun shows
  FinishShowingFirstBun,  // the design is over; the first bun shows
  FinishShowingSide,      // the design is over; its last side shows, with no layer counted
  FinishFan,              // the design is over; the fan's strands settle
  DoneFanOfTen,           // the end of design 10: its fan in its own form, praise, Next
  DoneShowingSecondBun,   // the design is over; the second bun shows
  BigBraidGather,         // the big braid gathers the strands
  BigBraidFinish,         // the big braid is done
};

/// Where in the end of a side a row runs: as the side ends, or after the side close.
enum class SideStep { End, AfterClose };

struct SideRule {
  int design = 0;
  int side = 0;
  SideStep step = SideStep::End;
  SideEnd run = SideEnd::None;
  /// The next side's guide values; none: as they were.
  std::optional<int> jump{};
  std::optional<float> rotation{};
  std::optional<int> steps{};
  bool flowerNot = false;
  bool bold = false;
  /// After the close: the design goes on (AllDone cleared) and the side layer is off.
  bool goesOn = false;
  bool sideLayerOff = false;
};

/// Every design's rows.
[[nodiscard]] std::span<const SideRule> SideRules();
/// The row of `design` for the end of `side` at `step`, if it has one.
[[nodiscard]] const SideRule* FindSideRule(int design, int side, SideStep step);

}  // namespace braid
