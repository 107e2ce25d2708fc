/*
 * Adds one global hook that registers the photo components with a component registry; call_once
 * keeps a repeated call from adding the hook a second time.
 */
#include "photo/register_photo_components.h"

#include <mutex>

#include "photo/general_script.h"
#include "photo/share_screen_script_brelm.h"
#include "photo/take_img.h"
#include "platform/engine/component_registry.h"

namespace photo {

void RegisterPhotoComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      registry.Register<GeneralScript>();
      registry.Register<ShareScreenScript_Brelm>();
      registry.Register<TakeImg>();
    });
  });
}

}  // namespace photo
