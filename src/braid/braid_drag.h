#pragma once
// Makes the brush (and the hair band of designs 4 and 8) follow the finger. While the brush is
// held the guide being traced pops up (the next one too, when a strand is finished during the
// same stroke); on release the object jumps back to where it started.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/handles.h"
#include "platform/engine/math.h"

namespace braid {

class BraidDrag final : public engine::Behaviour {
  GAME_COMPONENT(BraidDrag)
 public:
  /// Local position at start, restored on release.
  engine::Vec3 position{};
  /// Draw order of the object's sprite at start, restored on release.
  int sortingOrder = 0;
  /// Object position minus the finger's scene point at the press.
  engine::Vec3 offset{};
  /// Never assigned: its depth (0) is the depth of the finger's scene point.
  engine::Vec3 screenPoint{};
  /// Run on press and on release when set (nothing in the game sets them).
  std::function<void()> ActionDownEvent, ActionUpEvent, ActionMoveEvent;

  /// Draw order while held, above everything else of the scene.
  static constexpr int kHeldOrder = 400;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  [[nodiscard]] engine::Vec3 FingerPoint() const;
  /// Where the held object works: its child's trigger area (the brush's tip); `finger` when it
  /// has none (the band is held where it was pressed).
  [[nodiscard]] engine::Vec3 WorkingPoint(engine::Vec3 finger) const;
  void ScaleGuide(float to);
  void SetBandArrowAlpha(float alpha);
  /// The guide popped up by this hold (so a guide shown mid-stroke pops up once).
  engine::ObjectRef poppedGuide_;
};

}  // namespace braid
