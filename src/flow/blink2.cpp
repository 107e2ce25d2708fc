#include "flow/blink2.h"

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace flow {

void Blink2::OnEnable() {
  if (GetComponent<engine::Image>() == nullptr) {
    game_log::Warnf("{}: Blink2 needs a UI image on its object", gameObject().Path());
    return;
  }
  StartCoroutine(Blink());
}

engine::Task Blink2::Blink() {
  // One loop instead of a task that restarts itself: the same blinking, one task for its life.
  // Deactivating the object stops it with the behaviour's other tasks.
  for (;;) {
    engine::Image* image = GetComponent<engine::Image>();
    if (image == nullptr) co_return;
    image->color.a = 0;
    time_ = world().random().Range(0.75f, 1.25f);
    co_await engine::WaitForSeconds{time_};
    image = GetComponent<engine::Image>();
    if (image == nullptr) co_return;
    image->color.a = 1;
    time_ = world().random().Range(0.0f, 0.5f);
    co_await engine::WaitForSeconds{time_};
  }
}

void Blink2::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, time_); }

}  // namespace flow
