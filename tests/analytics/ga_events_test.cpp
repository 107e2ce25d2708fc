/*
 * Checks the label that names a UI object by scene, panel and button, in the form "UI: scene:
 * panel: button_". The test builds a small hierarchy, compares the label of each object, then
 * overrides the names on one of them.
 */
#include "analytics/ga_events.h"

#include <gtest/gtest.h>

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/testing/test_world.h"

namespace {

using analytics::GAEvents;

TEST(GAEventsTest, LabelsPanelsAndTheirButtons) {
  testing_support::TestWorld tw;
  engine::GameObject& canvas = tw.MakeObject("Main Canvas");
  auto& canvasLabel = canvas.AddComponent<GAEvents>();
  engine::GameObject& panel = tw.MakeObject("ShopPanel", &canvas);
  auto& panelLabel = panel.AddComponent<GAEvents>();
  engine::GameObject& button = tw.MakeObject("BuyButton", &panel);
  button.AddComponent<engine::Button>();
  auto& buttonLabel = button.AddComponent<GAEvents>();
  engine::GameObject& loose = tw.MakeObject("HomeButton");
  loose.AddComponent<engine::Button>();
  auto& looseLabel = loose.AddComponent<GAEvents>();
  // A fixed scene name keeps the expected texts independent of the scene that is loaded.
  for (GAEvents* label : {&canvasLabel, &panelLabel, &buttonLabel, &looseLabel}) {
    label->customSceen = true;
    label->CustomSceenName = "Salon";
  }

  EXPECT_EQ(canvasLabel.GetEventString(), "UI: Salon: Main Scene: ");
  EXPECT_EQ(panelLabel.GetEventString(), "UI: Salon: ShopPanel: ");
  EXPECT_EQ(buttonLabel.GetEventString(), "UI: Salon: ShopPanel: BuyButton_");
  // With no panel above it, the button gets "Main Scene", as the canvas does.
  EXPECT_EQ(looseLabel.GetEventString(), "UI: Salon: Main Scene: HomeButton_");

  buttonLabel.customPanel = true;
  buttonLabel.customPanelName = "Offers";
  buttonLabel.customButton = true;
  buttonLabel.customButtonName = "Buy";
  // Custom names replace the ones taken from the objects, but the underscore after the button name
  // is still added.
  EXPECT_EQ(buttonLabel.GetEventString(), "UI: Salon: Offers: Buy_");
  // The call also keeps its result in the field.
  EXPECT_EQ(buttonLabel.EventString, "UI: Salon: Offers: Buy_");
}

}  // namespace
