#pragma once
// One pointer (mouse or a finger) and the back key. The platform pushes raw events; the frame
// loop turns them into this frame's state and routes the pointer (pointer_router.h).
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
  /// The device back key (Escape on the desktop) went down or came up. A press while the key
  /// is already down (a key repeat) and a release of a key that is not down are dropped.
  void PushBackKeyDown();
  void PushBackKeyUp();
  /// A panel over everything (the no-internet panel) takes the back key while it shows: the
  /// key's presses and releases reach nobody, and a press made meanwhile keeps its release too.
  void SetBackKeyTaken(bool taken) { backTaken_ = taken; }
  [[nodiscard]] bool backKeyTaken() const { return backTaken_; }

  // Game side, valid during the frame.
  [[nodiscard]] bool GetMouseButtonDown(int button) const { return button == 0 && down_; }
  [[nodiscard]] bool GetMouseButton(int button) const { return button == 0 && held_; }
  [[nodiscard]] bool GetMouseButtonUp(int button) const { return button == 0 && up_; }
  [[nodiscard]] Vec2 mousePosition() const { return position_; }
  /// Escape is the back key: down in the frame it was pressed, held while it is down, up in the
  /// frame it was released. The game acts on its release (GetKeyUp), as a phone's back key does.
  [[nodiscard]] bool GetKeyDown(KeyCode key) const { return key == KeyCode::Escape && backDown_; }
  [[nodiscard]] bool GetKey(KeyCode key) const { return key == KeyCode::Escape && backHeld_; }
  [[nodiscard]] bool GetKeyUp(KeyCode key) const { return key == KeyCode::Escape && backUp_; }
  [[nodiscard]] int touchCount() const { return held_ ? 1 : 0; }
  bool multiTouchEnabled = false;

  struct Event {
    enum class Kind { Down, Move, Up } kind;
    Vec2 position;
  };
  /// Frame step 4 (called by the world): takes the pending events, applies the back key's and
  /// hands the pointer's to the router.
  std::vector<Event> BeginFrame();
  void SetFrameState(bool down, bool held, bool up, Vec2 position);

 private:
  std::mutex mutex_;
  std::vector<Event> pending_;
  std::vector<bool> pendingBack_;  // true: pressed, false: released, in the order they came
  bool down_ = false, held_ = false, up_ = false;
  bool backDown_ = false, backHeld_ = false, backUp_ = false;
  bool backTaken_ = false;
  bool backPressTaken_ = false;  // the key went down while taken: its release is taken too
  Vec2 position_{};
};

}  // namespace engine
