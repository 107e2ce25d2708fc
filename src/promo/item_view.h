#pragma once
// One row of the more-apps page: the app's icon, its name and the button to its store page.
#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

namespace promo {

class ItemView final : public engine::Behaviour {
  GAME_COMPONENT(ItemView)
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> appName;
  engine::Ref<engine::Button> btn;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace promo
