#pragma once
// A spa tool follows the finger while pressed and jumps back to its resting place when let go.
// The controllers add a drag behaviour when a tool becomes usable and remove it when its work is
// done; while held the tool is drawn above everything else. What a tool does besides (guide
// arrows, its working look, spray and sound) depends on its object's name and on the class: one
// per variant, and `BathDrag` for the bath tools.
#include <string_view>

#include "play/finger_drag.h"

namespace spa {

class SpaVariant;

class ToolDrag : public play::FingerDrag {
 public:
  void OnDestroy() override;

 protected:
  ToolDrag() : FingerDrag(LetGo::BackToRest) {}
  /// The extras of a press and of a release, by the tool's name.
  virtual void PressExtras(std::string_view toolName) = 0;
  virtual void ReleaseExtras(std::string_view toolName) = 0;
  /// `HairSpaDrag` plays "DragSound" on every press.
  [[nodiscard]] virtual bool PlaysDragSound() const { return false; }
  /// The extras of the four wash tools ("shampo", "shower", "Dryer", "Comb") with the guides
  /// of `variant`: shown while the tool is held, or (variant 3) while it rests. False for any
  /// other name.
  bool WashToolExtras(std::string_view toolName, SpaVariant* variant, bool press, bool guideWhileHeld);

 private:
  void Pressed() final;
  void Released() final;
  /// The tool's contact area goes under the finger (the tweezers' tip, the shower's spray), so
  /// she sees it touch where she points; a tool without one keeps the press's grip.
  [[nodiscard]] engine::Vec3 WorkingPoint(engine::Vec3 finger) const final;
};

}  // namespace spa
