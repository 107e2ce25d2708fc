/*
 * Registers the braid components and the two autoplay scene players behind a once flag, so
 * repeated calls, even from several threads at the same time, do the work a single time. The play
 * components are registered first, inside the same guarded block.
 */
#include "braid/register_braid_components.h"

#include <mutex>

#include "braid/band_coll.h"
#include "braid/braid_decoration.h"
#include "braid/braid_decoration_player.h"
#include "braid/braid_drag.h"
#include "braid/braid_scene.h"
#include "braid/braid_scene_player.h"
#include "braid/brush_coll.h"
#include "braid/delete_stickers.h"
#include "braid/pin_tray_drag.h"
#include "braid/side_layer_style.h"
#include "braid/spray.h"
#include "braid/stickers_drag_pain.h"
#include "platform/autoplay/scene_player_registry.h"
#include "platform/engine/component_registry.h"
#include "play/register_play_components.h"

namespace braid {

void RegisterBraidComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    play::RegisterPlayComponents();
    // The component list is handed over as a callback that fills whichever registry it is given;
    // it captures nothing, so it holds no reference to this function's locals.
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      registry.Register<BraidScene>();
      registry.Register<BraidDrag>();
      registry.Register<BrushColl>();
      registry.Register<BandColl>();
      registry.Register<SideLayerStyle>();
      registry.Register<BraidDecoration>();
      registry.Register<StickersDragPain>();
      registry.Register<PinTrayDrag>();
      registry.Register<DeleteStickers>();
      registry.Register<Spray>();
    });
    autoplay::RegisterScenePlayer<BraidScenePlayer>("BraidScene");
    autoplay::RegisterScenePlayer<BraidDecorationPlayer>("BraidDecoration");
  });
}

}  // namespace braid
