/*
 * Mirrors the kept world-space pins as UI images under Target, rebuilt from the pins' current
 * state on each LateUpdate. The kept object's scale decides whether anything shows; then each
 * drawable pin is paired with a child of Target, which takes over its sprite, colour, place, turn
 * and size. Images are pooled: created on demand, hidden when spare. Target's children are
 * therefore matched by index and must all be these images.
 */
#include "dressup/pins_on_canvas.h"

#include <string>

#include "dressup/hair_pins.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace dressup {

void PinsOnCanvas::LateUpdate() {
  engine::GameObject* target = Target.Get();
  if (target == nullptr) return;
  engine::GameObject* pins = FindHairPins(world());
  const engine::Vec3 scale = pins != nullptr ? pins->transform().lossyScale() : engine::Vec3{};
  // A zero scale on either axis hides everything, which also keeps the size division further down
  // from dividing by zero.
  const bool visible = pins != nullptr && scale.x != 0 && scale.y != 0;
  if (target->activeSelf() != visible) target->SetActive(visible);
  shown_ = 0;
  if (!visible) return;
  engine::Transform& holder = target->transform();
  int used = 0;
  for (int i = 0; i < pins->transform().childCount(); ++i) {
    engine::GameObject& pin = pins->transform().GetChild(i).gameObject();
    const auto* picture = pin.GetComponent<engine::SpriteRenderer>();
    // Skipped pins take no image, so used can lag behind i: if the second of three pins is
    // inactive, the third gets "Pin2".
    if (!pin.activeInHierarchy() || picture == nullptr || !picture->sprite) continue;
    // One picture per pin, made the first time it is needed and reused after.
    engine::GameObject* shownPin = used < holder.childCount() ? &holder.GetChild(used).gameObject() : nullptr;
    if (shownPin == nullptr) {
      shownPin = &world().CreateObject("Pin" + std::to_string(used + 1), target);
      shownPin->AddComponent<engine::Image>().raycastTarget = false;
    }
    ++used;
    shownPin->SetActive(true);
    auto* image = shownPin->GetComponent<engine::Image>();
    image->sprite = picture->sprite;
    image->color = picture->color;
    const engine::Vec3 at = pin.transform().position();
    // With the default fields, a pin at (0.5, 1.65) lands at (50, 50).
    shownPin->transform().SetLocalPosition({To.x + (at.x - From.x) * Scale, To.y + (at.y - From.y) * Scale, 0});
    shownPin->transform().SetLocalRotationZ(pin.transform().rotationZ());
    const engine::Vec3 size = pin.transform().lossyScale();
    const float ppu = picture->sprite->pixelsPerUnit > 0 ? picture->sprite->pixelsPerUnit : 100.0f;
    // Pixels over pixels-per-unit gives world units. Dividing by the kept object's scale leaves
    // only the pin's own scale: 64 pixels at 100 per unit, unscaled, become 64 canvas units.
    shownPin->transform().rectSize = {picture->sprite->width / ppu * Scale * size.x / scale.x,
                                      picture->sprite->height / ppu * Scale * size.y / scale.y};
  }
  // After a drop from five pins to three, children 3 and 4 are hidden but kept for reuse.
  for (int i = used; i < holder.childCount(); ++i) holder.GetChild(i).gameObject().SetActive(false);
  shown_ = used;
}

void PinsOnCanvas::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, Target);
  GAME_FIELD(v, From);
  GAME_FIELD(v, To);
  GAME_FIELD(v, Scale);
}

}  // namespace dressup
