#pragma once
// One pointer (mouse or a finger) and the back key. The platform pushes raw events; the frame
// loop turns them into this frame's state and routes them (pointer_router.h).
#include <mutex>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class KeyCode { Escape, Space, Return };

class Input {
 public:
  // Platform side (any thread): screen points in design units, origin bottom left.
  void PushPointerDown(Vec2 screen);
  void PushPointerMove(Vec2 screen);
  void PushPointerUp(Vec2 screen);
  void PushBackKey();

  // Game side, valid during the frame.
  [[nodiscard]] bool GetMouseButtonDown(int button) const { return button == 0 && down_; }
  [[nodiscard]] bool GetMouseButton(int button) const { return button == 0 && held_; }
  [[nodiscard]] bool GetMouseButtonUp(int button) const { return button == 0 && up_; }
  [[nodiscard]] Vec2 mousePosition() const { return position_; }
  [[nodiscard]] bool GetKeyDown(KeyCode key) const { return key == KeyCode::Escape && back_; }
  [[nodiscard]] int touchCount() const { return held_ ? 1 : 0; }
  bool multiTouchEnabled = false;

  struct Event {
    enum class Kind { Down, Move, Up, Back } kind;
    Vec2 position;
  };
  /// Frame step 4 (called by the world): takes the pending events and updates the state.
  std::vector<Event> BeginFrame();
  void SetFrameState(bool down, bool held, bool up, bool back, Vec2 position);

 private:
  std::mutex mutex_;
  std::vector<Event> pending_;
  bool down_ = false, held_ = false, up_ = false, back_ = false;
  Vec2 position_{};
};

}  // namespace engine
