#pragma once
// The braid scenes set colours and pictures on objects that are UI images in some places and
// world sprites in others (the pins and the girl of the decoration sit in the world, so the pins
// can be drawn over her); these reach whichever the object has.
#include "platform/engine/math.h"
#include "platform/engine/resources.h"

namespace engine {
class GameObject;
}

namespace braid::picture {

/// Colour of the object's UI image, else of its sprite; false when it has neither.
bool SetColor(engine::GameObject& object, engine::Color color);
/// Picture of the object's UI image, else of its sprite; false when it has neither.
bool SetSprite(engine::GameObject& object, const engine::SpriteRef& sprite);
/// The picture the object shows now (null when it has none).
[[nodiscard]] engine::SpriteRef SpriteOf(const engine::GameObject& object);

}  // namespace braid::picture
