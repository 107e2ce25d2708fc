#pragma once
// A thing the child holds follows her finger: the press keeps the offset between the thing and
// the finger (or puts the thing's working end under it), the thing is drawn above the scene
// while held and goes back to its drawing order when let go; a thing that goes back to rest
// jumps to where it stood. Only a press the drag saw moves the thing or lets it go, and a press
// that comes before its start (in the very frame it was added) takes the resting place there.
// The spa tools, the braid brush and band, and the placed hair pins build on it.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace play {

/// Sorting order of a layer drawn above a scene's canvas (a held UI tool, a popped guide), and
/// below the offline panel, the gate and an ad, which must stay above it when they open.
inline constexpr int kAboveSceneLayerOrder = 50;
/// Switches on or off a layer of the object's own at kAboveSceneLayerOrder (a canvas added the
/// first time it is raised): the object and its children are drawn above the scene's canvas.
void DrawAboveScene(engine::GameObject& object, bool above);

class FingerDrag : public engine::Behaviour {
 public:
  /// The local position when the drag started: its resting place (unused by a thing that
  /// stays where it is let go).
  engine::Vec3 position{};
  /// The sprite's drawing order when the drag started, restored on release.
  int sortingOrder = 0;
  /// World offset between the thing and the finger (or its working end) at the press.
  engine::Vec3 offset{};
  /// Never assigned: its depth (0) is the depth of the finger's scene point.
  engine::Vec3 screenPoint{};
  /// Run after a press, every drag frame and a release of a held thing, when set (nothing in
  /// the game sets them).
  std::function<void()> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

  /// Drawing order of a held thing, above everything else of a scene.
  static constexpr int kHeldOrder = 400;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  /// Where a let-go thing ends up.
  enum class LetGo { BackToRest, StaysPut };
  explicit FingerDrag(LetGo letGo) : letGo_(letGo) {}

  /// Whether the thing is held by a press this drag saw.
  [[nodiscard]] bool held() const { return held_; }
  /// What else a press and a release do: run after the drawing order changes, before the
  /// thing's own tweens pause (press) or go on (release).
  virtual void Pressed() {}
  virtual void Released() {}
  /// What else a drag frame does, once the thing has followed the finger.
  virtual void Moved() {}
  /// The point that goes under the finger at the press; `finger` keeps the press's grip.
  [[nodiscard]] virtual engine::Vec3 WorkingPoint(engine::Vec3 finger) const { return finger; }
  /// Puts the thing at `at` (the finger plus the offset) for one drag frame: at depth 0 in
  /// its parent by default.
  virtual void Follow(engine::Vec3 at);
  /// The working end for WorkingPoint: the first child carrying a `C` (the brush's tip, a
  /// tool's contact area) at the finger's depth; `finger` when no child has one.
  template <class C>
  [[nodiscard]] engine::Vec3 ChildPointWith(engine::Vec3 finger) const {
    const engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
      const engine::GameObject& child = t.GetChild(i).gameObject();
      if (child.GetComponent<C>() == nullptr) continue;
      const engine::Vec3 at = child.transform().position();
      return {at.x, at.y, finger.z};
    }
    return finger;
  }

 private:
  void Rest();
  [[nodiscard]] bool FingerPoint(engine::Vec3& out) const;
  LetGo letGo_;
  bool rested_ = false;
  bool held_ = false;
};

}  // namespace play
