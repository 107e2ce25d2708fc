#pragma once
// The one way game code reaches state that lives in the world (a world extension, a
// WorldStatic, an InstanceSlot): the current world's, or, with no world running, a fresh copy
// and one line that says what to do.
#include <new>
#include <string_view>
#include <utility>

#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace engine {

/// What per-world state does when it is asked for with no world running (a programmer's
/// error: game code runs inside a world). A class whose start-value constructor is private
/// names NoWorld a friend.
class NoWorld {
 public:
  /// The line for it; `what` names the state, as "GameManager.Instance".
  static void Report(std::string_view what) {
    game_log::Errorf("{} asked with no world running; make the World first", what);
  }

  /// A T made afresh from `args` at every hand-out (the one before is gone), so nothing one
  /// caller writes reaches a later one or a later world.
  template <class T, class... A>
  [[nodiscard]] static T& Fresh(A&&... args) {
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* live = nullptr;
    if (live != nullptr) live->~T();
    live = ::new (static_cast<void*>(storage)) T(std::forward<A>(args)...);
    return *live;
  }
};

/// The current world's extension T (made on first use), or nullptr with no world, for state
/// whose answer without a world is "nothing" (no gate showing, no services attached). Quiet:
/// asking is no error there.
template <class T>
[[nodiscard]] T* CurrentExtensionOrNull() {
  World* world = World::CurrentOrNull();
  return world != nullptr ? &world->Extension<T>() : nullptr;
}

/// As above for a caller that needs a world to do its job (`what` names it, as
/// "RequestAppQuit"): with no world, the line and nullptr, and the caller does nothing.
template <class T>
[[nodiscard]] T* CurrentExtensionOrNull(std::string_view what) {
  T* extension = CurrentExtensionOrNull<T>();
  if (extension == nullptr) NoWorld::Report(what);
  return extension;
}

/// The current world's extension T (made on first use); with no world, the line and a T at
/// its start values.
template <class T>
[[nodiscard]] T& CurrentExtension(std::string_view what) {
  if (T* extension = CurrentExtensionOrNull<T>()) return *extension;
  NoWorld::Report(what);
  return NoWorld::Fresh<T>();
}

}  // namespace engine
