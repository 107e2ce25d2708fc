#pragma once
// Tool drag of variant 1: a drag sound on every press, guides shown while a tool is held.
#include "spa/tool_drag.h"

namespace spa {

class HairSpaDrag final : public ToolDrag {
  GAME_COMPONENT(HairSpaDrag)
 protected:
  void PressExtras(std::string_view toolName) override;
  void ReleaseExtras(std::string_view toolName) override;
  [[nodiscard]] bool PlaysDragSound() const override { return true; }
};

}  // namespace spa
