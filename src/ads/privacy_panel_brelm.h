#pragma once
// The menus' privacy panel: passes straight through when created, and starts the ad layer when
// the player accepts the policy from it.
#include "ads/editor_event.h"
#include "platform/engine/component.h"
#include "platform/engine/handles.h"

namespace ads {

class PrivacyPanel_Brelm final : public engine::Behaviour {
  GAME_COMPONENT(PrivacyPanel_Brelm)
 public:
  engine::ObjectRef PPPanel;
  bool yesFlag = false;
  EditorEvent OnAcceptPolicy;

  /// When created: ShowPolicy.
  void Awake() override { ShowPolicy(); }
  /// yesFlag on, OnAcceptPolicy, panel hidden, "AppOpenAd" = 1.
  void ShowPolicy();
  void VisitWebsite();
  /// OnAcceptPolicy, "PrivacyPolicy" = 1, panel hidden, ad networks started.
  void AcceptOurPrivacyPolicy();

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace ads
