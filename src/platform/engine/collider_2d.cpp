#include "platform/engine/collider_2d.h"

#include <cmath>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics_2d.h"

namespace engine {

Collider2D::~Collider2D() {
  // Normally the object's teardown unregisters us first (and the survivors hear the exit);
  // this only makes sure the broadphase never keeps a pointer to freed memory.
  if (physics_) physics_->Detach(*this);
}

void Collider2D::SetEnabled(bool on) {
  // The next physics step sees the flag and ends or starts contacts; nothing to do eagerly but
  // tell it to look at this area again.
  Component::SetEnabled(on);
  if (physics_) physics_->AreaChanged(entry_);
}

void Collider2D::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  GAME_FIELD(v, isTrigger);
  GAME_FIELD(v, offset);
}

void BoxCollider2D::VisitFields(FieldVisitor& v) {
  Collider2D::VisitFields(v);
  GAME_FIELD(v, size);
}

void CircleCollider2D::VisitFields(FieldVisitor& v) {
  Collider2D::VisitFields(v);
  GAME_FIELD(v, radius);
}

Collider2D::Inputs Collider2D::ReadInputs() const {
  const Transform& t = transform();
  Inputs in;
  in.position = t.position();
  in.rotationZ = t.rotationZ();
  in.scale = t.lossyScale();
  in.offset = offset;
  in.extent = Extent();
  in.circle = IsCircle();
  return in;
}

AreaPose Collider2D::PoseOf(const Inputs& in) {
  AreaPose pose;
  pose.circle = in.circle;
  const float sx = std::fabs(in.scale.x);
  const float sy = std::fabs(in.scale.y);
  pose.angle = in.rotationZ * mathf::kDeg2Rad;
  // The offset is a point of the object's local space: scaled (mirrored by a negative scale)
  // and turned with it.
  const float ox = in.offset.x * in.scale.x;
  const float oy = in.offset.y * in.scale.y;
  if (ox != 0 || oy != 0) {
    const float c = std::cos(pose.angle);
    const float s = std::sin(pose.angle);
    pose.center = {in.position.x + c * ox - s * oy, in.position.y + s * ox + c * oy};
  } else {
    pose.center = {in.position.x, in.position.y};
  }
  if (in.circle) {
    pose.radius = std::fabs(in.extent.x) * std::max(sx, sy);
    pose.empty = !(pose.radius > 0) || !std::isfinite(pose.radius);
  } else {
    pose.halfExtents = {std::fabs(in.extent.x) * sx * 0.5f, std::fabs(in.extent.y) * sy * 0.5f};
    pose.empty = !(pose.halfExtents.x > 0 && pose.halfExtents.y > 0) ||
                 !std::isfinite(pose.halfExtents.x) || !std::isfinite(pose.halfExtents.y);
  }
  if (!std::isfinite(pose.center.x) || !std::isfinite(pose.center.y)) pose.empty = true;
  return pose;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (!enabled() || IsDestroyed() || !gameObject().activeInHierarchy()) return false;
  const AreaPose pose = WorldPose();
  if (pose.empty) return false;
  const Vec2 d = worldPoint - pose.center;
  if (pose.circle) return d.x * d.x + d.y * d.y <= pose.radius * pose.radius;
  // Into the box's own axes.
  const float c = std::cos(pose.angle);
  const float s = std::sin(pose.angle);
  const float lx = c * d.x + s * d.y;
  const float ly = -s * d.x + c * d.y;
  return std::fabs(lx) <= pose.halfExtents.x && std::fabs(ly) <= pose.halfExtents.y;
}

}  // namespace engine
