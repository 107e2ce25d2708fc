#pragma once
// A no-connection pop-up of the menus that does nothing itself: the connectivity watch
// (CheckInternet) pauses the game. Its settings are kept for the scenes that set them.
#include "platform/engine/component.h"

namespace ads {

class NoInternetPopup final : public engine::Behaviour {
  GAME_COMPONENT(NoInternetPopup)
 public:
  engine::ObjectRef Popup;
  bool PauseTimeScale = false;
  bool MuteAudioListner = false;

  // Its scene-change listener did nothing, so none is registered.
  void CheckInternet() {}
  void Retry() {}
  void ShowPopup() {}

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace ads
