#pragma once
// What one frame draws, in drawing order, worked out from the scene without touching SDL:
// world sprites and effects by sorting order and depth, then each canvas by its sorting order.
// Positions are in design pixels with the origin at the top left (the backend's logical size).
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/math.h"

namespace engine {
class World;
class GameObject;
class Camera;
struct Sprite;
class Text;
}  // namespace engine

namespace render {

/// Maps an object's local space (sprite or rectangle units) to design pixels.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  [[nodiscard]] engine::Vec2 Apply(engine::Vec2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  /// How many design pixels one local unit covers along x and y (scale, ignoring rotation).
  [[nodiscard]] float ScaleX() const { return std::sqrt(a * a + b * b); }
  [[nodiscard]] float ScaleY() const { return std::sqrt(c * c + d * d); }
};

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  [[nodiscard]] static Rgba8 From(engine::Color c);
};

struct DrawVertex {
  engine::Vec2 position;  // design pixels, origin top left
  engine::Vec2 uv;        // 0..1 over the texture, v = 0 at the top
  Rgba8 color;
};

/// An upright rectangle in design pixels (origin top left, x1/y1 past the last pixel).
struct ClipRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
  /// What both rectangles cover (empty when they do not meet).
  [[nodiscard]] ClipRect Intersect(const ClipRect& o) const {
    return {std::fmax(x0, o.x0), std::fmax(y0, o.y0), std::fmin(x1, o.x1), std::fmin(y1, o.y1)};
  }
  bool operator==(const ClipRect&) const = default;
};

struct DrawCommand {
  enum class Kind {
    Textured,  // `sprite` over the triangles
    Solid,     // plain colour triangles
    Disc,      // the backend's round dot over the triangles (particles)
    Text,      // `text` laid out in the rectangle `rect` of local space through `transform`
  };
  Kind kind = Kind::Solid;
  const engine::Sprite* sprite = nullptr;
  const engine::Text* text = nullptr;
  engine::Color color = engine::Color::white();  // Kind::Text (triangles carry their own)
  uint32_t firstVertex = 0;                      // triangle list in DrawList::vertices
  uint32_t vertexCount = 0;
  /// The triangles are one rectangle, corners in the order bl, br, tr, bl, tr, tl of its
  /// local space (the backend may copy it as a rectangle).
  bool isQuad = false;
  Affine2 transform;           // Kind::Text
  float rectX = 0, rectY = 0;  // Kind::Text: the rectangle's bottom-left corner, local units
  float rectW = 0, rectH = 0;
  /// Only this part of the screen may change (UI inside scroll views); none: anywhere.
  std::optional<ClipRect> clip;
};

struct DrawList {
  engine::Color clearColor{0, 0, 0, 1};
  std::vector<DrawVertex> vertices;
  std::vector<DrawCommand> commands;
  void Clear() {
    vertices.clear();
    commands.clear();
  }
  /// Whether any of the command's triangles can reach the design area, inside its clip (text
  /// always may). One that cannot is neither drawn nor its picture loaded: the cards of a
  /// strip outside its view, an object moved off screen.
  [[nodiscard]] bool CanShow(const DrawCommand& cmd) const;
};

/// Pixel size of a sprite's picture (its texture's, when the sprite does not know it).
using SpriteSizeFn = std::function<engine::Vec2(const engine::Sprite&)>;

/// Fills `out` with the frame of `world`: clears it first, keeps its capacity.
void BuildDrawList(engine::World& world, const SpriteSizeFn& spriteSize, DrawList& out);

}  // namespace render
