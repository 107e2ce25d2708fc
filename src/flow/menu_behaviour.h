#pragma once
// What the character menu and the design menu share: the click sounds, the sound button, the
// privacy and exit panels with the back key, and the three link buttons.
#include <vector>

#include "flow/link_settings.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace flow {

class MenuBehaviour : public engine::Behaviour {
 public:
  /// Panels by index: 0 the privacy panel, 1 the exit confirmation.
  std::vector<engine::ObjectRef> PopUps;
  /// Click sounds; the first four are used.
  std::vector<engine::Ref<engine::AudioSource>> SoundsArray;

  static constexpr int kPrivacyPanel = 0;
  static constexpr int kExitPanel = 1;

  /// Plays one of the first four click sounds at random (logged with its number).
  void SoundsPlay();
  /// Click sound, then sound off (master volume 0) or back on (1), with the button's sprite.
  void SoundOnOff();
  void PrivacyClick();
  void AcceptPrivacy();
  void VisitSite();
  void YesRateApp();
  void MoreGm();
  /// Click sound, then asks the app to quit.
  void YesExit();
  void NoExit();

  void Awake() override;
  /// The back key, on its release, opens the exit confirmation (and leaves it open when it
  /// already is).
  void Update() override;

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 protected:
  MenuBehaviour() = default;
  /// Shows the sprite of the current sound state on the object named "sound".
  void ApplySoundSprite();
  void SetPopUp(int index, bool shown);
  [[nodiscard]] const LinkSettings& links() const { return links_; }

 private:
  LinkSettings links_;
};

}  // namespace flow
