#pragma once
// The character menu: a paged strip of girls that slides in, the sound button, a privacy panel
// that opens by itself on the very first run, the exit panel on the back key and the link
// buttons. Picking a girl opens the design menu.
#include "flow/menu_behaviour.h"

namespace flow {

class CharacterSelection final : public MenuBehaviour {
  GAME_COMPONENT(CharacterSelection)
 public:
  /// The character strip; its parent carries the pager and the scroll view, both off as laid out.
  engine::ObjectRef MainScroller;

  /// Click sound; character `nunm` (1-based) is picked and the design menu opens.
  void SelectChar(int nunm);

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace flow
