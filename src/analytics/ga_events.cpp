/*
 * Builds a UI label from scene, panel and button names, and holds a click listener on the button
 * while enabled. A button takes its panel from the TempPanelname of an ancestor, which that
 * ancestor's own GetEventString fills, so the panel's label should be built first.
 */
#include "analytics/ga_events.h"

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace analytics {

void GAEvents::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, EventString);
  GAME_FIELD(v, customSceen);
  GAME_FIELD(v, customPanel);
  GAME_FIELD(v, customButton);
  GAME_FIELD(v, CustomSceenName);
  GAME_FIELD(v, customPanelName);
  GAME_FIELD(v, customButtonName);
  GAME_FIELD(v, TempPanelname);
}

void GAEvents::OnEnable() {
  if (auto* button = GetComponent<engine::Button>()) {
    // The label's click hook reports nothing until a service is attached.
    clickListener_ = button->AddListener([] {});
  }
}

void GAEvents::OnDisable() {
  // 0 means that no listener is held, as on an object without a button.
  if (clickListener_ == 0) return;
  if (auto* button = GetComponent<engine::Button>()) button->RemoveListener(clickListener_);
  clickListener_ = 0;
}

std::string GAEvents::GetEventString() {
  const std::string scene = customSceen ? CustomSceenName : world().scenes().GetActiveScene().name;
  engine::GameObject& self = gameObject();
  const std::string button = customButton ? customButtonName : self.name;
  if (GetComponent<engine::Button>() != nullptr) {
    std::string panel;
    if (customPanel) {
      panel = customPanelName;
    } else {
      panel = "Main Scene";
      // Starts at the parent, and the nearest GAEvents wins even if its TempPanelname is still
      // empty.
      for (engine::Transform* t = self.transform().parent(); t != nullptr; t = t->parent()) {
        if (auto* owner = t->gameObject().GetComponent<GAEvents>()) {
          panel = owner->TempPanelname;
          break;
        }
      }
    }
    TempPanelname = panel;
    // Scene Home, panel Shop and button Buy give "UI: Home: Shop: Buy_".
    EventString = "UI: " + scene + ": " + panel + ": " + button + "_";
  } else {
    std::string panel;
    if (customPanel) {
      panel = customPanelName;
    } else {
      // "Canvas (1)" becomes "Main Scene", while "Shop" keeps its name.
      panel = self.name.find("Canvas") != std::string::npos ? std::string("Main Scene") : self.name;
    }
    TempPanelname = panel;
    EventString = "UI: " + scene + ": " + panel + ": ";
  }
  return EventString;
}

}  // namespace analytics
