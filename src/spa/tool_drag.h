#pragma once
// A spa tool follows the finger while pressed and jumps back to its resting place when let go.
// The controllers add a drag behaviour when a tool becomes usable and remove it when its work is
// done; while held the tool is drawn above everything else. What a tool does besides (guide
// arrows, its working look, spray and sound) depends on its object's name and on the class: one
// per variant, and `BathDrag` for the bath tools.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace spa {

class SpaVariant;

class ToolDrag : public engine::Behaviour {
 public:
  /// The tool's local position when the behaviour started: its resting place.
  engine::Vec3 position{};
  /// The tool sprite's drawing order when the behaviour started.
  int sortingOrder = 0;
  /// World offset between the tool and the finger while held: the tool's centre from its
  /// contact area, which the press puts under the finger.
  engine::Vec3 offset{};
  /// Depth of the pointer conversion; never written, so always 0.
  engine::Vec3 screenPoint{};

  /// Drawing order of a held tool.
  static constexpr int kHeldOrder = 400;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  ToolDrag() = default;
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
  void Rest();
  [[nodiscard]] bool PointerWorld(engine::Vec3& out) const;
  /// World position of the tool's contact area; `finger` when it has none.
  [[nodiscard]] engine::Vec3 WorkingPoint(engine::Vec3 finger) const;
  bool rested_ = false;
  bool held_ = false;
};

}  // namespace spa
