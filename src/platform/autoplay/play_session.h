#pragma once
// What the bot was asked to play and how far it got: the plays in order (one design each, with
// one girl), which play is under way, and how the run ended. Scene players read it and mark a
// play's start and end; the driver reads the outcome.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace autoplay {

/// What the bot plays: each design in turn, with `character` or, when `changeCharacter` is
/// set, with `character` first and then the next girl open in the menu for each later play.
struct PlayOrder {
  std::vector<int> designs{13};
  int character = 2;
  bool changeCharacter = false;
};

enum class Outcome {
  Playing,
  /// Every play of the order is over.
  Done,
  /// A step ran out of time; stuckAt() names it.
  Stuck,
  /// The order asks for something a child could not play (a locked design); reason() says what.
  Refused,
};

class PlaySession {
 public:
  explicit PlaySession(PlayOrder order);
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  [[nodiscard]] const PlayOrder& order() const { return order_; }
  /// The girl of the play under way or next.
  [[nodiscard]] int character() const { return character_; }
  /// The hub's player chose the girl of the next play (only before it is under way).
  void SetCharacter(int character);
  /// Design of the play under way, or of the next one; none once every play is over.
  [[nodiscard]] std::optional<int> design() const;
  /// 0-based index of the play under way or next.
  [[nodiscard]] int playIndex() const { return playIndex_; }
  [[nodiscard]] int playCount() const { return static_cast<int>(order_.designs.size()); }
  [[nodiscard]] bool playUnderWay() const { return underWay_; }

  /// The hub's player chose the design: the play is under way (again is harmless).
  void BeginPlay();
  /// The hub shows again after a play: that play is over. After the last one the run is done.
  void EndPlay();

  [[nodiscard]] Outcome outcome() const { return outcome_; }
  [[nodiscard]] bool finished() const { return outcome_ != Outcome::Playing; }
  /// The step that got stuck (empty otherwise).
  [[nodiscard]] const std::string& stuckAt() const { return step_; }
  /// Why the bot refused to play (empty otherwise).
  [[nodiscard]] const std::string& reason() const { return reason_; }

  /// True the first time `what` is asked in this run: what the bot shows once a run (a look at
  /// a scene's hint) rather than once a play.
  [[nodiscard]] bool FirstTime(std::string_view what) { return seenOnce_.emplace(what).second; }

  /// The run is over: stuck at `step` (logged by the driver).
  void MarkStuck(std::string_view step);
  /// The run is over: the order cannot be played; logged here as an error.
  void Refuse(std::string reason);

 private:
  PlayOrder order_;
  int playIndex_ = 0;
  int character_ = 0;
  bool underWay_ = false;
  Outcome outcome_ = Outcome::Playing;
  std::string step_;
  std::string reason_;
  std::set<std::string, std::less<>> seenOnce_;
};

}  // namespace autoplay
