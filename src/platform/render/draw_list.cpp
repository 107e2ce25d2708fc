#include "platform/render/draw_list.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/raw_image.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/render/particle_layout.h"

namespace render {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

Rgba8 Rgba8::From(Color c) {
  const auto to8 = [](float v) {
    return static_cast<uint8_t>(engine::mathf::Clamp01(v) * 255.0f + 0.5f);
  };
  return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

namespace {

constexpr float kHalfWidth = engine::Camera::kDesignWidth / 2;
constexpr float kHalfHeight = engine::Camera::kDesignHeight / 2;
// Effects under a canvas count their sizes and speeds in these canvas units per unit, so the
// same effect settings look alike in the world (about 108 pixels a unit) and on a canvas.
constexpr float kCanvasUnitsPerEffectUnit = 100.0f;

// Built-in components are final classes, so the type name identifies them exactly and one
// pass over an object's components finds them all without allocating.
template <class T>
const T* EnabledOf(const GameObject& o) {
  for (const auto& c : o.components())
    if (c->TypeName() == T::kTypeName && c->enabled() && !c->IsDestroyed())
      return static_cast<const T*>(c.get());
  return nullptr;
}

Affine2 Compose(const Affine2& outer, const Affine2& inner) {
  Affine2 r;
  r.a = outer.a * inner.a + outer.c * inner.b;
  r.b = outer.b * inner.a + outer.d * inner.b;
  r.c = outer.a * inner.c + outer.c * inner.d;
  r.d = outer.b * inner.c + outer.d * inner.d;
  r.tx = outer.a * inner.tx + outer.c * inner.ty + outer.tx;
  r.ty = outer.b * inner.tx + outer.d * inner.ty + outer.ty;
  return r;
}

/// The object's local space to world space, as an affine map of the plane (z is dropped).
Affine2 LocalToWorld(const GameObject& o) {
  const engine::Transform::WorldAxes& axes = o.transform().worldAxes();
  const Vec3 p0 = axes.origin, px = axes.x, py = axes.y;
  return {px.x - p0.x, px.y - p0.y, py.x - p0.x, py.y - p0.y, p0.x, p0.y};
}

/// The world to the canvas's units (the canvas's own local space).
Affine2 WorldToLocal(const GameObject& o) {
  const engine::Transform& t = o.transform();
  const Vec3 p0 = t.InverseTransformPoint({0, 0, 0});
  const Vec3 px = t.InverseTransformPoint({1, 0, 0});
  const Vec3 py = t.InverseTransformPoint({0, 1, 0});
  return {px.x - p0.x, px.y - p0.y, py.x - p0.x, py.y - p0.y, p0.x, p0.y};
}

/// Whether the object has a T at all, switched on or not.
template <class T>
bool Has(const GameObject& o) {
  for (const auto& c : o.components())
    if (c->TypeName() == T::kTypeName && !c->IsDestroyed()) return true;
  return false;
}

struct WorldItem {
  int sortingOrder;
  float z;
  const GameObject* object;
  const engine::SpriteRenderer* sprite;  // one of these two
  const engine::ParticleSystem* effect;
};

class Builder {
 public:
  Builder(engine::World& world, const SpriteSizeFn& spriteSize, DrawList& out)
      : world_(world), spriteSize_(spriteSize), out_(out) {}

  void Build() {
    out_.Clear();
    Collect();
    SetUpCamera();
    // Sorting order first, then depth (farther, larger z, drawn first), then hierarchy order.
    std::stable_sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.z > b.z;
    });
    for (const WorldItem& item : items_) {
      const Affine2 toDesign = Compose(worldToDesign_, LocalToWorld(*item.object));
      if (item.sprite)
        EmitSprite(*item.sprite, toDesign);
      else
        EmitEffect(*item.effect, *item.object,
                   worldToDesign_.Apply(item.object->transform().position().xy()), pixelsPerUnit_);
    }
    // A higher sorting order draws above; among equals the one found later in the hierarchy.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, canvas] : canvases_) DrawCanvas(*canvas);
  }

 private:
  engine::World& world_;
  const SpriteSizeFn& spriteSize_;
  DrawList& out_;
  std::vector<WorldItem> items_;
  std::vector<std::pair<int, const GameObject*>> canvases_;
  std::vector<Particle> particles_;
  // UI objects still to draw, each with what its enclosing scroll views leave visible.
  std::vector<std::pair<const GameObject*, std::optional<ClipRect>>> stack_;
  std::optional<ClipRect> clip_;  // given to the commands being emitted
  Affine2 worldToDesign_;
  float pixelsPerUnit_ = 1;

  void Collect() {
    // Depth-first in hierarchy order; (object, inside a canvas) pairs.
    std::vector<std::pair<const GameObject*, bool>> stack;
    const auto roots = world_.RootObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.emplace_back(*it, false);
    while (!stack.empty()) {
      const auto [o, inCanvas] = stack.back();
      stack.pop_back();
      if (o->IsDestroyed() || !o->activeSelf()) continue;
      bool underCanvas = inCanvas;
      if (const auto* canvas = EnabledOf<engine::Canvas>(*o)) {
        canvases_.emplace_back(canvas->sortingOrder, o);
        underCanvas = true;
      }
      if (!underCanvas) {
        const float z = o->transform().position().z;
        if (const auto* s = EnabledOf<engine::SpriteRenderer>(*o); s && s->sprite)
          items_.push_back({s->sortingOrder, z, o, s, nullptr});
        if (const auto* e = EnabledOf<engine::ParticleSystem>(*o); e && e->isPlaying())
          items_.push_back({e->sortingOrder, z, o, nullptr, e});
      }
      const engine::Transform& t = o->transform();
      for (int i = t.childCount() - 1; i >= 0; --i)
        stack.emplace_back(&t.GetChild(i).gameObject(), underCanvas);
    }
  }

  void SetUpCamera() {
    // Without a camera the world is seen as by a default one at the origin; UI still draws.
    Vec3 at{0, 0, 0};
    float size = 5.0f;
    if (const engine::Camera* cam = engine::Camera::main(world_)) {
      at = cam->transform().position();
      size = cam->orthographicSize;
      out_.clearColor = cam->backgroundColor;
    } else {
      out_.clearColor = {0, 0, 0, 1};
    }
    pixelsPerUnit_ = kHalfHeight / std::max(size, 1e-4f);
    worldToDesign_ = {pixelsPerUnit_,
                      0,
                      0,
                      -pixelsPerUnit_,
                      kHalfWidth - at.x * pixelsPerUnit_,
                      kHalfHeight + at.y * pixelsPerUnit_};
  }

  // --- triangles ------------------------------------------------------------------------

  /// The local rectangle a picture covers, and its texture coordinates over that rectangle.
  struct LocalRect {
    float x0, y0, w, h;
    bool flipX = false, flipY = false;
    [[nodiscard]] Vec2 UvOf(Vec2 p) const {
      float u = w != 0 ? (p.x - x0) / w : 0;
      float v = h != 0 ? 1.0f - (p.y - y0) / h : 0;
      if (flipX) u = 1 - u;
      if (flipY) v = 1 - v;
      // SDL refuses a whole batch over a coordinate a rounding error past the edge.
      return {engine::mathf::Clamp01(u), engine::mathf::Clamp01(v)};
    }
  };

  void PushVertex(const Affine2& m, const LocalRect& r, Vec2 local, Rgba8 color) {
    out_.vertices.push_back({m.Apply(local), r.UvOf(local), color});
  }

  void PushQuad(const Affine2& m, const LocalRect& r, float x0, float y0, float x1, float y1,
                Rgba8 color) {
    const Vec2 bl{x0, y0}, br{x1, y0}, tr{x1, y1}, tl{x0, y1};
    for (Vec2 p : {bl, br, tr, bl, tr, tl}) PushVertex(m, r, p, color);
  }

  DrawCommand& Begin(DrawCommand::Kind kind, const engine::Sprite* sprite) {
    DrawCommand& cmd = out_.commands.emplace_back();
    cmd.kind = kind;
    cmd.sprite = sprite;
    cmd.firstVertex = static_cast<uint32_t>(out_.vertices.size());
    cmd.clip = clip_;
    return cmd;
  }
  void End(DrawCommand& cmd, bool isQuad = false) {
    cmd.vertexCount = static_cast<uint32_t>(out_.vertices.size()) - cmd.firstVertex;
    cmd.isQuad = isQuad && cmd.vertexCount == 6;
    if (cmd.vertexCount == 0) {
      out_.commands.pop_back();
    } else if (cmd.clip && Bounds(cmd).Intersect(*cmd.clip).empty()) {
      // Wholly scrolled out of its view: the pages of a long strip beside the one shown.
      out_.vertices.resize(cmd.firstVertex);
      out_.commands.pop_back();
    }
  }

  [[nodiscard]] ClipRect Bounds(const DrawCommand& cmd) const {
    ClipRect box{1e30f, 1e30f, -1e30f, -1e30f};
    for (uint32_t i = cmd.firstVertex; i < cmd.firstVertex + cmd.vertexCount; ++i) {
      const Vec2 p = out_.vertices[i].position;
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
             std::max(box.y1, p.y)};
    }
    return box;
  }

  /// The design-pixel box around a local rectangle (a turned scroll view clips to its box).
  [[nodiscard]] static ClipRect Bounds(const Affine2& toDesign, const LocalRect& r) {
    ClipRect box{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec2 corner : {Vec2{r.x0, r.y0}, Vec2{r.x0 + r.w, r.y0}, Vec2{r.x0, r.y0 + r.h},
                        Vec2{r.x0 + r.w, r.y0 + r.h}}) {
      const Vec2 p = toDesign.Apply(corner);
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
             std::max(box.y1, p.y)};
    }
    return box;
  }

  void EmitSprite(const engine::SpriteRenderer& s, const Affine2& toDesign) {
    const Vec2 px = spriteSize_(*s.sprite);
    if (px.x <= 0 || px.y <= 0 || s.color.a <= 0) return;
    const float ppu = s.sprite->pixelsPerUnit > 0 ? s.sprite->pixelsPerUnit : 100.0f;
    const float w = px.x / ppu, h = px.y / ppu;
    LocalRect r{-w / 2, -h / 2, w, h, s.flipX, s.flipY};
    DrawCommand& cmd = Begin(DrawCommand::Kind::Textured, s.sprite.get());
    PushQuad(toDesign, r, r.x0, r.y0, r.x0 + w, r.y0 + h, Rgba8::From(s.color));
    End(cmd, true);
  }

  /// Dots of an effect whose origin sits at `origin` (design pixels), `unitPixels` design
  /// pixels per effect unit (sizes and speeds).
  void EmitEffect(const engine::ParticleSystem& e, const GameObject& o, Vec2 origin,
                  float unitPixels) {
    const uint64_t seed = (static_cast<uint64_t>(o.slotIndex()) << 32) ^ e.serial();
    LayoutParticles(e, seed, particles_);
    if (particles_.empty()) return;
    DrawCommand& cmd = Begin(DrawCommand::Kind::Disc, nullptr);
    for (const Particle& p : particles_) {
      // Axis-aligned in design pixels: a dot looks the same however its object is turned.
      const Vec2 c{origin.x + p.offset.x * unitPixels, origin.y - p.offset.y * unitPixels};
      const float half = p.size * unitPixels / 2;
      Color color = e.startColor;
      color.a *= p.alpha;
      const Rgba8 c8 = Rgba8::From(color);
      const DrawVertex tl{{c.x - half, c.y - half}, {0, 0}, c8},
          tr{{c.x + half, c.y - half}, {1, 0}, c8};
      const DrawVertex br{{c.x + half, c.y + half}, {1, 1}, c8},
          bl{{c.x - half, c.y + half}, {0, 1}, c8};
      for (const DrawVertex& v : {bl, br, tr, bl, tr, tl}) out_.vertices.push_back(v);
    }
    End(cmd);
  }

  // --- UI --------------------------------------------------------------------------------

  void DrawCanvas(const GameObject& canvas) {
    // Canvas units to design pixels: (0,0) at the screen's centre, y up.
    const Affine2 canvasToDesign{1, 0, 0, -1, kHalfWidth, kHalfHeight};
    const Affine2 worldToDesign = Compose(canvasToDesign, WorldToLocal(*engine::Canvas::SpaceOf(canvas)));
    stack_.assign(1, {&canvas, std::nullopt});
    while (!stack_.empty()) {
      const auto [o, clip] = stack_.back();
      stack_.pop_back();
      clip_ = clip;
      if (o->IsDestroyed() || !o->activeSelf()) continue;
      if (o != &canvas && EnabledOf<engine::Canvas>(*o)) continue;  // its own layer
      const Affine2 toDesign = Compose(worldToDesign, LocalToWorld(*o));
      const engine::Transform& t = o->transform();
      const LocalRect rect{-t.pivot.x * t.rectSize.x, -t.pivot.y * t.rectSize.y, t.rectSize.x,
                           t.rectSize.y};
      if (const auto* image = EnabledOf<engine::Image>(*o)) EmitImage(*image, rect, toDesign);
      if (const auto* raw = EnabledOf<engine::RawImage>(*o)) EmitRawImage(*raw, rect, toDesign);
      if (const auto* text = EnabledOf<engine::Text>(*o)) EmitText(*text, rect, toDesign);
      if (const auto* e = EnabledOf<engine::ParticleSystem>(*o); e && e->isPlaying()) {
        EmitEffect(*e, *o, worldToDesign.Apply(o->transform().position().xy()),
                   kCanvasUnitsPerEffectUnit);
      }
      // A scroll view shows its content through its own rectangle only, switched on or not:
      // the design menu slides its strip in before it lets the player scroll it.
      std::optional<ClipRect> inner = clip;
      if (Has<engine::ScrollRect>(*o)) {
        const ClipRect view = Bounds(toDesign, rect);
        inner = clip ? clip->Intersect(view) : view;
        if (inner->empty()) continue;  // nothing inside can show
      }
      for (int i = t.childCount() - 1; i >= 0; --i)
        stack_.emplace_back(&t.GetChild(i).gameObject(), inner);
    }
    clip_.reset();
  }

  void EmitImage(const engine::Image& image, LocalRect r, const Affine2& toDesign) {
    if (image.color.a <= 0 || r.w <= 0 || r.h <= 0) return;
    const engine::Sprite* sprite = image.sprite.get();
    if (sprite && image.preserveAspect) {
      const Vec2 px = spriteSize_(*sprite);
      if (px.x > 0 && px.y > 0) {
        const float aspect = px.x / px.y;
        if (r.w / r.h > aspect) {
          const float w = r.h * aspect;
          r.x0 += (r.w - w) / 2;
          r.w = w;
        } else {
          const float h = r.w / aspect;
          r.y0 += (r.h - h) / 2;
          r.h = h;
        }
      }
    }
    const float fill = engine::mathf::Clamp01(image.fillAmount);
    const bool filled = image.fillMethod != engine::Image::FillMethod::None;
    if (filled && fill <= 0) return;
    DrawCommand& cmd =
        Begin(sprite ? DrawCommand::Kind::Textured : DrawCommand::Kind::Solid, sprite);
    const Rgba8 color = Rgba8::From(image.color);
    switch (filled ? image.fillMethod : engine::Image::FillMethod::None) {
      case engine::Image::FillMethod::Horizontal:  // grows from the left
        PushQuad(toDesign, r, r.x0, r.y0, r.x0 + r.w * fill, r.y0 + r.h, color);
        break;
      case engine::Image::FillMethod::Vertical:  // grows from the bottom
        PushQuad(toDesign, r, r.x0, r.y0, r.x0 + r.w, r.y0 + r.h * fill, color);
        break;
      case engine::Image::FillMethod::Radial360:
        EmitPie(toDesign, r, fill, color);
        break;
      case engine::Image::FillMethod::None:
        PushQuad(toDesign, r, r.x0, r.y0, r.x0 + r.w, r.y0 + r.h, color);
        break;
    }
    End(cmd, image.fillMethod != engine::Image::FillMethod::Radial360 || !filled);
  }

  /// A pie from the top, clockwise, over `fill` of the turn, clipped to the rectangle: the
  /// edge between two corners is straight, so the corners and the two ends are all it needs.
  void EmitPie(const Affine2& toDesign, const LocalRect& r, float fill, Rgba8 color) {
    const float hw = r.w / 2, hh = r.h / 2;
    const Vec2 centre{r.x0 + hw, r.y0 + hh};
    const float end = fill * 2 * engine::mathf::kPi;
    const float corner = std::atan2(hw, hh);  // angle of the top-right corner, clockwise from up
    const float pi = engine::mathf::kPi;
    const std::array<float, 4> corners{corner, pi - corner, pi + corner, 2 * pi - corner};
    const auto edgePoint = [&](float angle) {
      const float dx = std::sin(angle), dy = std::cos(angle);
      const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
      const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
      const float t = std::min(tx, ty);
      return Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    std::array<float, 6> angles{};
    size_t n = 0;
    angles[n++] = 0;
    for (float a : corners)
      if (a < end) angles[n++] = a;
    angles[n++] = end;
    for (size_t i = 0; i + 1 < n; ++i) {
      PushVertex(toDesign, r, centre, color);
      PushVertex(toDesign, r, edgePoint(angles[i]), color);
      PushVertex(toDesign, r, edgePoint(angles[i + 1]), color);
    }
  }

  void EmitRawImage(const engine::RawImage& raw, const LocalRect& r, const Affine2& toDesign) {
    if (raw.color.a <= 0 || r.w <= 0 || r.h <= 0) return;
    const engine::Sprite* sprite = raw.texture.get();
    DrawCommand& cmd =
        Begin(sprite ? DrawCommand::Kind::Textured : DrawCommand::Kind::Solid, sprite);
    PushQuad(toDesign, r, r.x0, r.y0, r.x0 + r.w, r.y0 + r.h, Rgba8::From(raw.color));
    End(cmd, true);
  }

  void EmitText(const engine::Text& text, const LocalRect& r, const Affine2& toDesign) {
    if (text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) return;
    DrawCommand& cmd = out_.commands.emplace_back();
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = &text;
    cmd.color = text.color;
    cmd.transform = toDesign;
    cmd.rectX = r.x0;
    cmd.rectY = r.y0;
    cmd.rectW = r.w;
    cmd.rectH = r.h;
    cmd.clip = clip_;
  }
};

}  // namespace

void BuildDrawList(engine::World& world, const SpriteSizeFn& spriteSize, DrawList& out) {
  Builder(world, spriteSize, out).Build();
}

bool DrawList::CanShow(const DrawCommand& cmd) const {
  if (cmd.kind == DrawCommand::Kind::Text) return true;
  if (cmd.vertexCount == 0 || cmd.firstVertex + cmd.vertexCount > vertices.size()) return false;
  const Vec2 first = vertices[cmd.firstVertex].position;
  ClipRect box{first.x, first.y, first.x, first.y};
  for (uint32_t i = 1; i < cmd.vertexCount; ++i) {
    const Vec2 p = vertices[cmd.firstVertex + i].position;
    box = {std::fmin(box.x0, p.x), std::fmin(box.y0, p.y), std::fmax(box.x1, p.x),
           std::fmax(box.y1, p.y)};
  }
  ClipRect area{0, 0, engine::Camera::kDesignWidth, engine::Camera::kDesignHeight};
  if (cmd.clip) area = area.Intersect(*cmd.clip);
  if (area.empty()) return false;
  // Touching counts: a pixel on the edge may still be drawn.
  return box.x0 <= area.x1 && box.x1 >= area.x0 && box.y0 <= area.y1 && box.y1 >= area.y0;
}

}  // namespace render
