/*
 * Makes the hair spa's component types available to the engine and its automatic player available
 * for the "HairSpa" scene. The whole setup sits behind one process-wide flag, so repeated or
 * simultaneous calls run it a single time. A caller that arrives while it is running waits until
 * it has finished.
 */
#include "spa/register_spa_components.h"

#include <mutex>

#include "platform/autoplay/scene_player_registry.h"
#include "platform/engine/component_registry.h"
#include "play/register_play_components.h"
#include "spa/bath_drag.h"
#include "spa/comb_coll.h"
#include "spa/dryer_coll.h"
#include "spa/girl_picture.h"
#include "spa/hair_spa.h"
#include "spa/hair_spa2.h"
#include "spa/hair_spa2_drag.h"
#include "spa/hair_spa3.h"
#include "spa/hair_spa3_drag.h"
#include "spa/hair_spa_drag.h"
#include "spa/scissor_coll.h"
#include "spa/shampo_coll.h"
#include "spa/shower_coll.h"
#include "spa/spa_player.h"
#include "spa/straight_col.h"
#include "spa/tuser_coll.h"

namespace spa {

void RegisterSpaComponents() {
  static std::once_flag once;
  // If the body throws, the flag stays unset and the next call runs everything again from the top.
  std::call_once(once, [] {
    play::RegisterPlayComponents();
    // The callback captures nothing, so it stays valid however long it is kept.
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      registry.Register<HairSpa>();
      registry.Register<HairSpa2>();
      registry.Register<HairSpa3>();
      registry.Register<HairSpaDrag>();
      registry.Register<HairSpa2Drag>();
      registry.Register<HairSpa3Drag>();
      registry.Register<BathDrag>();
      registry.Register<ShampoColl>();
      registry.Register<ShowerColl>();
      registry.Register<DryerColl>();
      registry.Register<CombColl>();
      registry.Register<TuserColl>();
      registry.Register<ScissorColl>();
      registry.Register<StraightCol>();
      registry.Register<GirlPicture>();
    });
    autoplay::RegisterScenePlayer<SpaPlayer>("HairSpa");
  });
}

}  // namespace spa
