#pragma once
// Tool drag for the bath tools ("scanner", "Soap", "towel", "Glass"): no drag sound; guide
// sprites found by name are shown (opaque) while a tool is held and hidden (clear) after.
#include "spa/tool_drag.h"

namespace spa {

class BathDrag final : public ToolDrag {
  GAME_COMPONENT(BathDrag)
 protected:
  void PressExtras(std::string_view toolName) override;
  void ReleaseExtras(std::string_view toolName) override;

 private:
  void Guides(std::string_view toolName, bool press);
};

}  // namespace spa
