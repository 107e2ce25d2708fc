#pragma once
// Lets the child drag a placed hair pin anywhere over the girl; the pin stays where it is let go
// (a pin let go outside the picture is put back at its edge, so it is never lost).
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace braid {

class StickersDragPain final : public engine::Behaviour {
  GAME_COMPONENT(StickersDragPain)
 public:
  /// Draw order of the pin's sprite at start; restored on release.
  int sortingOrder = 0;
  /// Pin position minus the finger's scene point at the press.
  engine::Vec3 offset{};
  /// Never assigned: its depth (0) is the depth of the finger's scene point.
  engine::Vec3 screenPoint{};
  /// Run on press, on every drag frame and on release when set (nothing in the game sets them).
  std::function<void()> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

  static constexpr int kHeldOrder = 400;
  /// How far inside the picture's edge a pin let go outside it is put back (world units).
  static constexpr float kEdgeMargin = 0.3f;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  [[nodiscard]] engine::Vec3 FingerPoint() const;
  void SetArrowAlphas(float arrow, float arrow2);
  void KeepOnScreen();
};

}  // namespace braid
