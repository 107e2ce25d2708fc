#pragma once
// Tool drag of variant 2: no drag sound, guides shown while a tool is held, and the tweezers:
// while they are held the leaves wiggle and show their markers.
#include "spa/tool_drag.h"

namespace spa {

class HairSpa2Drag final : public ToolDrag {
  GAME_COMPONENT(HairSpa2Drag)
 protected:
  void PressExtras(std::string_view toolName) override;
  void ReleaseExtras(std::string_view toolName) override;

 private:
  void TweezerExtras(bool press);
};

}  // namespace spa
