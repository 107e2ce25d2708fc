#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Physics2D;

/// Where an area stands in the world right now: a box (centre, rotation, half extents) or a
/// circle (centre, radius). `empty` when it has no extent and so touches nothing.
struct AreaPose {
  bool circle = false;
  bool empty = true;
  Vec2 center{};
  float angle = 0;     // radians
  Vec2 halfExtents{};  // boxes
  float radius = 0;    // circles
};

/// A trigger area. It follows its object's world position, rotation and scale; an area of zero
/// size, a disabled one, or one on an inactive object touches nothing. Every pair of enabled
/// areas can touch; contacts reach behaviours on both objects.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger = true;
  /// Centre of the area in the object's local units (scaled and rotated with the object).
  Vec2 offset{};
  /// Whether the world point lies inside the area as it stands now (not as of the last step);
  /// false for a disabled area or one on an inactive object.
  [[nodiscard]] bool OverlapPoint(Vec2 worldPoint) const;
  /// Switching an area off ends its contacts at the next physics step (exit is delivered).
  void SetEnabled(bool on) override;
  void VisitFields(FieldVisitor& v) override;
  /// The area's figure through its object's current world transform (position, rotation about
  /// z, lossy scale); offsets turn and scale with the object.
  [[nodiscard]] AreaPose WorldPose() const { return PoseOf(ReadInputs()); }

  int proxyId = -1;  // broadphase slot, owned by Physics2D

 protected:
  Collider2D() = default;

 private:
  friend class Physics2D;
  // What the figure depends on; the physics compares these to spot areas that did not move
  // without paying for the trigonometry.
  struct Inputs {
    Vec3 position;
    float rotationZ = 0;
    Vec3 scale;
    Vec2 offset;
    Vec2 extent;  // box size, or the radius twice over
    bool circle = false;
    bool operator==(const Inputs&) const = default;
  };
  [[nodiscard]] Inputs ReadInputs() const;
  [[nodiscard]] static AreaPose PoseOf(const Inputs& in);
  [[nodiscard]] virtual Vec2 Extent() const = 0;
  [[nodiscard]] virtual bool IsCircle() const = 0;

  // Set while registered, so the area can leave the physics it joined whatever dies first.
  Physics2D* physics_ = nullptr;
  int entry_ = -1;
};

class BoxCollider2D final : public Collider2D {
  GAME_COMPONENT(BoxCollider2D)
 public:
  /// Full width and height in the object's local units.
  Vec2 size{1, 1};
  void VisitFields(FieldVisitor& v) override;

 private:
  [[nodiscard]] Vec2 Extent() const override { return size; }
  [[nodiscard]] bool IsCircle() const override { return false; }
};

class CircleCollider2D final : public Collider2D {
  GAME_COMPONENT(CircleCollider2D)
 public:
  /// Scaled by the larger of the object's |scale x| and |scale y|.
  float radius = 0.5f;
  void VisitFields(FieldVisitor& v) override;

 private:
  [[nodiscard]] Vec2 Extent() const override { return {radius, radius}; }
  [[nodiscard]] bool IsCircle() const override { return true; }
};

}  // namespace engine
