#pragma once
// Small operations every spa behaviour uses on the scene's objects. A hair layer, a bubble or a
// tool shows one picture: a UI image, or else a sprite. "Alpha" and "colour" below mean that
// picture's, so the play area can be laid out on a canvas (as ours is) or in the world.
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace engine {
class AudioSource;
class Image;
class ParticleSystem;
}  // namespace engine

namespace spa {

/// Alpha of the object's picture; 0 when it has none.
[[nodiscard]] float AlphaOf(const engine::GameObject& object);
/// Sets the colour of the object's picture (nothing when it has none).
void SetColour(engine::GameObject& object, engine::Color colour);
/// Colour <- (1, 1, 1, alpha + change), kept within 0..1: the way the hair layers fade.
void ChangeAlpha(engine::GameObject& object, float change);
/// Shows or hides the object's picture (the component, not the object).
void ShowPicture(engine::GameObject& object, bool shown);
/// Sets the drawing order of the object's sprite, if it has one; a UI picture draws in
/// hierarchy order and keeps it. Returns the previous order (0 without a sprite).
int SetDrawingOrder(engine::GameObject& object, int order);
[[nodiscard]] int DrawingOrderOf(const engine::GameObject& object);
/// A UI picture held by the finger (with everything it carries) is drawn above the rest of the
/// scene's canvas, Home button, bar and guides included, as a layer of its own; let go, it
/// draws in hierarchy order again (play::DrawAboveScene).
void SetHeldOnTop(engine::GameObject& object, bool held);

/// Child `index`, or nullptr when there are fewer children.
[[nodiscard]] engine::GameObject* ChildAt(const engine::GameObject& object, int index);
/// The particle effect of child `index`, or nullptr.
[[nodiscard]] engine::ParticleSystem* ChildEffect(const engine::GameObject& object, int index);
/// Work look on: child 0's picture shown and the tool's own hidden; off is the reverse.
void SetWorkLook(engine::GameObject& tool, bool on);

/// Switches the object's trigger area on or off (nothing when it has none).
void SetTriggerEnabled(engine::GameObject& object, bool on);
/// Takes the object's trigger area away for good.
void RemoveTrigger(engine::GameObject& object);
/// Removes every component of type T from the object.
template <class T>
void RemoveAll(engine::GameObject& object);
/// Switches every animation of the object on or off.
void SetAnimationEnabled(engine::GameObject& object, bool on);

/// The sound of the active object named `name` ("ShowerSound", "DragSound", ...), or nullptr.
[[nodiscard]] engine::AudioSource* SoundObject(std::string_view name);
void PlaySoundObject(std::string_view name);
void StopSoundObject(std::string_view name);
[[nodiscard]] bool IsSoundObjectPlaying(std::string_view name);

/// Advances the shared progress bar (HairSpa.instance.ShampoFillBar) by `amount`, within 0..1.
/// A fill within rounding of full is full.
void AdvanceBar(float amount);
inline constexpr float kFullSlack = 1e-4f;
/// Sets the fill of `bar` (nothing when it is not set).
void SetBarFill(engine::Image* bar, float fill);
/// Runs the device vibrator for the length a touch of the hair buzzes.
void Vibrate();
inline constexpr int kVibrateMs = 50;

/// Activates or hides the object behind the handle; a null handle does nothing.
void SetActive(const engine::ObjectRef& object, bool active);
/// Makes entry `index` of `list` active, or the first entry when `index` is out of range
/// (logged against `owner`, naming the list).
void ActivateEntry(const std::vector<engine::ObjectRef>& list, int index, const engine::GameObject& owner,
                   std::string_view listName);

/// Logs one error naming every field of `owner` in `fields` that is not set, so a scene file
/// that lacks an object says so once, at start, instead of at every touch.
struct NamedRef {
  std::string_view name;
  const engine::ObjectRef* object;
};
bool ReportMissing(const engine::GameObject& owner, std::string_view what, std::initializer_list<NamedRef> fields);

}  // namespace spa

#include "platform/engine/world.h"

namespace spa {
template <class T>
void RemoveAll(engine::GameObject& object) {
  for (T* c : object.GetComponents<T>()) object.world().Destroy(*c);
}
}  // namespace spa
