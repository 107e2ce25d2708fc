#include "platform/engine/pointer_router.h"

#include <algorithm>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider_2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/physics_2d.h"
#include "platform/engine/raw_image.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace engine {

namespace {

bool Listening(const Component& c) {
  if (c.IsDestroyed()) return false;
  if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
  return c.enabled() && c.gameObject().activeInHierarchy();
}

/// Whether some listening component of `o` implements the handler interface I.
template <class I>
bool Handles(const GameObject& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<I*>(c.get()) && Listening(*c)) return true;
  return false;
}

/// The nearest object from `o` up the parent chain that handles I.
template <class I>
GameObject* NearestHandler(GameObject* o) {
  for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (Handles<I>(*o)) return o;
  return nullptr;
}

/// Calls `fn` on every listening component of the object that implements I (with I =
/// Behaviour: every active-and-enabled behaviour, as the OnMouse hooks want). The object and
/// its component list are looked up again before each call: a handler may destroy the
/// object, add components or switch others off.
template <class I, class F>
void ForEachHandler(const ObjectRef& target, F&& fn) {
  GameObject* o = target.Get();
  if (!o || o->IsDestroyed()) return;
  const size_t count = o->components().size();
  for (size_t i = 0; i < count; ++i) {
    o = target.Get();
    if (!o || o->IsDestroyed() || i >= o->components().size()) return;
    Component* c = o->components()[i].get();
    auto* handler = dynamic_cast<I*>(c);
    if (handler && Listening(*c)) fn(*handler);
  }
}

/// Whether the object takes the pointer at all (before looking at its rectangle).
bool TakesPointer(const GameObject& o) {
  if (const auto* image = o.GetEnabledComponent<Image>(); image && image->raycastTarget)
    return true;
  if (const auto* raw = o.GetEnabledComponent<RawImage>(); raw && raw->raycastTarget) return true;
  if (const auto* text = o.GetEnabledComponent<Text>(); text && text->raycastTarget) return true;
  return o.GetEnabledComponent<Button>() || o.GetEnabledComponent<ScrollRect>();
}

/// Whether a canvas point lies inside the object's rectangle (through the object's world
/// transform relative to the canvas: rotated and scaled rectangles hit where they are drawn).
bool RectContains(const GameObject& canvas, const GameObject& o, Vec2 canvasPoint) {
  // A rectangle shrunk to nothing (scenes hide buttons by scaling them to 0) is hit nowhere;
  // the inverse transform would otherwise map every point onto its pivot.
  const Vec3 scale = o.transform().lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  const Vec3 world = canvas.transform().TransformPoint(Vec3(canvasPoint.x, canvasPoint.y, 0));
  const Vec3 local = o.transform().InverseTransformPoint(world);
  const Transform& t = o.transform();
  const float x0 = -t.pivot.x * t.rectSize.x;
  const float y0 = -t.pivot.y * t.rectSize.y;
  return local.x >= x0 && local.x <= x0 + t.rectSize.x && local.y >= y0 &&
         local.y <= y0 + t.rectSize.y;
}

/// The last object in depth-first order under `canvas` that takes the point: drawn last, so
/// on top. Nested canvases are separate layers and are skipped here. A scroll view shows its
/// content only inside its own rectangle (switched on or not), so outside it nothing of the
/// content is there to hit.
GameObject* TopmostIn(GameObject& canvas, Vec2 canvasPoint) {
  const GameObject& space = *Canvas::SpaceOf(canvas);
  GameObject* best = nullptr;
  std::vector<GameObject*> stack{&canvas};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->IsDestroyed() || !o->activeSelf()) continue;
    // Scaled to nothing (a guide put away), it and everything under it is hit nowhere (see
    // RectContains): the walk need not go in.
    const Vec3 scale = o->transform().lossyScale();
    if (scale.x == 0 || scale.y == 0) continue;
    if (o != &canvas && o->GetEnabledComponent<Canvas>()) continue;
    if (TakesPointer(*o) && RectContains(space, *o, canvasPoint)) best = o;
    if (o->GetComponent<ScrollRect>() && !RectContains(space, *o, canvasPoint)) continue;
    const Transform& t = o->transform();
    for (int i = t.childCount() - 1; i >= 0; --i) stack.push_back(&t.GetChild(i).gameObject());
  }
  return best;
}

GameObject* Parent(GameObject* o) {
  Transform* p = o ? o->transform().parent() : nullptr;
  return p ? &p->gameObject() : nullptr;
}

template <class T>
T* NearestComponent(GameObject* o) {
  for (; o; o = Parent(o))
    if (T* t = o->GetEnabledComponent<T>()) return t;
  return nullptr;
}

bool HandlesDrag(const GameObject& o) {
  return o.GetEnabledComponent<ScrollRect>() || Handles<IBeginDragHandler>(o) ||
         Handles<IDragHandler>(o) || Handles<IEndDragHandler>(o);
}

}  // namespace

struct PointerRouter::Gesture {
  enum class Capture { None, Ui, World };

  World& world;
  Capture capture = Capture::None;
  bool held = false;
  Vec2 position{};
  PointerEventData data;
  // What the press hit and who hears the rest of the gesture.
  ObjectRef pressHit;
  ObjectRef upTarget;
  ObjectRef clickTarget;
  Ref<Button> button;
  ObjectRef dragTarget;
  Ref<ScrollRect> scroll;
  Vec2 lastDrag{};
  ObjectRef worldTarget;

  explicit Gesture(World& w) : world(w) {}

  void Reset() {
    capture = Capture::None;
    held = false;
    data = {};
    pressHit = {};
    upTarget = {};
    clickTarget = {};
    button = {};
    dragTarget = {};
    scroll = {};
    worldTarget = {};
  }
};

PointerRouter::PointerRouter(World& world) : gesture_(std::make_unique<Gesture>(world)) {}
PointerRouter::~PointerRouter() = default;

void PointerRouter::CanvasOn(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
}

void PointerRouter::CanvasOff(Canvas& canvas) { std::erase(canvases_, &canvas); }

ObjectRef PointerRouter::UiHit(Vec2 screen) const {
  struct Layer {
    Canvas* canvas;
    std::vector<int> place;  // sibling indices from the root down to the canvas's object
    size_t component = 0;    // several canvases on one object go in their order there
  };
  std::vector<Layer> layers;
  for (Canvas* c : canvases_)
    if (c->enabled() && !c->IsDestroyed() && !c->gameObject().IsDestroyed() &&
        c->gameObject().activeInHierarchy())
      layers.push_back({c, {}});
  if (layers.size() > 1) {
    // Hierarchy order, as the scene lists them: a parent before its children, siblings in turn.
    for (Layer& l : layers) {
      const GameObject& o = l.canvas->gameObject();
      const auto& comps = o.components();
      for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == l.canvas) l.component = i;
      for (const Transform* t = &o.transform(); t; t = t->parent())
        l.place.push_back(t->GetSiblingIndex());
      std::reverse(l.place.begin(), l.place.end());
    }
    std::sort(layers.begin(), layers.end(),
              [](const Layer& a, const Layer& b) {
                return a.place != b.place ? a.place < b.place : a.component < b.component;
              });
  }
  // A higher sorting order draws above, and among equals the later.
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  const Vec2 point = Canvas::ScreenToCanvas(screen);
  for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    if (GameObject* hit = TopmostIn(it->canvas->gameObject(), point)) return hit->ref();
  return {};
}

void PointerRouter::Process(const std::vector<Input::Event>& events) {
  Gesture& m = *gesture_;
  bool down = false, up = false, pressedNow = false;

  const auto press = [&](Vec2 at) {
    m.Reset();
    m.held = true;
    pressedNow = true;
    m.data.position = at;
    m.data.pressPosition = at;
    m.data.delta = {};
    if (ObjectRef hit = UiHit(at); GameObject* o = hit.Get()) {
      m.capture = Gesture::Capture::Ui;
      m.pressHit = hit;
      m.data.pointerPress = hit;
      if (GameObject* h = NearestHandler<IPointerUpHandler>(o)) m.upTarget = h->ref();
      if (GameObject* h = NearestHandler<IPointerClickHandler>(o)) m.clickTarget = h->ref();
      if (Button* b = NearestComponent<Button>(o)) m.button = Ref<Button>(b);
      for (GameObject* d = o; d; d = Parent(d))
        if (HandlesDrag(*d)) {
          m.dragTarget = d->ref();
          if (ScrollRect* s = d->GetEnabledComponent<ScrollRect>()) m.scroll = Ref<ScrollRect>(s);
          break;
        }
      if (GameObject* h = NearestHandler<IPointerDownHandler>(o))
        ForEachHandler<IPointerDownHandler>(
            h->ref(), [&](IPointerDownHandler& x) { x.OnPointerDown(m.data); });
      // A finger resting on a gliding list stops it, as on a phone.
      if (ScrollRect* s = m.scroll.Get()) s->StopMovement();
      return;
    }
    Camera* camera = Camera::main(m.world);
    if (!camera) return;
    const Vec3 p = camera->ScreenToWorldPoint(at);
    const std::vector<Collider2D*> areas = m.world.physics().OverlapPointAll(p.xy());
    if (areas.empty()) return;
    m.capture = Gesture::Capture::World;
    m.worldTarget = areas.front()->gameObject().ref();
    // The hooks read the pointer from Input: it must already be where this press happened.
    m.world.input().SetFrameState(true, true, false, at);
    ForEachHandler<Behaviour>(m.worldTarget, [](Behaviour& b) { b.OnMouseDown(); });
  };

  const auto move = [&](Vec2 at) {
    m.data.delta = at - m.data.position;
    m.data.position = at;
    if (!m.held || m.capture != Gesture::Capture::Ui || m.data.dragging || !m.dragTarget) return;
    const Vec2 d = at - m.data.pressPosition;
    if (d.x * d.x + d.y * d.y < dragThreshold * dragThreshold) return;
    m.data.dragging = true;
    m.lastDrag = at;
    if (ScrollRect* s = m.scroll.Get()) s->BeginDrag(Canvas::ScreenToCanvas(at));
    ForEachHandler<IBeginDragHandler>(m.dragTarget,
                                      [&](IBeginDragHandler& x) { x.OnBeginDrag(m.data); });
  };

  const auto release = [&](Vec2 at) {
    move(at);
    const Gesture::Capture capture = m.capture;
    m.held = false;
    if (capture == Gesture::Capture::Ui) {
      ForEachHandler<IPointerUpHandler>(m.upTarget,
                                        [&](IPointerUpHandler& x) { x.OnPointerUp(m.data); });
      if (!m.data.dragging) {
        // A tap counts only when it ends over what it started on.
        GameObject* over = UiHit(at).Get();
        if (m.clickTarget && over &&
            NearestHandler<IPointerClickHandler>(over) == m.clickTarget.Get())
          ForEachHandler<IPointerClickHandler>(
              m.clickTarget, [&](IPointerClickHandler& x) { x.OnPointerClick(m.data); });
        if (Button* b = m.button.Get(); b && over && NearestComponent<Button>(over) == b)
          b->Click();
      } else {
        if (ScrollRect* s = m.scroll.Get()) s->EndDrag();
        ForEachHandler<IEndDragHandler>(m.dragTarget,
                                        [&](IEndDragHandler& x) { x.OnEndDrag(m.data); });
      }
    } else if (capture == Gesture::Capture::World) {
      m.world.input().SetFrameState(false, false, true, at);
      ForEachHandler<Behaviour>(m.worldTarget, [](Behaviour& b) { b.OnMouseUp(); });
    }
    m.Reset();
  };

  for (const Input::Event& e : events) {
    switch (e.kind) {
      case Input::Event::Kind::Down:
        // A press without the release of the one before (a lost event): end that one first.
        if (m.held) release(m.data.position);
        down = true;
        press(e.position);
        break;
      case Input::Event::Kind::Move:
        move(e.position);
        break;
      case Input::Event::Kind::Up:
        up = true;
        if (m.held) release(e.position);
        m.data.position = e.position;
        break;
    }
  }
  m.position = m.data.position;
  // Before the drags, so a hook that reads the pointer sees this frame's position.
  m.world.input().SetFrameState(down, m.held, up, m.position);

  // Drags go out every frame while the pointer is held, moved or not: the spa tools follow
  // the finger each frame and a list measures its speed from it.
  if (m.held) {
    if (m.capture == Gesture::Capture::Ui && m.data.dragging) {
      m.data.delta = m.data.position - m.lastDrag;
      m.lastDrag = m.data.position;
      if (ScrollRect* s = m.scroll.Get())
        s->Drag(Canvas::ScreenToCanvas(m.data.position), m.world.time().unscaledDeltaTime());
      ForEachHandler<IDragHandler>(m.dragTarget, [&](IDragHandler& x) { x.OnDrag(m.data); });
    } else if (m.capture == Gesture::Capture::World && !pressedNow) {
      ForEachHandler<Behaviour>(m.worldTarget, [](Behaviour& b) { b.OnMouseDrag(); });
    }
  }
}

}  // namespace engine
