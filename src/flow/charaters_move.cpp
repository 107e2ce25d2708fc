#include "flow/charaters_move.h"

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace flow {

void CharatersMove::SlideIn(engine::GameObject& scroller) {
  // The x of the panel's layout, kept so the slide is purely vertical.
  constexpr float kX = 3.483142e-6f;
  scroller.transform().SetLocalPosition({kX, 142, 0});
  tween::Tween::MoveLocal(scroller, {kX, -262, 0}, 0.5f).SetEase(tween::Ease::Linear);
}

void CharatersMove::OnEnable() {
  if (engine::GameObject* scroller = Scroller.Get()) {
    SlideIn(*scroller);
  } else {
    game_log::Warnf("{}: no Scroller set", gameObject().Path());
  }
}

void CharatersMove::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, Scroller); }

}  // namespace flow
