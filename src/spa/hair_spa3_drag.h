#pragma once
// Tool drag of variant 3: no drag sound; the guides show while a tool rests and hide while it
// is held. Knows the straightener (its plate turns and steams while held) and the scissors
// (their cutting guide grows while held).
#include "spa/tool_drag.h"

namespace spa {

class HairSpa3Drag final : public ToolDrag {
  GAME_COMPONENT(HairSpa3Drag)
 public:
  /// Drawing order of the straightener's plate while held and at rest.
  static constexpr int kPlateHeldOrder = 401;
  static constexpr int kPlateRestOrder = 6;
  static constexpr float kPlateTurn = 16.0f;

 protected:
  void PressExtras(std::string_view toolName) override;
  void ReleaseExtras(std::string_view toolName) override;

 private:
  void StraightenerExtras(bool press);
  void ScissorExtras(bool press);
};

}  // namespace spa
