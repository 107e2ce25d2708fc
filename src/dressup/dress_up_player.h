#pragma once
// The bot's player of "DressUp": it dresses the girl (an item of every accessory category),
// makes her up (an item of every make-up category), turns her round and back, photographs her
// in a frame, shares the photo, saves it to the gallery (allowing the gallery once; in families
// mode it stands in for the grown-up there: it reads the parental gate's challenge from its
// words and passes it), closes the preview and finishes the look; then it takes the
// reward path: on every other play it watches the double-reward video first, then it takes a
// girl it has won (the gift) or leaves with No-thanks. It asks the demo for pictures of the
// dressed look, the photo preview, the congratulation pop-up and a new friend. Once a run it
// waits, hands off, for the hint of the first stage and for the hint of the reward.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/autoplay/scene_player.h"
#include "play/hint_look.h"

namespace dressup {

class DressUpPlayer final : public autoplay::ScenePlayer {
 public:
  static constexpr int kAccessoryCategories = 4;
  static constexpr int kMakeUpCategories = 6;
  static constexpr int kItems = 6;

  explicit DressUpPlayer(autoplay::PlayerContext context);

 private:
  /// The item this play picks in a category (plays pick different ones).
  [[nodiscard]] int ItemFor(int category) const;
  /// Presses `open` until `shows` appears.
  bool OpenUntil(const std::string& open, const std::string& shows);
  /// Presses the item once it has slid into view (a press of our own, then the step is over).
  bool PressOnce(const std::string& path);
  /// The pop-up's way out: a girl won is claimed and the new friend's Home pressed; else
  /// No-thanks (or, with every girl free, the pop-up's Next).
  bool LeaveTheReward();
  /// Passes the parental gate showing as a grown-up reading its words; true at once when none
  /// shows.
  bool PassGate();

  bool newFriendSeen_ = false;
  std::vector<int> gateKeys_;
  size_t gatePressed_ = 0;
  play::HintLook stageHint_, rewardHint_;
};

}  // namespace dressup
