#pragma once
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/resources.h"

namespace engine {

/// A UI picture. Drawn in hierarchy order under its canvas; `fillAmount` crops it (progress
/// bars) along `fillMethod`.
class Image final : public Component {
  GAME_COMPONENT(Image)
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  GAME_NESTED_ENUM_NAMES(FillMethod, None, Horizontal, Vertical, Radial360)
  SpriteRef sprite;
  Color color = Color::white();
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::None;
  /// Whether the pointer hits it (it then blocks what lies beneath).
  bool raycastTarget = true;
  bool preserveAspect = false;
  /// Sizes the object's rectangle to the sprite's pixel size.
  void SetNativeSize();
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
