#pragma once
// A one-button share: captures the screen as it stands and opens the share sheet with it.
#include "platform/engine/component.h"

namespace photo {

class ShareScreenScript_Brelm final : public engine::Behaviour {
  GAME_COMPONENT(ShareScreenScript_Brelm)
 public:
  void ShareScreenShot();
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace photo
