#pragma once
// A lock laid over a button, named with the stored key that opens it: a rewarded video (or a
// heart, with no video) removes it for good and makes the button under it work.
#include "platform/engine/component.h"

namespace dressup {

class CharLock final : public engine::Behaviour {
  GAME_COMPONENT(CharLock)
 public:
  void AdsUnlock();
  /// The same at once, without a video; the number is not used.
  void HeartUnlock(int unlockNum);
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  void Unlock();
};

}  // namespace dressup
