/*
 * Sends the first child along a fixed straight path at constant speed whenever the component is
 * enabled.
 */
#include "flow/on_play.h"

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace flow {

void OnPlay::OnEnable() {
  if (transform().childCount() == 0) {
    game_log::Warnf("{}: OnPlay needs its shine as child 0", gameObject().Path());
    return;
  }
  engine::GameObject& shine = transform().GetChild(0).gameObject();
  // Put back first, because the last sweep left it at the far end.
  shine.transform().SetLocalPosition({-213, 8.9f, 0});
  tween::Tween::MoveLocal(shine, {406.57f, 8.9f, 0}, 0.5f).SetEase(tween::Ease::Linear);
}

}  // namespace flow
