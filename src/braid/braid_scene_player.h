#pragma once
// The bot's player of the braid scene "BraidScene", as a child plays it: it takes the brush,
// traces the guide that pops up dot by dot with the brush's tip, lets go, and does the next
// one; when the band waits (designs 4 and 8) it drags the band onto the hair; when Next shows
// it presses it. Each finished side and the finished design are pictured (--screenshots). Once a
// run it first waits, hands off, for the hint to show the first guide.
#include <optional>
#include <string>
#include <vector>

#include "platform/autoplay/scene_player.h"
#include "play/hint_look.h"

namespace braid {

class BraidScenePlayer final : public autoplay::ScenePlayer {
 public:
  explicit BraidScenePlayer(autoplay::PlayerContext context);

 private:
  int design_ = 0;
  int sidesShown_ = 0;
  int lastTraced_ = 0;
  int triesOfGuide_ = 0;
  play::HintLook hintLook_;

  bool Braid();
  bool PressNext();
  /// The guide being traced now: the first of the design's guides still shown.
  [[nodiscard]] std::optional<int> CurrentGuide() const;
  [[nodiscard]] std::string Base() const;
  /// Screen points of guide n's dots as they lie when it has popped up.
  [[nodiscard]] std::vector<engine::Vec2> DotsOf(int n) const;
  void PictureNewSides();
};

}  // namespace braid
