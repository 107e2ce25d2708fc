#pragma once
// The bot's player of the decoration "BraidDecoration", as a child plays it: a hair colour,
// Next, a braid colour, Next, three pins on her hair, one pin moved, one dropped in the bin,
// and Next. The decorated look is pictured (--screenshots) before the last Next. Once a run it
// first waits, hands off, for the hint to point at a colour.
#include <string>

#include "platform/autoplay/scene_player.h"
#include "play/hint_look.h"

namespace braid {

class BraidDecorationPlayer final : public autoplay::ScenePlayer {
 public:
  explicit BraidDecorationPlayer(autoplay::PlayerContext context);

 private:
  int hairColour_ = 5;
  int braidColour_ = 2;
  int pinsPlaced_ = 0;
  play::HintLook hintLook_;

  bool PressWhenShown(const std::string& path, double rest = 0.5);
  bool PlacePins();
  bool MovePin();
  bool DeletePin();
  bool Leave();
};

}  // namespace braid
