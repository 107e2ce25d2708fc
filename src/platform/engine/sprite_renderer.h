#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/resources.h"

namespace engine {

/// A picture in the world. Drawn by sortingOrder, then by z (nearer the camera on top).
class SpriteRenderer final : public Component {
  GAME_COMPONENT(SpriteRenderer)
 public:
  SpriteRef sprite;
  Color color = Color::white();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
