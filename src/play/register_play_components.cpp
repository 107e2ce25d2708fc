/*
 * Hands the component registry one global callback that registers ScaleObject and ButtonEffect; a
 * function-local once_flag makes repeated or concurrent calls add it only once.
 */
#include "play/register_play_components.h"

#include <mutex>

#include "platform/engine/component_registry.h"
#include "play/button_effect.h"
#include "play/scale_object.h"

namespace play {

void RegisterPlayComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      registry.Register<ScaleObject>();
      registry.Register<ButtonEffect>();
    });
  });
}

}  // namespace play
