#pragma once
// The more-games button: cycles its pictures once a second while it is shown and opens the
// maker's more-games page when tapped.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/raw_image.h"
#include "platform/engine/resources.h"

namespace promo {

class MoreGamesForCrossPromo_Brelm final : public engine::Behaviour {
  GAME_COMPONENT(MoreGamesForCrossPromo_Brelm)
 public:
  std::vector<engine::SpriteRef> moreImages;
  engine::Ref<engine::RawImage> rawImage;

  void OnEnable() override;
  void OnDisable() override;
  /// Opens the ads manager's more-games address.
  void MoreGames();

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  engine::Task Cycle();
  void HideParent();
};

}  // namespace promo
