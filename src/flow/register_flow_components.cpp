/*
 * Puts the behaviours of this module, and those of the play module before them, on the list that
 * worlds take their component types from. The work sits in one call_once, so repeated or
 * simultaneous calls add the types a single time. It has to run before the first world that loads
 * a scene using them.
 */
#include "flow/register_flow_components.h"

#include <mutex>

#include "flow/blink2.h"
#include "flow/buttoneffect2.h"
#include "flow/character_list.h"
#include "flow/character_selection.h"
#include "flow/charaters_move.h"
#include "flow/coin_balance.h"
#include "flow/design_menu_player.h"
#include "flow/down_arrow_effect.h"
#include "flow/eye.h"
#include "flow/hide_panel.h"
#include "flow/left_arrow_effect.h"
#include "flow/load_new_panle.h"
#include "flow/load_scene.h"
#include "flow/loading_handeler_brelm.h"
#include "flow/look_album_page.h"
#include "flow/lock_hint.h"
#include "flow/new_loading_twinkbrook_script.h"
#include "flow/on_play.h"
#include "flow/pop_net.h"
#include "flow/scale_btn_effect.h"
#include "flow/scroll_snap_rect.h"
#include "flow/selection_scene.h"
#include "flow/splashoading.h"
#include "flow/stopanim.h"
#include "platform/autoplay/scene_player_registry.h"
#include "platform/engine/component_registry.h"
#include "play/register_play_components.h"

namespace flow {

void RegisterFlowComponents() {
  static std::once_flag once;
  // A second caller waits here until the first has finished, so on return the registration is
  // complete for both. If the body throws, the flag stays unset and the next call tries again.
  std::call_once(once, [] {
    play::RegisterPlayComponents();
    // The lambda receives the registry to fill as its argument and captures nothing, so it can run
    // long after this function has returned.
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      // A new behaviour needs its include above and a line here before scene files can name it.
      // MenuBehaviour has no line: its constructor is protected and it serves only as a base, for
      // SelectionScene among others.
      registry.Register<Splashoading>();
      registry.Register<NewLoadingTwinkbrookScript>();
      registry.Register<LoadingHandeler_Brelm>();
      registry.Register<LoadNewPanle>();
      registry.Register<LoadScene>();
      registry.Register<SelectionScene>();
      registry.Register<LookAlbumPage>();
      registry.Register<ScrollSnapRect>();
      registry.Register<CharacterSelection>();
      registry.Register<CharacterList>();
      registry.Register<CharatersMove>();
      registry.Register<LockHint>();
      registry.Register<CoinBalance>();
      registry.Register<ScaleBtnEffect>();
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
    // The bot's player of the hub; the loading and splash scenes need none (they pass alone).
    autoplay::RegisterScenePlayer<DesignMenuPlayer>("DesignSelection");
  });
}

}  // namespace flow
