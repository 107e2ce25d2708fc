// What the spa's hint shows in each variant: the clip, the tool that waits and where it works,
// the turn button, Next (play/hint_hand.h).
#include <fmt/format.h>

#include <vector>

#include "platform/autoplay/screen_point.h"
#include "platform/engine/game_object.h"
#include "spa/hair_spa.h"
#include "spa/hair_spa2.h"
#include "spa/hair_spa3.h"
#include "spa/tool_drag.h"

namespace spa {

bool SpaVariant::WaitsForTheChild(const engine::GameObject* tool) {
  return tool != nullptr && tool->activeInHierarchy() && tool->GetComponent<ToolDrag>() != nullptr;
}

std::optional<play::HintGesture> SpaVariant::ToolHint() const {
  for (const WashTool which : {WashTool::Shampoo, WashTool::Shower, WashTool::Dryer, WashTool::Comb}) {
    const engine::GameObject* tool = ToolOf(which);
    if (HasLeft(which) || !WaitsForTheChild(tool)) continue;
    // The shampoo and the shower work on the bubbles, the dryer and the comb on the hair.
    const bool onBubbles = which == WashTool::Shampoo || which == WashTool::Shower;
    return play::HintGesture::DragOnto(fmt::format("drag the {} onto the hair", WashToolName(which)), tool,
                                       onBubbles ? Bubble.Get() : CleanHair.Get());
  }
  return std::nullopt;
}

std::optional<play::HintGesture> HairSpa::CurrentHint() const {
  if (auto next = play::HintGesture::TapOn("press Next", NextBtn.Get())) return next;
  if (RandomScene == 1 && !clipOpened_) return play::HintGesture::TapOn("tap the hair clip", clip.Get());
  const SpaVariant* variant = Running();
  return variant != nullptr ? variant->ToolHint() : std::nullopt;
}

std::optional<play::HintGesture> HairSpa2::ToolHint() const {
  if (auto turn = play::HintGesture::TapOn("turn her round", TurnBtn.Get())) return turn;
  const engine::GameObject* tweezers = Tuser.Get();
  if (picksCount <= kPicks && WaitsForTheChild(tweezers)) {
    const engine::GameObject* leaf = NextLeaf();
    const std::optional<engine::Vec2> at = leaf != nullptr ? autoplay::ScreenPointOf(*leaf) : std::nullopt;
    if (at) return play::HintGesture::DragAlong("pick a leaf with the tweezers", tweezers, {*at});
    return std::nullopt;
  }
  return SpaVariant::ToolHint();
}

std::optional<play::HintGesture> HairSpa3::ToolHint() const {
  if (!straightened_ && WaitsForTheChild(Straightner.Get()))
    return play::HintGesture::DragOnto("drag the straightener down the hair", Straightner.Get(), StraightHair.Get());
  if (!cut_ && WaitsForTheChild(Scissor.Get())) {
    // The cut runs along the marks on the straight hair, in their order.
    std::vector<engine::Vec2> marks;
    const engine::GameObject* hair = StraightHair.Get();
    const engine::Transform* holder = hair != nullptr ? hair->transform().Find("Marks") : nullptr;
    for (int i = 0; holder != nullptr && i < holder->childCount(); ++i)
      if (auto at = autoplay::ScreenPointOf(holder->GetChild(i).gameObject())) marks.push_back(*at);
    return play::HintGesture::DragAlong("cut along the marks", Scissor.Get(), std::move(marks));
  }
  return SpaVariant::ToolHint();
}

}  // namespace spa
