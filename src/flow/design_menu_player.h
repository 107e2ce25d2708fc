#pragma once
// The bot's player of the design menu "DesignSelection", the hub every play starts from and
// returns to. Seeing the menu again ends the play under way. Then it plays the next one the way
// a child would: it waits for the design strip to slide in, swipes it forward two pages and
// back, picks the girl, pages to the design with the Next button and presses it. A design or
// girl still locked in the store is refused before the finger touches anything: the bot never
// unlocks anything. Told to change the girl, it picks for each later play the next girl of the
// row whose lock is open, so the girls the reward has freed take their turn too.
#include <optional>
#include <string>

#include "platform/autoplay/scene_player.h"

namespace engine {
class GameObject;
}

namespace flow {

class DesignMenuPlayer final : public autoplay::ScenePlayer {
 public:
  explicit DesignMenuPlayer(autoplay::PlayerContext context);

 private:
  int design_ = 0;
  int character_ = 0;
  double enteredAt_ = 0;
  int startPage_ = 0;
  int targetPage_ = -1;

  /// The girl after the last play's whose lock is open; she is the session's girl from now.
  void ChooseNextCharacter();
  bool RefuseWhatIsLocked();
  bool WaitForStrip();
  bool PickCharacter();
  bool PageToDesign();
  bool PressDesign();

  /// The lock laid over the menu item at `path` whose key the store does not hold open, or
  /// nullptr (no lock, or an open one).
  [[nodiscard]] const engine::GameObject* ClosedLockOn(const std::string& path);
  /// Page of the design strip whose button sits still in the middle of the view; none while
  /// the strip moves (or when it is missing).
  [[nodiscard]] std::optional<int> CentredPage();
  [[nodiscard]] int PageCount();
  [[nodiscard]] std::optional<int> PageOfDesign(int design);
  /// One paging gesture towards targetPage_ (swipes, or taps on the arrow buttons); true once
  /// the strip rests on that page.
  bool PageTowards(bool withButtons);
};

}  // namespace flow
