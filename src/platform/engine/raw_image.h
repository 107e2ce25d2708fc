#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/resources.h"

namespace engine {

/// A UI picture shown whole from a run-time texture (captures, downloaded pictures).
class RawImage final : public Component {
  GAME_COMPONENT(RawImage)
 public:
  SpriteRef texture;
  Color color = Color::white();
  bool raycastTarget = true;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
