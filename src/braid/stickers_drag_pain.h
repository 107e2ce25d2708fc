#pragma once
// Lets the child drag a placed hair pin anywhere over the girl; the pin stays where it is let go
// (a pin let go outside the picture is put back at its edge, so it is never lost).
#include "play/finger_drag.h"

namespace braid {

class StickersDragPain final : public play::FingerDrag {
  GAME_COMPONENT(StickersDragPain)
 public:
  StickersDragPain() : FingerDrag(LetGo::StaysPut) {}

  /// How far inside the picture's edge a pin let go outside it is put back (world units).
  static constexpr float kEdgeMargin = 0.3f;

 private:
  void Pressed() override;
  void Released() override;
  /// A held pin lies at depth 1 of the scene, whatever its parent.
  void Follow(engine::Vec3 at) override;
  void SetArrowAlphas(float arrow, float arrow2);
  void KeepOnScreen();
};

}  // namespace braid
