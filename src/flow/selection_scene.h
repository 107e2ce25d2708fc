#pragma once
// The design menu "DesignSelection", the hub every play returns to: a paged strip of hair
// designs with page markers, a row of characters, the sound button, the privacy and exit panels
// and the link buttons. Picking a design opens the loading scene, which opens the hair spa.
#include <vector>

#include "flow/menu_behaviour.h"
#include "platform/engine/instance_slot.h"
#include "platform/engine/button.h"

namespace flow {

class SelectionScene final : public MenuBehaviour {
  GAME_COMPONENT(SelectionScene)
 public:
  ~SelectionScene() override;

  /// The design menu that is running, for the strip's page markers.
  static inline engine::InstanceSlot<SelectionScene> instance;

  /// Page-trail markers, one per page, shown as the player pages forward.
  std::vector<engine::ObjectRef> RedDots;
  /// Page-number labels, one per page.
  std::vector<engine::ObjectRef> Numbers;
  /// Character buttons in character order; child 0 of each is its tick.
  std::vector<engine::ObjectRef> Charbtn;
  /// The design strip; its parent carries the pager and the scroll view, both off as laid out.
  engine::ObjectRef MainScroller;
  /// Design locks: lock object i covers button i.
  std::vector<engine::ObjectRef> DLockimage;
  std::vector<engine::Ref<engine::Button>> DLockbtn;
  /// More lock objects with their buttons, handled the same way.
  std::vector<engine::ObjectRef> Lockimages;
  std::vector<engine::Ref<engine::Button>> lockedbtn;
  /// Lock objects of the characters; each is a child of its character's button.
  std::vector<engine::ObjectRef> AllChars;
  /// Tick marks of the character buttons, in character order.
  std::vector<engine::ObjectRef> Ticks;

  /// Click sound; design `nunm` is picked and the loading scene opens the hair spa.
  void SelectDesign(int nunm);
  /// Click sound; character `nunm` (1-based) is picked and ticked.
  void SelectChar(int nunm);
  /// Click sound; opens this menu again.
  void Home();

  /// Markers of the strip resting on `page` (0-based): its number alone, and the trail of red
  /// dots from the first page up to it.
  void ShowPageMarkers(int page);

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace flow
