#include "flow/splashoading.h"

#include <algorithm>

#include "flow/ads_calls.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace flow {
namespace {
constexpr float kStepPerFrame = 0.008f;
}  // namespace

void Splashoading::OnEnable() {
  // The same behaviour placed in the loading scene stays still there.
  isOK = world().scenes().GetActiveScene().name != "Loading";
}

void Splashoading::Start() {
  // The screen never dims on the desktop; a phone build keeps it awake in its window backend.
  world().input().multiTouchEnabled = false;
  ads_calls::Initialize_AdNetworks();
}

void Splashoading::Update() {
  if (!isOK) return;
  engine::Image* bar = Bar.Get();
  if (bar == nullptr) {
    // Without a bar to fill the splash would never end; go on to the menu.
    game_log::Warnf("{}: no Bar set; opening the menu at once", gameObject().Path());
  } else if (bar->fillAmount < 1) {
    bar->fillAmount = std::min(bar->fillAmount + kStepPerFrame, 1.0f);
    return;
  }
  isOK = false;
  game_log::Info("else");
  world().scenes().LoadScene("DesignSelection");
}

void Splashoading::HideBan() { ads_calls::HideBanner(); }

void Splashoading::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, Bar);
}

void Splashoading::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, HideBan); }

}  // namespace flow
