#pragma once
// Makes the brush (and the hair band of designs 4 and 8) follow the finger. While the brush is
// held the guide being traced pops up (the next one too, when a strand is finished during the
// same stroke); on release the object jumps back to where it started.
#include "platform/engine/handles.h"
#include "play/finger_drag.h"

namespace braid {

class BraidDrag final : public play::FingerDrag {
  GAME_COMPONENT(BraidDrag)
 public:
  BraidDrag() : FingerDrag(LetGo::BackToRest) {}

 private:
  void Pressed() override;
  /// A strand finished during this stroke brings the next guide: it pops up under the brush
  /// still held, as the first one did at the press.
  void Moved() override;
  void Released() override;
  /// Where the held object works: its child's trigger area (the brush's tip); `finger` when it
  /// has none (the band is held where it was pressed).
  [[nodiscard]] engine::Vec3 WorkingPoint(engine::Vec3 finger) const override;
  void ScaleGuide(float to);
  void SetBandArrowAlpha(float alpha);
  /// The guide popped up by this hold (so a guide shown mid-stroke pops up once).
  engine::ObjectRef poppedGuide_;
};

}  // namespace braid
