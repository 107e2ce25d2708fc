/*
 * Makes the dress-up components and the scene's bot player known to the engine. A new component of
 * this folder has to be added to the list here before scenes can use it.
 */
#include "dressup/register_dressup_components.h"

#include <mutex>

#include "dressup/add_reward_as_coins.h"
#include "dressup/char_free_panel.h"
#include "dressup/char_lock.h"
#include "dressup/congo_panel.h"
#include "dressup/dress_up.h"
#include "dressup/dress_up_player.h"
#include "dressup/pins_on_canvas.h"
#include "dressup/unlockingobj.h"
#include "dressup/unlok_pop.h"
#include "platform/autoplay/scene_player_registry.h"
#include "platform/engine/component_registry.h"

namespace dressup {

void RegisterDressupComponents() {
  static std::once_flag once;
  // Repeated calls do nothing, and a thread arriving during the first call waits until it has
  // finished.
  std::call_once(once, [] {
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      registry.Register<DressUp>();
      registry.Register<CongoPanel>();
      registry.Register<CharFreePanel>();
      registry.Register<AddRewardAsCoins>();
      registry.Register<CharLock>();
      registry.Register<unlockingobj>();
      registry.Register<unlokPop>();
      registry.Register<PinsOnCanvas>();
    });
    autoplay::RegisterScenePlayer<DressUpPlayer>("DressUp");
  });
}

}  // namespace dressup
