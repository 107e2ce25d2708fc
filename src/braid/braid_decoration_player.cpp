/*
 * Plays the decoration scene as a row of steps set up in the constructor, each a function that
 * reports true once its goal is reached. Colours, Next and pins are pressed by their scene paths,
 * and a press waits until its object shows. The pin steps build on each other: three pins are made
 * first, then Sticker2 is moved and Sticker3 is thrown away.
 */
#include "braid/braid_decoration_player.h"

#include <optional>
#include <string>

#include "platform/autoplay/play_session.h"
#include "platform/autoplay/step_pictures.h"
#include "platform/engine/game_object.h"

namespace braid {
namespace {

constexpr int kPins[] = {1, 4, 7};

}  // namespace

BraidDecorationPlayer::BraidDecorationPlayer(autoplay::PlayerContext context)
    : ScenePlayer(context) {
  // A different pair of colours for each play, so a run of several designs shows several.
  const int play = session().playIndex();
  // Play 0 gives hair 5 and braid 2, play 1 gives hair 8 and braid 7. As 3 and 5 share no factor
  // with 8, eight plays in a row use each colour once.
  hairColour_ = 1 + (4 + play * 3) % 8;
  braidColour_ = 1 + (1 + play * 5) % 8;
  AddStep("look at the hint", 15, [this] { return hintLook_.Done(world(), session(), "BraidDecoration"); });
  AddStep("pick a hair colour", 10, [this] {
    return PressWhenShown("Canvas/HairScroller/Colour" + std::to_string(hairColour_));
  });
  AddStep("wait for the hair spray, then Next", 15,
          [this] { return PressWhenShown("Canvas/NextbtnForHairsColor"); });
  AddStep("pick a braid colour", 10, [this] {
    return PressWhenShown("Canvas/BraidScroller/Colour" + std::to_string(braidColour_));
  });
  AddStep("wait for the braid spray, then Next", 15,
          [this] { return PressWhenShown("Canvas/NextBtn"); });
  AddStep("place three pins", 15, [this] { return PlacePins(); });
  AddStep("move a pin", 10, [this] { return MovePin(); });
  AddStep("drop a pin on a delete zone", 10, [this] { return DeletePin(); });
  AddStep("press Next", 20, [this] { return Leave(); });
}

bool BraidDecorationPlayer::PressWhenShown(const std::string& path, double rest) {
  if (!Shows(path)) {
    Complain("waiting for " + path);
    return false;
  }
  return Press(path, rest);
}

bool BraidDecorationPlayer::PlacePins() {
  if (pinsPlaced_ >= 3) {
    // Each pin can be picked up once it has landed and its task has run.
    const engine::GameObject* last = Find("HairPins/Sticker3");
    return last != nullptr && last->components().size() >= 3;
  }
  // The count rises only when the press succeeds, so a pin that does not show yet is tried again.
  if (PressWhenShown("Canvas/PinsScroller/Pin" + std::to_string(kPins[pinsPlaced_]), 0.8))
    ++pinsPlaced_;
  return false;
}

bool BraidDecorationPlayer::MovePin() {
  const std::optional<engine::Vec2> at = ScreenPoint("HairPins/Sticker2");
  const std::optional<engine::Vec2> head = ScreenPoint("Girl");
  if (!at || !head) {
    Complain("no second pin to move");
    return false;
  }
  // Over to the other side of her head, a little lower.
  const engine::Vec2 to{head->x + (at->x < head->x ? 90.0f : -90.0f), at->y - 40};
  // With the head at x 300 and the pin at (250, 400), the drag passes (320, 420) and ends at (390,
  // 360).
  return DragObject("HairPins/Sticker2", {{(at->x + to.x) / 2, at->y + 20}, to}, 0.5);
}

bool BraidDecorationPlayer::DeletePin() {
  const std::optional<engine::Vec2> zone = ScreenPoint("Delete1");
  if (!zone) {
    Complain("no delete zone");
    return false;
  }
  // After the first drag the step just watches for Sticker3 to be gone.
  if (gesturesInStep() > 0) return Find("HairPins/Sticker3") == nullptr;
  DragObject("HairPins/Sticker3", {*zone}, 0.6);
  return false;
}

bool BraidDecorationPlayer::Leave() {
  // The picture is asked for once, before the first press of this step.
  if (gesturesInStep() == 0)
    world().Extension<autoplay::StepPictures>().Request("BraidDecoration_look");
  Press("Canvas/NextBtn", 1.5);
  return false;  // the scene changing ends the player
}

}  // namespace braid
