#pragma once
// Routes the pointer: UI first (buttons, scroll views, behaviours with pointer handlers),
// topmost first, then trigger areas in the world. A press is captured by what it hit: drags go
// there every frame while held, and the release goes there wherever it happens.
#include <memory>
#include <vector>

#include "platform/engine/handles.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace engine {

class Canvas;
class World;

struct PointerEventData {
  Vec2 position;       // screen, design units
  Vec2 delta;          // since the last event
  Vec2 pressPosition;  // where the press began
  ObjectRef pointerPress;
  bool dragging = false;
};

// UI handler interfaces a behaviour can implement (events bubble to the nearest parent that
// handles them).
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

class PointerRouter {
 public:
  explicit PointerRouter(World& world);
  ~PointerRouter();
  PointerRouter(const PointerRouter&) = delete;
  PointerRouter& operator=(const PointerRouter&) = delete;

  /// Frame step 4: applies this frame's pointer events (press, drag each frame while held,
  /// release). The back key needs no routing: behaviours read it from Input.
  void Process(const std::vector<Input::Event>& events);
  /// The topmost UI object under a screen point that takes the pointer, or null.
  [[nodiscard]] ObjectRef UiHit(Vec2 screen) const;
  /// Pixels the pointer must move before a press becomes a drag.
  float dragThreshold = 10.0f;

  /// A canvas switched on an active object, or off (destroyed included): the hit test reads
  /// this list instead of looking through every object of the scene at each event.
  void CanvasOn(Canvas& canvas);
  void CanvasOff(Canvas& canvas);

 private:
  std::vector<Canvas*> canvases_;
  /// The gesture in progress: what the press hit and who hears its drags and release.
  struct Gesture;
  std::unique_ptr<Gesture> gesture_;
};

}  // namespace engine
