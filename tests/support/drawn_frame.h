#pragma once
// What a frame of a test world draws, in drawing order, as the window would draw it: the real
// draw list of the world, with a picture's size taken from its sprite. Tests give the objects
// they watch a sprite of their own (Marked) and ask where in the frame it comes.
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/render/draw_list.h"

namespace test_support {

/// The frame the world would draw now.
inline render::DrawList DrawnFrame(engine::World& world) {
  render::DrawList frame;
  render::BuildDrawList(
      world,
      [](const engine::Sprite& s) {
        return engine::Vec2{static_cast<float>(s.width > 0 ? s.width : 1),
                            static_cast<float>(s.height > 0 ? s.height : 1)};
      },
      frame);
  return frame;
}

/// Gives the object's UI picture a sprite of its own, so the frame shows where it is drawn.
inline const engine::Sprite* Marked(engine::GameObject& object) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = "test/" + object.name;
  sprite->width = sprite->height = 1;
  object.GetComponent<engine::Image>()->sprite = sprite;
  return sprite.get();
}

/// Where in the frame the sprite is first drawn; -1 when it is not.
inline int DrawnAt(const render::DrawList& frame, const engine::Sprite* sprite) {
  for (size_t i = 0; i < frame.commands.size(); ++i)
    if (frame.commands[i].sprite == sprite) return static_cast<int>(i);
  return -1;
}

}  // namespace test_support
