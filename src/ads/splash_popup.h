#pragma once
// The consent panel of the first scene: asks once for the privacy policy, then starts the ad
// layer at every launch.
#include "ads/editor_event.h"
#include "platform/engine/component.h"
#include "platform/engine/handles.h"

namespace ads {

class SplashPopup final : public engine::Behaviour {
  GAME_COMPONENT(SplashPopup)
 public:
  engine::ObjectRef PolicyPanel;
  EditorEvent OnPolicyAccept;

  /// Accepted before: straight on; otherwise the panel is shown.
  void Start() override;
  /// The player accepted: remembered for good, then the accepted step.
  void Accept();
  /// Opens the manager's privacy-policy page (checked by the URL opener).
  void VisitWebsite();
  /// Starts the ad networks, hides the panel and runs OnPolicyAccept.
  void OnPolicyAccepted();

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;
};

/// Opens the privacy-policy address of the ads manager; logged and nothing opened without one.
void OpenPrivacyPolicy(const char* who);

}  // namespace ads
