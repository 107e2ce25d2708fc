#pragma once
// The free-girl offer after each finished look: a bar fills by a fifth per completion and at
// five the offered girl can be claimed. The double-reward video pays 40 coins and fills the
// bar at once; No-thanks plays the publisher's video (which pays 40 coins and one completion)
// and returns to the design menu.
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/image.h"
#include "platform/engine/instance_slot.h"
#include "platform/engine/text.h"

namespace dressup {

class CharFreePanel final : public engine::Behaviour {
  GAME_COMPONENT(CharFreePanel)
 public:
  ~CharFreePanel() override;

  /// The panel enabled last.
  static inline engine::InstanceSlot<CharFreePanel> instance;

  /// One picture per lockable girl; each object's name is her stored key.
  std::vector<engine::ObjectRef> Characters;
  /// The girls still locked, in Characters order (rebuilt each time the panel shows).
  std::vector<engine::ObjectRef> UnlockChar;
  engine::Ref<engine::Image> FillBar;
  engine::ObjectRef FillBarBg, Frame, Text;
  engine::Ref<engine::Button> Claim, NoThanks, DoubleCoins;
  engine::ObjectRef CharactersPanel;
  /// Reads what this finished look has paid: "+20", then "+60" once the double reward paid.
  engine::Ref<engine::Text> PaidLabel;
  int CharNo = 0;
  std::string CharName;
  /// True until the double-reward video has paid in this panel.
  bool isAds = true;

  void NoTHanksTrue();
  void Ads1();
  /// The double-reward video.
  void Ads();
  void AfterDoubleCoins();
  /// `coins` more were paid while the panel is up (a video's reward): the label adds them.
  void Paid(int coins);
  void ClaimedChar();
  void NoThanksClick();

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  /// "ShowChar", drawn anew (and stored) when it no longer names a locked girl.
  [[nodiscard]] int OfferedIndex();
  void MakeClaimable();
  void ShowPaid();

  /// Coins paid for this finished look so far.
  int paid_ = 0;
};

}  // namespace dressup
