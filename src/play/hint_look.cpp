#include "play/hint_look.h"

#include "platform/autoplay/play_session.h"
#include "platform/autoplay/step_pictures.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "play/hint_hand.h"

namespace play {
namespace {

constexpr float kPictureAfter = 0.8f;

}  // namespace

bool HintLook::Done(engine::World& world, autoplay::PlaySession& session, const std::string& scene) {
  const std::string name = scene + "_hint";
  if (!wanted_) wanted_ = session.FirstTime(name);
  if (!*wanted_) return true;
  const engine::GameObject* root = world.Find(HintHand::kObjectName);
  const HintHand* hint = root != nullptr ? root->GetComponent<HintHand>() : nullptr;
  // Pictured a moment after it came, when the hand is on its way through the gesture.
  if (hint == nullptr || hint->secondsShown() < kPictureAfter) return false;
  world.Extension<autoplay::StepPictures>().Request(name);
  wanted_ = false;
  return true;
}

}  // namespace play
