/*
 * Lets spa behaviours work on scene objects without first checking what each one carries. An
 * absent picture, child, sound or bar turns a call into a no-op or yields a neutral result such as
 * 0, false or nullptr. Nothing is cached here: components and named sounds are looked up again on
 * each call, and the progress bar is reached through the running HairSpa. Faulty scene data is
 * reported to the error log by ActivateEntry and ReportMissing.
 */
#include "spa/spa_objects.h"

#include <string>

#include "platform/device/device_locator.h"
#include "platform/engine/animation.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider_2d.h"
#include "platform/engine/image.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/log/log.h"
#include "play/finger_drag.h"
#include "spa/hair_spa.h"

namespace spa {

// The image is preferred over the sprite, in the same order as SetColour, so ChangeAlpha reads and
// writes the same picture. A result of 0 can mean either fully clear or no picture at all.
float AlphaOf(const engine::GameObject& object) {
  if (const auto* image = object.GetComponent<engine::Image>()) return image->color.a;
  if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) return sprite->color.a;
  return 0;
}

void SetColour(engine::GameObject& object, engine::Color colour) {
  if (auto* image = object.GetComponent<engine::Image>()) {
    image->color = colour;
  } else if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
    sprite->color = colour;
  }
}

// Any tint is replaced by white on the first fade. With a change of 0.1, an alpha of 0.95 stops at
// 1.
void ChangeAlpha(engine::GameObject& object, float change) {
  // Within 0..1: a layer washed past clear must start fading back at once, not after ten steps.
  SetColour(object, {1, 1, 1, engine::mathf::Clamp01(AlphaOf(object) + change)});
}

// Unlike SetColour, this switches both kinds of picture when an object carries both.
void ShowPicture(engine::GameObject& object, bool shown) {
  if (auto* image = object.GetComponent<engine::Image>()) image->SetEnabled(shown);
  if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(shown);
}

// Keep the returned order if the sprite must go back to it later.
int SetDrawingOrder(engine::GameObject& object, int order) {
  auto* sprite = object.GetComponent<engine::SpriteRenderer>();
  if (sprite == nullptr) return 0;
  const int before = sprite->sortingOrder;
  sprite->sortingOrder = order;
  return before;
}

void SetHeldOnTop(engine::GameObject& object, bool held) {
  if (object.GetComponent<engine::Image>() == nullptr) return;  // a sprite has its order
  play::DrawAboveScene(object, held);
}

int DrawingOrderOf(const engine::GameObject& object) {
  const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
  return sprite != nullptr ? sprite->sortingOrder : 0;
}

engine::GameObject* ChildAt(const engine::GameObject& object, int index) {
  const engine::Transform& t = object.transform();
  if (index < 0 || index >= t.childCount()) return nullptr;
  return &t.GetChild(index).gameObject();
}

engine::ParticleSystem* ChildEffect(const engine::GameObject& object, int index) {
  engine::GameObject* child = ChildAt(object, index);
  return child != nullptr ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}

// The two pictures are always switched in opposite directions, and both objects stay active.
void SetWorkLook(engine::GameObject& tool, bool on) {
  if (engine::GameObject* look = ChildAt(tool, 0)) ShowPicture(*look, on);
  ShowPicture(tool, !on);
}

void SetTriggerEnabled(engine::GameObject& object, bool on) {
  for (engine::Collider2D* area : object.GetComponents<engine::Collider2D>()) area->SetEnabled(on);
}

// The colliders are destroyed, so SetTriggerEnabled cannot bring them back.
void RemoveTrigger(engine::GameObject& object) { RemoveAll<engine::Collider2D>(object); }

void SetAnimationEnabled(engine::GameObject& object, bool on) {
  for (engine::Animation* animation : object.GetComponents<engine::Animation>()) animation->SetEnabled(on);
}

// A world may not exist yet, which gives the same nullptr as an unknown name or an object without
// a sound.
engine::AudioSource* SoundObject(std::string_view name) {
  engine::World* world = engine::World::CurrentOrNull();
  engine::GameObject* object = world != nullptr ? world->Find(name) : nullptr;
  return object != nullptr ? object->GetComponent<engine::AudioSource>() : nullptr;
}

void PlaySoundObject(std::string_view name) {
  if (engine::AudioSource* sound = SoundObject(name)) {
    sound->Play();
  } else {
    game_log::Debugf("spa: no sound object \"{}\" to play", name);
  }
}

void StopSoundObject(std::string_view name) {
  if (engine::AudioSource* sound = SoundObject(name)) sound->Stop();
}

bool IsSoundObjectPlaying(std::string_view name) {
  const engine::AudioSource* sound = SoundObject(name);
  return sound != nullptr && sound->isPlaying();
}

// Clamps only; the rounding up to full happens in AdvanceBar.
void SetBarFill(engine::Image* bar, float fill) {
  if (bar != nullptr) bar->fillAmount = engine::mathf::Clamp01(fill);
}

// The bar's own fill is the only record of progress, so a step made while there is no spa or no
// bar is dropped, not caught up later.
void AdvanceBar(float amount) {
  HairSpa* spa = HairSpa::instance.Get();
  engine::Image* bar = spa != nullptr ? spa->ShampoFillBar.Get() : nullptr;
  if (bar == nullptr) return;
  float fill = bar->fillAmount + amount;
  // Forty steps of 0.025 add up to a hair under 1 in floats; the bar of a finished tool is full.
  if (fill > 1 - kFullSlack) fill = 1;
  SetBarFill(bar, fill);
}

void Vibrate() {
  if (device::DeviceServices* services = device::CurrentDeviceServices(); services && services->vibrator)
    services->vibrator->Vibrate(kVibrateMs);
}

void SetActive(const engine::ObjectRef& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Activates one entry and leaves the others as they are. The empty check comes first because the
// fallback to entry 0 needs at least one entry: with three entries, index 5 is logged as character
// 6 and entry 0 is shown.
void ActivateEntry(const std::vector<engine::ObjectRef>& list, int index, const engine::GameObject& owner,
                   std::string_view listName) {
  if (list.empty()) {
    game_log::Errorf("{}: {} is empty; no character is shown", owner.Path(), listName);
    return;
  }
  if (index < 0 || index >= static_cast<int>(list.size())) {
    game_log::Errorf("{}: character {} has no entry in {} ({} entries); showing character 1", owner.Path(),
                     index + 1, listName, list.size());
    index = 0;
  }
  // Checked after the fallback, so it covers entry 0 too; an unset entry ends the call with no
  // further substitute.
  if (!list[static_cast<size_t>(index)]) {
    game_log::Errorf("{}: {}[{}] is not set; the scene file lacks that character", owner.Path(), listName, index);
    return;
  }
  SetActive(list[static_cast<size_t>(index)], true);
}

// Each field's pointer must be valid, since it is dereferenced unchecked; only the handle behind
// it may be unset. Returns true when something is missing, after joining the names into one
// message.
bool ReportMissing(const engine::GameObject& owner, std::string_view what, std::initializer_list<NamedRef> fields) {
  std::string missing;
  for (const NamedRef& field : fields)
    if (!*field.object) missing += (missing.empty() ? "" : ", ") + std::string(field.name);
  if (missing.empty()) return false;
  game_log::Errorf("{}: {} lacks {}; those steps are skipped (fix the scene file)", owner.Path(), what, missing);
  return true;
}

}  // namespace spa
