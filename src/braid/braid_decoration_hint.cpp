// What the decoration's hint shows: a colour, Next, a pin (play/hint_hand.h).
#include <vector>

#include "braid/braid_decoration.h"
#include "platform/engine/game_object.h"

namespace braid {

// The tests run from the last stage of the scene back to the first, so the first one that holds
// names the next move; with no strip showing there is no hint.
std::optional<play::HintGesture> BraidDecoration::CurrentHint() const {
  const auto buttons = [](const std::vector<engine::Ref<engine::Button>>& list) {
    std::vector<const engine::GameObject*> out;
    // References that resolve to nothing are skipped, and the buttons keep the order of their
    // list.
    for (const auto& ref : list)
      if (const engine::Button* button = ref.Get()) out.push_back(&button->gameObject());
    return out;
  };
  const engine::GameObject* pins = PinsScroller.Get();
  if (pins != nullptr && pins->activeInHierarchy()) {
    // Until a pin has been made Next is passed over and the tray is pointed at; once Counter is
    // above 0 Next comes first, with the tray as fallback.
    if (Counter > 0)
      if (auto next = play::HintGesture::TapOn("press Next", NextBtn.Get())) return next;
    return play::HintGesture::TapOnFirstChild("tap a hair pin", pins);
  }
  // Each Next shows once its spray is done.
  if (auto next = play::HintGesture::TapOn("press Next", NextbtnForHairsColor.Get())) return next;
  if (auto next = play::HintGesture::TapOn("press Next", NextBtn.Get())) return next;
  if (const engine::GameObject* strip = BraidScroller.Get(); strip != nullptr && strip->activeInHierarchy())
    return play::HintGesture::TapOnFirst("tap a braid colour", buttons(BraidsColorbtns));
  if (const engine::GameObject* strip = HairScroller.Get(); strip != nullptr && strip->activeInHierarchy())
    return play::HintGesture::TapOnFirst("tap a hair colour", buttons(HairsColorbtns));
  return std::nullopt;
}

}  // namespace braid
