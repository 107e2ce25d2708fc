#pragma once
// Scene objects: name, tag, active flag, transform hierarchy and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/handles.h"
#include "platform/engine/math.h"

namespace engine {

class Component;
class GameObject;
class World;

/// Position, rotation about z (degrees) and scale of an object relative to its parent, plus the
/// size of its rectangle for UI objects (in the parent's units before scale).
class Transform {
 public:
  [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
  [[nodiscard]] float localRotationZ() const { return localRotationZ_; }
  [[nodiscard]] Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    if (!poseStale_) MarkPoseStale();
  }
  void SetLocalRotationZ(float degrees) {
    localRotationZ_ = degrees;
    if (!poseStale_) MarkPoseStale();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    if (!poseStale_) MarkPoseStale();
  }

  // The world pose is worked out through the parents once and kept until this transform or
  // one above it moves, turns, scales or is hung elsewhere: physics, drawing and the pointer
  // read it many times a frame.
  /// World position through every parent (scale, then rotation, then translation).
  [[nodiscard]] Vec3 position() const {
    if (poseStale_) RefreshPose();
    return worldPosition_;
  }
  /// World rotation about z in degrees (the sum of the chain, not wrapped).
  [[nodiscard]] float rotationZ() const {
    if (poseStale_) RefreshPose();
    return worldRotationZ_;
  }
  /// World scale (product of the chain's scales; rotation does not skew it).
  [[nodiscard]] Vec3 lossyScale() const {
    if (poseStale_) RefreshPose();
    return worldScale_;
  }
  /// Moves the object so its world position is `p`, whatever its parents are.
  void SetPosition(Vec3 p);
  void SetRotationZ(float degrees);

  /// Where the local origin and the ends of the local x and y unit steps land in the world:
  /// TransformPoint of (0,0,0), (1,0,0) and (0,1,0), kept with the pose (drawing asks for them
  /// for every picture of every frame).
  struct WorldAxes {
    Vec3 origin, x, y;
  };
  [[nodiscard]] const WorldAxes& worldAxes() const {
    if (axesStale_) RefreshAxes();
    return worldAxes_;
  }

  /// Converts between this transform's local space and world space.
  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;

  /// Size of the UI rectangle (design units) and the pivot inside it (0..1).
  Vec2 rectSize{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }
  [[nodiscard]] Transform* parent() const;
  [[nodiscard]] int childCount() const;
  [[nodiscard]] Transform& GetChild(int i) const;
  /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// Direct child by name, or a slash path of names ("Panel/Button").
  [[nodiscard]] Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;
  explicit Transform(GameObject* owner) : owner_(owner) {}
  /// Forgets the kept world pose of this transform and everything under it. A stale transform
  /// has only stale ones under it (a pose is refreshed parents first), so the walk stops at
  /// the first stale one it meets.
  void MarkPoseStale();
  void RefreshPose() const;
  void RefreshAxes() const;
  GameObject* owner_;
  // Beside the local figures: every write of them reads these.
  mutable bool poseStale_ = true;
  mutable bool axesStale_ = true;  // also set by MarkPoseStale; cleared with a fresh pose only
  Vec3 localPosition_{};
  float localRotationZ_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable Vec3 worldPosition_{};
  mutable float worldRotationZ_ = 0;
  mutable Vec3 worldScale_{1, 1, 1};
  mutable WorldAxes worldAxes_{};
};

/// A scene object. Created and destroyed only through its World.
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }
  [[nodiscard]] World& world() const { return *world_; }

  /// The object's own flag; it is active in the scene only when every parent is active too.
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  /// Kept like the world pose: worked out once, again only after this object or one above it
  /// is switched on or off or hung elsewhere.
  [[nodiscard]] bool activeInHierarchy() const {
    if (activeStale_) RefreshActive();
    return activeInHierarchy_;
  }
  /// Runs enable/disable on every behaviour whose state changes (children included) before
  /// it returns; deactivating stops the behaviours' timed tasks.
  void SetActive(bool active);

  [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }
  [[nodiscard]] bool IsDestroyed() const { return destroyPending_; }

  /// Adds a component; a behaviour's Awake (and OnEnable) run at once when the object is
  /// active, its Start runs before its first update (next frame when added mid-frame).
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const;
  /// What GetComponents lists, appended to `out`: the per-frame walks over many objects make
  /// no list of their own for each.
  template <class T>
  void AppendComponents(std::vector<T*>& out) const;
  /// The first live component of type T that is enabled, or nullptr; no list is made (the
  /// pointer's hit test asks it of every UI object).
  template <class T>
  [[nodiscard]] T* GetEnabledComponent() const;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Adds a component made elsewhere (the scene loader's factories).
  Component& AddComponentInstance(std::unique_ptr<Component> component);

  [[nodiscard]] ObjectRef ref() const { return ObjectRef(this); }
  [[nodiscard]] uint32_t slotIndex() const { return slotIndex_; }
  [[nodiscard]] uint32_t generation() const { return generation_; }
  /// Slash path from the scene root ("Canvas/Panel/Button"), for error messages and refs.
  [[nodiscard]] std::string Path() const;
  /// Sends `method` (by name, with an optional text argument) to every behaviour of the object
  /// that declares it; false when none does.
  bool SendMessage(std::string_view method, std::string_view arg = {});
  /// The scene the object belongs to (-1 for objects kept across loads).
  [[nodiscard]] int sceneHandle() const { return sceneHandle_; }

 private:
  friend class World;
  friend class Transform;
  friend class Physics2D;
  GameObject(World* world, std::string objectName);
  /// Its trigger areas, if it has any, are looked at again at the physics' next refresh: its
  /// pose, activity or life changed.
  void TellAreas();
  /// Same rule as the pose: a stale object has only stale ones under it.
  void MarkActiveStale();
  void RefreshActive() const;
  /// The object now hangs under another parent (or none): its pose and activity follow.
  void HierarchyChanged();

  World* world_;
  GameObject* parent_ = nullptr;  // beside the transform's local figures: moves read both
  Transform transform_;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  mutable bool activeInHierarchy_ = true;
  mutable bool activeStale_ = true;
  bool destroyPending_ = false;
  bool keepAcrossLoads_ = false;
  // Trigger areas registered on it: the physics reads an area's object again only when its
  // pose or activity went stale (or it was doomed), not every step.
  uint16_t areas_ = 0;
  uint32_t slotIndex_ = 0;
  uint32_t generation_ = 0;
  int sceneHandle_ = 0;
};

}  // namespace engine

#include "platform/engine/component.h"
#include "platform/engine/game_object_inl.h"
