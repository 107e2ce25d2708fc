/*
 * Presents the pop-up's settings to the field visitor and its callable methods, whose bodies are
 * empty, to the method visitor.
 */
#include "ads/no_internet_popup.h"

#include "platform/engine/fields.h"

namespace ads {

void NoInternetPopup::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, Popup);
  GAME_FIELD(v, PauseTimeScale);
  GAME_FIELD(v, MuteAudioListner);
}

void NoInternetPopup::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, CheckInternet);
  GAME_METHOD(m, Retry);
  GAME_METHOD(m, ShowPopup);
}

}  // namespace ads
