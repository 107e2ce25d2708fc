#pragma once
// What game code calls to animate an object:
//
//   tween::Tween::Scale(tool, {89, 89, 89}, 0.6f).SetEase(tween::Ease::OutBounce)
//       .SetOnComplete([this] { ToolArrived(); });
//
// Every tween belongs to the object it animates (for a value tween, to its owner): it stops
// silently, without its callback, when that object is destroyed, and PauseAll / ResumeAll /
// KillAll act on all of an object's tweens together. Without SetEase the curve is OutQuad.
// The factories are not [[nodiscard]]: most tweens are started and forgotten.
#include <functional>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace tween {

class Tween {
 public:
  Tween() = delete;

  /// World position.
  static TweenHandle Move(engine::GameObject& object, engine::Vec3 to, float seconds);
  /// Position in the parent.
  static TweenHandle MoveLocal(engine::GameObject& object, engine::Vec3 to, float seconds);
  /// World rotation about z (degrees), the short way round: 350 to 10 passes through 0.
  static TweenHandle Rotate(engine::GameObject& object, float toDegreesZ, float seconds);
  /// Rotation about z in the parent, the short way round.
  static TweenHandle RotateLocal(engine::GameObject& object, float toDegreesZ, float seconds);
  /// Local scale.
  static TweenHandle Scale(engine::GameObject& object, engine::Vec3 to, float seconds);

  /// Colour of the object's UI image, or else its sprite, or else its text label; a null handle
  /// (logged) when it has none of them.
  static TweenHandle Color(engine::GameObject& object, engine::Color to, float seconds);
  static TweenHandle Color(engine::Image& image, engine::Color to, float seconds);
  static TweenHandle Color(engine::SpriteRenderer& sprite, engine::Color to, float seconds);
  static TweenHandle Color(engine::Text& text, engine::Color to, float seconds);
  /// Only the alpha of that colour; red, green and blue are left as they are.
  static TweenHandle Alpha(engine::GameObject& object, float to, float seconds);
  static TweenHandle Alpha(engine::Image& image, float to, float seconds);
  static TweenHandle Alpha(engine::SpriteRenderer& sprite, float to, float seconds);
  static TweenHandle Alpha(engine::Text& text, float to, float seconds);
  /// Fill amount of a UI image (progress bars).
  static TweenHandle FillAmount(engine::Image& image, float to, float seconds);

  /// A plain number from `from` to `to`, handed to `onUpdate` every frame (the last call gets
  /// exactly `to`). It belongs to `owner`.
  static TweenHandle Value(engine::GameObject& owner, float from, float to, float seconds,
                           std::function<void(float)> onUpdate);

  static void PauseAll(const engine::GameObject& object);
  static void ResumeAll(const engine::GameObject& object);
  /// With `complete`, each tween jumps to its end and runs its completion callback.
  static void KillAll(const engine::GameObject& object, bool complete = false);
  [[nodiscard]] static bool IsTweening(const engine::GameObject& object);
  /// Stops every tween of `world`, without callbacks.
  static void KillEverything(engine::World& world);
};

}  // namespace tween
