#pragma once
// A character panel shown over a scene: it slides in, ticks the current girl, opens the locks
// the player has unlocked, and lets the player change girl before going on to the design menu.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace flow {

class CharacterList final : public engine::Behaviour {
  GAME_COMPONENT(CharacterList)
 public:
  /// Lock objects of the lockable characters; each is a child of its character's button.
  std::vector<engine::ObjectRef> AllChars;
  /// Character buttons in character order; child 0 of each is its tick.
  std::vector<engine::ObjectRef> Charbtn;
  /// Every tick mark.
  std::vector<engine::ObjectRef> Ticks;
  /// The panel content that slides in.
  engine::ObjectRef Scroller;

  /// Character `nunm` (1-based) is picked and ticked (no click sound here).
  void SelectChar(int nunm);
  /// Opens the design menu.
  void NextMove();

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  void TickCharacter(int nunm);
};

}  // namespace flow
