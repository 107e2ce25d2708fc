#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

/// A trigger area. It follows its object's world position, rotation and scale; an area of zero
/// size, a disabled one, or one on an inactive object touches nothing. Every pair of enabled
/// areas can touch; contacts reach behaviours on both objects.
class Collider2D : public Component {
 public:
  bool isTrigger = true;
  Vec2 offset{};
  /// Whether the world point lies inside the area as it stands now.
  [[nodiscard]] bool OverlapPoint(Vec2 worldPoint) const;
  void SetEnabled(bool on) override;
  void VisitFields(FieldVisitor& v) override;

  int proxyId = -1;  // broadphase slot, owned by Physics2D
};

class BoxCollider2D final : public Collider2D {
  GAME_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  void VisitFields(FieldVisitor& v) override;
};

class CircleCollider2D final : public Collider2D {
  GAME_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
