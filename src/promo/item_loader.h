#pragma once
// The more-apps page's built-in list, set in the scene: shown before any descriptor arrives
// (and for good on a device that never had a network).
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"

namespace promo {

struct ItemElement {
  engine::SpriteRef AppIcon;
  std::string AppName;
  std::string AppId;
  void VisitFields(engine::FieldVisitor& v);
};

class ItemLoader final : public engine::Behaviour {
  GAME_COMPONENT(ItemLoader)
 public:
  std::vector<ItemElement> AndroidApps;
  /// The other mobile platform's list; this build never reads it.
  std::vector<ItemElement> IosApps;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace promo
