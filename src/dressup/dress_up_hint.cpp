// What the dress-up's hint shows at each stage (play/hint_hand.h).
#include <string_view>

#include "dressup/dress_up.h"
#include "platform/engine/game_object.h"

namespace dressup {

// Checks run from whatever covers the scene down to the stage's own controls, and the first match
// wins. An empty result means there is nothing to point at.
std::optional<play::HintGesture> DressUp::CurrentHint() const {
  const auto shows = [](const engine::ObjectRef& ref) {
    const engine::GameObject* o = ref.Get();
    return o != nullptr && o->activeInHierarchy();
  };
  // Null stands for both an unset reference and a path that is not found.
  const auto child = [](const engine::ObjectRef& ref, std::string_view path) -> const engine::GameObject* {
    const engine::GameObject* o = ref.Get();
    const engine::Transform* t = o != nullptr ? o->transform().Find(path) : nullptr;
    return t != nullptr ? &t->gameObject() : nullptr;
  };
  if (shows(BlackBg)) return std::nullopt;  // the next stage is coming in
  if (shows(SelectCharPop)) {
    // The gift comes first, then Next, then the way home; each is tried only when the one before
    // gave no gesture.
    if (auto gift = play::HintGesture::TapOn("tap the gift", child(SelectCharPop, "Holder/Popup/Claim"))) return gift;
    if (auto next = play::HintGesture::TapOn("press Next", child(SelectCharPop, "Holder/Popup/AllUnlocked/Next")))
      return next;
    return play::HintGesture::TapOn("go home", child(SelectCharPop, "Holder/Popup/NoThanks"));
  }
  if (completed_) return std::nullopt;
  switch (nxt) {
    case 0:
      return StageHint(DressUpGrid.Get(), SubGrid.Get());
    case 1:
      return StageHint(child(MakeUpPanel, "MakeupScroller/Bar"), SubGridMakeUp.Get());
    default:
      break;
  }
  // Any nxt of 2 or more lands here. The photo steps are tested from last to first, so with the
  // frames open and no preview showing, the hint is to pick a frame.
  if (photographed_) return play::HintGesture::TapOn("press Next", NextBtn.Get());
  if (shows(PanelForCapture)) return play::HintGesture::TapOn("close the photo", child(PanelForCapture, "Done"));
  if (shows(FramesPopUps)) return play::HintGesture::TapOnFirstChild("pick a frame", FramesPopUps.Get());
  return play::HintGesture::TapOn("press the camera", Camera.Get());
}

std::optional<play::HintGesture> DressUp::StageHint(const engine::GameObject* categories,
                                                    const engine::GameObject* grid) const {
  // Only changes made since this stage began count: if it opened at 3, Next is hinted from 4 on.
  // Without a gesture for Next, the search goes on below.
  if (lookChanges_ > lookChangesAtStage_)
    if (auto next = play::HintGesture::TapOn("press Next", NextBtn.Get())) return next;
  if (grid != nullptr && grid->activeInHierarchy()) {
    // The open category's items: the first of them that shows.
    const engine::Transform& t = grid->transform();
    // The grid is already known to be active, so each list's own flag is enough. A list that
    // yields no gesture is passed over.
    for (int i = 0; i < t.childCount(); ++i) {
      const engine::GameObject& list = t.GetChild(i).gameObject();
      if (!list.activeSelf()) continue;
      const engine::Transform* content = list.transform().Find("Content");
      if (auto item = play::HintGesture::TapOnFirstChild("put something on",
                                                         content != nullptr ? &content->gameObject() : &list))
        return item;
    }
  }
  return play::HintGesture::TapOnFirstChild("open a category", categories);
}

}  // namespace dressup
