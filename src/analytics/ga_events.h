#pragma once
// A label component on UI objects: builds "UI: scene: panel: button_" style labels for the
// (unattached) game-analytics service. No event is formed from the label.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace analytics {

class GAEvents final : public engine::Behaviour {
  GAME_COMPONENT(GAEvents)
 public:
  std::string EventString;
  bool customSceen = false;
  bool customPanel = false;
  bool customButton = false;
  std::string CustomSceenName;
  std::string customPanelName;
  std::string customButtonName;
  std::string TempPanelname;
  std::string OpenString = "Opens";
  std::string closeString = "close";
  std::string clickString = "ButtonClick";

  /// Builds the label, stores it in EventString (and the panel part in TempPanelname).
  std::string GetEventString();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  int clickListener_ = 0;
};

}  // namespace analytics
