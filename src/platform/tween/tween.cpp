/*
 * Translates the calls game code makes into requests to the TweenManager found through the
 * animated object. A property tween is described by a Target, which says what to animate, and an
 * end value packed into four floats; StartOn passes both on and returns the manager's handle.
 * Value tweens take their own route because they have no property to write to. No state is kept
 * here, so pausing, resuming and killing are forwarded to the manager as well.
 */
#include "platform/tween/tween.h"

#include <utility>

#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"

namespace tween {
namespace {

using Target = TweenManager::Target;

// The shared path of the property tweens. Only the end value is passed, as callers of these
// factories never give a starting one.
TweenHandle StartOn(Target target, engine::GameObject& object, std::array<float, 4> to,
                    float seconds) {
  return TweenManager::Of(object).Start(target, object, to, seconds);
}

// Slots are filled from the front and the rest are zero. A lone number always sits in slot 0, even
// an alpha: fading to 0.5 sends {0.5, 0, 0, 0}, while a full colour carries its alpha in slot 3.
// The Target tells the two layouts apart.
std::array<float, 4> Channels(engine::Vec3 v) { return {v.x, v.y, v.z, 0}; }
std::array<float, 4> Channels(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
std::array<float, 4> Channels(float f) { return {f, 0, 0, 0}; }

}  // namespace

TweenHandle Tween::Move(engine::GameObject& object, engine::Vec3 to, float seconds) {
  return StartOn(Target::Position, object, Channels(to), seconds);
}

TweenHandle Tween::MoveLocal(engine::GameObject& object, engine::Vec3 to, float seconds) {
  return StartOn(Target::LocalPosition, object, Channels(to), seconds);
}

TweenHandle Tween::Rotate(engine::GameObject& object, float toDegreesZ, float seconds) {
  // The angle goes on as given, with no wrapping here: turning from 350 to 10 sends 10.
  return StartOn(Target::Rotation, object, Channels(toDegreesZ), seconds);
}

TweenHandle Tween::RotateLocal(engine::GameObject& object, float toDegreesZ, float seconds) {
  return StartOn(Target::LocalRotation, object, Channels(toDegreesZ), seconds);
}

TweenHandle Tween::Scale(engine::GameObject& object, engine::Vec3 to, float seconds) {
  return StartOn(Target::LocalScale, object, Channels(to), seconds);
}

TweenHandle Tween::Color(engine::GameObject& object, engine::Color to, float seconds) {
  // The first component found wins, so an object with both an image and a text has only the image
  // coloured; call the Text overload to reach the label.
  if (auto* image = object.GetComponent<engine::Image>()) return Color(*image, to, seconds);
  if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) return Color(*sprite, to, seconds);
  if (auto* text = object.GetComponent<engine::Text>()) return Color(*text, to, seconds);
  game_log::Errorf("tween: '{}' has no image, sprite or text to colour", object.Path());
  return {};
}

TweenHandle Tween::Color(engine::Image& image, engine::Color to, float seconds) {
  // The component itself is not handed over, only its object and the Target, so the tween belongs
  // to that object and KillAll on it reaches this tween too.
  return StartOn(Target::ImageColor, image.gameObject(), Channels(to), seconds);
}

TweenHandle Tween::Color(engine::SpriteRenderer& sprite, engine::Color to, float seconds) {
  return StartOn(Target::SpriteColor, sprite.gameObject(), Channels(to), seconds);
}

TweenHandle Tween::Color(engine::Text& text, engine::Color to, float seconds) {
  return StartOn(Target::TextColor, text.gameObject(), Channels(to), seconds);
}

TweenHandle Tween::Alpha(engine::GameObject& object, float to, float seconds) {
  // Keep this order the same as in Color, so that fading and colouring an object act on the same
  // component.
  if (auto* image = object.GetComponent<engine::Image>()) return Alpha(*image, to, seconds);
  if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) return Alpha(*sprite, to, seconds);
  if (auto* text = object.GetComponent<engine::Text>()) return Alpha(*text, to, seconds);
  game_log::Errorf("tween: '{}' has no image, sprite or text to fade", object.Path());
  return {};
}

TweenHandle Tween::Alpha(engine::Image& image, float to, float seconds) {
  return StartOn(Target::ImageAlpha, image.gameObject(), Channels(to), seconds);
}

TweenHandle Tween::Alpha(engine::SpriteRenderer& sprite, float to, float seconds) {
  return StartOn(Target::SpriteAlpha, sprite.gameObject(), Channels(to), seconds);
}

TweenHandle Tween::Alpha(engine::Text& text, float to, float seconds) {
  return StartOn(Target::TextAlpha, text.gameObject(), Channels(to), seconds);
}

TweenHandle Tween::FillAmount(engine::Image& image, float to, float seconds) {
  return StartOn(Target::ImageFill, image.gameObject(), Channels(to), seconds);
}

// The start is explicit here because there is no property to read it from. The owner only ties the
// tween to an object's lifetime, so whatever onUpdate captures must stay valid until the owner is
// destroyed or the tween ends.
TweenHandle Tween::Value(engine::GameObject& owner, float from, float to, float seconds,
                         std::function<void(float)> onUpdate) {
  return TweenManager::Of(owner).StartValue(owner, from, to, seconds, std::move(onUpdate));
}

void Tween::PauseAll(const engine::GameObject& object) { TweenManager::Of(object).PauseAll(object); }

void Tween::ResumeAll(const engine::GameObject& object) {
  TweenManager::Of(object).ResumeAll(object);
}

void Tween::KillAll(const engine::GameObject& object, bool complete) {
  TweenManager::Of(object).KillAll(object, complete);
}

bool Tween::IsTweening(const engine::GameObject& object) {
  return TweenManager::Of(object).IsTweening(object);
}

void Tween::KillEverything(engine::World& world) {
  // With no object to find the manager through, it is taken from the world directly.
  world.Extension<TweenManager>().KillEverything();
}

}  // namespace tween
