/*
 * Keeps game objects in a parent-child tree and derives world pose and active state from local
 * values along the parent chain. A change only marks figures stale down the subtree and tells the
 * physics about objects with areas; the refresh functions work them out again later. Marking stops
 * at a figure that is already stale, so a refresh must not leave a kept figure depending on a
 * stale one. Sibling order, reparenting, activation notices and component attachment go through
 * the World that owns the lists.
 */
#include "platform/engine/game_object.h"

#include <cassert>
#include <stdexcept>

#include "platform/engine/physics_2d.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace engine {

namespace {

Vec3 Rotate(Vec3 p, float degrees) {
  if (degrees == 0) return p;
  const float r = degrees * mathf::kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A zero scale flattens the axis; points on it map back to 0 rather than to infinity.
float SafeDiv(float v, float s) { return s == 0 ? 0 : v / s; }

}  // namespace

// --- Transform -------------------------------------------------------------------------------

void Transform::MarkPoseStale() {
  // An already stale pose means the poses below it are stale too, because RefreshPose freshens
  // ancestors first; the walk can end here.
  if (poseStale_) return;
  poseStale_ = true;
  axesStale_ = true;
  owner_->TellAreas();
  for (GameObject* child : owner_->children_) child->transform_.MarkPoseStale();
}

void Transform::RefreshPose() const {
  const Transform* par = parent();
  // Parents first: a fresh pose under a stale parent would miss the parent's next move.
  if (par && par->poseStale_) par->RefreshPose();
  // The same walk, in the same order, as a pose worked out afresh: the kept figures are
  // exactly those, to the last bit.
  worldPosition_ = par ? par->TransformPoint(localPosition_) : localPosition_;
  float r = 0;
  Vec3 s{1, 1, 1};
  // Rotations add and scales multiply per axis up to the root: 15 degrees under a parent at 30
  // gives 45, and scale 2 under 3 gives 6.
  for (const Transform* t = this; t; t = t->parent()) {
    r += t->localRotationZ_;
    s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
  }
  worldRotationZ_ = r;
  worldScale_ = s;
  poseStale_ = false;
}

void Transform::RefreshAxes() const {
  // With the pose: the stale mark stops at stale poses, so kept axes need a kept pose.
  if (poseStale_) RefreshPose();
  // These are world points, not directions: the images of the local origin and of the unit points
  // on x and y. Subtract the first from the others to get an axis.
  worldAxes_ = {TransformPoint({0, 0, 0}), TransformPoint({1, 0, 0}), TransformPoint({0, 1, 0})};
  axesStale_ = false;
}

Transform* Transform::parent() const {
  return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  // Each level scales, then rotates, then moves. With scale 2, rotation 90 and position (5, 0, 0),
  // the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
  for (const Transform* t = this; t; t = t->parent()) {
    p = {p.x * t->localScale_.x, p.y * t->localScale_.y, p.z * t->localScale_.z};
    p = Rotate(p, t->localRotationZ_) + t->localPosition_;
  }
  return p;
}

// Undoes TransformPoint from the root down: the recursion first brings the point into the parent's
// space, then this level takes off position, rotation and scale in that order.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent() ? parent()->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localRotationZ_);
  return {SafeDiv(p.x, localScale_.x), SafeDiv(p.y, localScale_.y), SafeDiv(p.z, localScale_.z)};
}

// Under a parent with a zero scale on an axis, that local coordinate comes out as 0, so the
// requested world position may not be reached.
void Transform::SetPosition(Vec3 p) {
  const Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotationZ(float degrees) {
  const Transform* par = parent();
  SetLocalRotationZ(degrees - (par ? par->rotationZ() : 0.0f));
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform& Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) {
    game_log::Errorf("Transform::GetChild({}) on '{}' with {} children: check childCount() first",
                     i, owner_->Path(), childCount());
    assert(false && "Transform::GetChild: index out of range, check childCount() first");
    return owner_->transform_;
  }
  return owner_->children_[static_cast<size_t>(i)]->transform_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  owner_->world_->Reparent(*owner_, newParent ? newParent->owner_ : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
  auto& list = owner_->world_->SiblingsOf(*owner_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = owner_->world_->SiblingsOf(*owner_);
  const int from = GetSiblingIndex();
  // The clamp lets callers pass an index past the end, as SetAsLastSibling does with the list
  // size.
  const int to = mathf::Clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  list.erase(list.begin() + from);
  // The index counts positions after the removal: moving A to 2 in A B C D leaves B C D, then
  // gives B C A D.
  list.insert(list.begin() + to, owner_);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(owner_->world_->SiblingsOf(*owner_).size()));
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Each step takes the first live direct child with exactly that name, active or not, and never
// goes back to try a later namesake. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* at = owner_;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;  // "Panel//Button" and a trailing slash read as one step
    const GameObject* next = nullptr;
    for (const GameObject* child : at->children_)
      if (!child->IsDestroyed() && child->name == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at == owner_ ? nullptr : const_cast<Transform*>(&at->transform_);
}

// --- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(World* world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(this) {}

GameObject::~GameObject() {
  // Last added goes first, so a component may still look at the ones it was added after.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::MarkActiveStale() {
  if (activeStale_) return;
  activeStale_ = true;
  TellAreas();
  for (GameObject* child : children_) child->MarkActiveStale();
}

void GameObject::TellAreas() {
  if (areas_ != 0) world_->physics().AreasChanged(*this);
}

void GameObject::RefreshActive() const {
  // When activeSelf_ is false the parent is not asked and may stay stale; the kept false holds
  // whatever the parent does.
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
  activeStale_ = false;
}

void GameObject::HierarchyChanged() {
  transform_.MarkPoseStale();
  MarkActiveStale();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag flips, since the world needs the old state to compare; under an inactive
  // parent it is false both before and after.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  MarkActiveStale();
  world_->NotifyActiveChanged(*this, wasActive);
}

Component& GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  if (!component || component->object_) {
    game_log::Errorf("AddComponentInstance on '{}': {}", Path(),
                     component ? "the component already sits on an object" : "no component given");
    assert(false &&
           "AddComponentInstance: pass a fresh component made by the registry or make_unique");
    throw std::invalid_argument("AddComponentInstance: no fresh component");
  }
  Component& c = *component;
  // Owner, serial and list entry are set before AttachComponent, so the world receives a component
  // that already knows its object.
  c.object_ = this;
  c.serial_ = world_->nextSerial_++;
  components_.push_back(std::move(component));
  world_->AttachComponent(c);
  return c;
}

// Starts with the root's own name, whereas Find starts at the children of the transform it is
// called on.
std::string GameObject::Path() const {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = this; o; o = o->parent_) chain.push_back(o);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name;
  }
  return path;
}

bool GameObject::SendMessage(std::string_view method, std::string_view arg) {
  // Every matching behaviour gets the call, not just the first. The size is read again each pass,
  // so components added by a handler are reached as well.
  bool delivered = false;
  // By index: a handler may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (b && !b->IsDestroyed() && b->TryCallMethod(method, arg)) delivered = true;
  }
  return delivered;
}

}  // namespace engine
