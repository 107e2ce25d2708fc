/*
 * Handles what the menu buttons do, on top of three shared pieces: the click sound, the panel
 * switch and the links loaded at wake-up. The click handlers start with SoundsPlay and then do
 * their own work, such as showing a panel through SetPopUp, opening a link or asking the app to
 * quit. The sound state lives in the GameManager rather than here, so volume and button sprite are
 * both derived from it. A missing sound, panel or sound button is logged and skipped, and the rest
 * of the handler still runs.
 */
#include "flow/menu_behaviour.h"

#include <string>

#include "core/game_manager.h"
#include "flow/app_quit.h"
#include "gate/parental_gate.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace flow {
namespace {

constexpr int kClickSounds = 4;
constexpr const char* kSoundButton = "sound";

}  // namespace

// The link handlers and links() read this copy, so a derived menu that overrides Awake has to call
// this one too.
void MenuBehaviour::Awake() { links_ = LinkSettings::LoadForCurrentWorld(); }

void MenuBehaviour::Update() {
  // On its release, as a phone's back key acts: holding it down does nothing yet.
  // An open parental gate takes the back key for itself (it closes).
  if (world().input().GetKeyUp(engine::KeyCode::Escape) && gate::ParentalGate::Showing() == nullptr)
    SetPopUp(kExitPanel, true);
}

void MenuBehaviour::SoundsPlay() {
  const int index = world().random().Range(0, kClickSounds);
  game_log::Debug(" Sound Played is = " + std::to_string(index));
  // An index past the end of the list and an empty place in it both give null, so a menu with
  // fewer than four sounds stays silent on some clicks and logs which one was missing.
  engine::AudioSource* sound =
      index < static_cast<int>(SoundsArray.size()) ? SoundsArray[static_cast<size_t>(index)].Get() : nullptr;
  if (sound == nullptr) {
    game_log::Warnf("{}: no click sound {} in SoundsArray", gameObject().Path(), index);
    return;
  }
  sound->Play();
}

void MenuBehaviour::SoundOnOff() {
  SoundsPlay();
  core::GameManager& game = core::GameManager::Instance();
  game.SoundOn = !game.SoundOn;
  // The master volume covers every sound, so switching off also mutes the click started just
  // above.
  engine::AudioListener::volume = game.SoundOn ? 1.0f : 0.0f;
  ApplySoundSprite();
}

void MenuBehaviour::ApplySoundSprite() {
  // The button is looked up by name on each call, so renaming the object in a scene breaks the
  // link to kSoundButton.
  engine::GameObject* button = world().Find(kSoundButton);
  engine::Image* image = button != nullptr ? button->GetComponent<engine::Image>() : nullptr;
  if (image == nullptr) {
    game_log::Warnf("{}: no sound button (an object named \"{}\" with an image)", gameObject().Path(), kSoundButton);
    return;
  }
  image->sprite = world().resources().LoadSprite(core::GameManager::Instance().SoundOn ? "bg/sound_on" : "bg/sound_off");
}

void MenuBehaviour::SetPopUp(int index, bool shown) {
  engine::GameObject* panel =
      index < static_cast<int>(PopUps.size()) ? PopUps[static_cast<size_t>(index)].Get() : nullptr;
  if (panel == nullptr) {
    game_log::Warnf("{}: no panel {} in PopUps", gameObject().Path(), index);
    return;
  }
  panel->SetActive(shown);
}

void MenuBehaviour::PrivacyClick() {
  SoundsPlay();
  SetPopUp(kPrivacyPanel, true);
}

void MenuBehaviour::AcceptPrivacy() {
  SoundsPlay();
  SetPopUp(kPrivacyPanel, false);
}

void MenuBehaviour::VisitSite() {
  game_log::Info("Privacy Link");
  SoundsPlay();
  LinkSettings::Open(links_.privacyPolicyUrl, "Privacy policy");
}

void MenuBehaviour::YesRateApp() {
  game_log::Info("Rating Link");
  SoundsPlay();
  links_.OpenStorePage();
}

void MenuBehaviour::MoreGm() {
  SoundsPlay();
  LinkSettings::Open(links_.developerPageUrl, "Developer page");
}

void MenuBehaviour::YesExit() {
  SoundsPlay();
  RequestAppQuit();
}

void MenuBehaviour::NoExit() {
  SoundsPlay();
  SetPopUp(kExitPanel, false);
}

// Virtual: a derived menu with fields of its own must also call this version, or PopUps and
// SoundsArray are not visited.
void MenuBehaviour::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, PopUps);
  GAME_FIELD(v, SoundsArray);
}

void MenuBehaviour::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, SoundsPlay);
  GAME_METHOD(m, SoundOnOff);
  GAME_METHOD(m, PrivacyClick);
  GAME_METHOD(m, AcceptPrivacy);
  GAME_METHOD(m, VisitSite);
  GAME_METHOD(m, YesRateApp);
  GAME_METHOD(m, MoreGm);
  GAME_METHOD(m, YesExit);
  GAME_METHOD(m, NoExit);
}

}  // namespace flow
