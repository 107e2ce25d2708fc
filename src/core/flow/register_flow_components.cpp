/*
 * Registers the component classes of the flow code, such as the loading, selection and
 * button-effect scripts, with the engine's global component registry. The list sits in a callback
 * given to AddGlobal, which receives the registry to fill. A component missing from the list is
 * not registered here, so a new class in this group needs its own line.
 */
#include "core/flow/register_flow_components.h"

#include <mutex>

#include "core/flow/blink2.h"
#include "core/flow/button_effect.h"
#include "core/flow/buttoneffect2.h"
#include "core/flow/character_list.h"
#include "core/flow/character_selection.h"
#include "core/flow/charaters_move.h"
#include "core/flow/down_arrow_effect.h"
#include "core/flow/eye.h"
#include "core/flow/hide_panel.h"
#include "core/flow/left_arrow_effect.h"
#include "core/flow/load_new_panle.h"
#include "core/flow/load_scene.h"
#include "core/flow/loading_handeler_brelm.h"
#include "core/flow/new_loading_twinkbrook_script.h"
#include "core/flow/on_play.h"
#include "core/flow/pop_net.h"
#include "core/flow/scale_btn_effect.h"
#include "core/flow/scale_object.h"
#include "core/flow/scroll_snap_rect.h"
#include "core/flow/selection_scene.h"
#include "core/flow/splashoading.h"
#include "core/flow/stopanim.h"
#include "platform/engine/component_registry.h"

namespace core {

void RegisterFlowComponents() {
  static std::once_flag once;
  // The flag makes repeated calls harmless: the callback is added once, and a caller on another
  // thread waits until the first has finished. Should the body throw, the flag stays unset and the
  // next call tries again.
  std::call_once(once, [] {
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      registry.Register<Splashoading>();
      registry.Register<NewLoadingTwinkbrookScript>();
      registry.Register<LoadingHandeler_Brelm>();
      registry.Register<LoadNewPanle>();
      registry.Register<LoadScene>();
      registry.Register<SelectionScene>();
      registry.Register<ScrollSnapRect>();
      registry.Register<CharacterSelection>();
      registry.Register<CharacterList>();
      registry.Register<CharatersMove>();
      registry.Register<ScaleObject>();
      registry.Register<ScaleBtnEffect>();
      registry.Register<ButtonEffect>();
      registry.Register<buttoneffect2>();
      registry.Register<LeftArrowEffect>();
      registry.Register<DownArrowEffect>();
      registry.Register<Blink2>();
      registry.Register<Eye>();
      registry.Register<OnPlay>();
      registry.Register<HidePanel>();
      registry.Register<stopanim>();
      registry.Register<popNet>();
    });
  });
}

}  // namespace core
