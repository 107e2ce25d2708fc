#pragma once
// A hair layer drawn for each girl: the object's picture is "<Picture><n>" for the chosen girl
// n ("spa/open3"), set when the object first shows. One object per hair layer then serves all
// six girls, as the controllers expect one OpenHair, one CleanHair and so on.
#include <string>

#include "platform/engine/component.h"

namespace spa {

class GirlPicture final : public engine::Behaviour {
  GAME_COMPONENT(GirlPicture)
 public:
  /// The resource path before the girl's number ("spa/open").
  std::string Picture;

  static constexpr int kGirls = 6;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace spa
