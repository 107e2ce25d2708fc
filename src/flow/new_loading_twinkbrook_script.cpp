/*
 * Plays a chain of tweens in which the end of one step starts the next. Step handles one number
 * and hands its tween a callback that calls Step with the number plus one. The chain ends at step
 * 5, which passes no callback on.
 */
#include "flow/new_loading_twinkbrook_script.h"

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace flow {

void NewLoadingTwinkbrookScript::Start() { Step(0); }

void NewLoadingTwinkbrookScript::Step(int step) {
  // The callback outlives this call, so it holds a Ref by value and not a bare pointer; if the
  // component is gone by then, the chain stops.
  const engine::Ref<NewLoadingTwinkbrookScript> self(this);
  const auto then = [self, step] {
    if (NewLoadingTwinkbrookScript* logo = self.Get()) logo->Step(step + 1);
  };
  // Capturing by reference is fine here, as pop is called only inside this switch.
  const auto pop = [&](const engine::ObjectRef& ref, float seconds) {
    if (engine::GameObject* o = ref.Get()) {
      tween::Tween::Scale(*o, {1, 1, 1}, seconds).SetEase(tween::Ease::OutBack).SetOnComplete(then);
    } else {
      game_log::Warnf("{}: a logo object of step {} is not set; skipped", gameObject().Path(), step);
      // Moves on at once: with Girl unset, step 1 warns and step 2 starts without a delay.
      then();
    }
  };
  switch (step) {
    case 0:
      if (engine::GameObject* back = BlueBackGround.Get()) {
        tween::Tween::MoveLocal(*back, {0, 0, 0}, 1.0f).SetEase(tween::Ease::OutBack).SetOnComplete(then);
      } else {
        game_log::Warnf("{}: no BlueBackGround set; skipped", gameObject().Path());
        then();
      }
      break;
    case 1: pop(Girl, 0.4f); break;
    case 2: pop(LogoLetter1, 0.3f); break;
    case 3: pop(LogoLetter2, 0.3f); break;
    case 4: pop(LogoLetter3, 0.3f); break;
    case 5:
      if (engine::GameObject* caption = LogoCaption.Get()) caption->SetActive(true);
      break;
    default: break;
  }
}

void NewLoadingTwinkbrookScript::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, BlueBackGround);
  GAME_FIELD(v, Girl);
  GAME_FIELD(v, LogoLetter1);
  GAME_FIELD(v, LogoLetter2);
  GAME_FIELD(v, LogoLetter3);
  GAME_FIELD(v, LogoCaption);
}

}  // namespace flow
