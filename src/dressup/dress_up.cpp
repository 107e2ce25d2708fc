/*
 * Drives one girl's visit through clothes, make-up and photo to the completion reward. Buttons
 * call the Select and Change methods, which swap sprites in per-girl picture lists, indexed by the
 * girl chosen in GameManager. NextBTn moves forward through the stages, counting them in nxt, and
 * turning the girl exchanges her front and back pictures. The flags DressChanged and EyeShade
 * record choices that the turn and the end of the photo session read later. Start must run first,
 * since it puts the chosen girl and her hair on show and starts the double-tap timer.
 */
#include "dressup/dress_up.h"

#include <optional>
#include <string>

#include "ads/ads_manager.h"
#include "analytics/app_metrica_calling_velkor.h"
#include "analytics/send_events.h"
#include "core/design_unlocks.h"
#include "core/families_play.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "dressup/hair_pins.h"
#include "photo/general_script.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween.h"
#include "play/feedback_draw.h"
#include "play/interstitial.h"
#include "publisher/mine_sdk_manager.h"

namespace dressup {
namespace {

namespace keys = core::stored_keys;

// Indices here are a one-based number minus one, so a number of 0 arrives as -1 and is rejected
// like one past the end.
bool InRange(size_t size, int i) { return i >= 0 && i < static_cast<int>(size); }

/// Element `i` of a per-girl or per-design list; nullptr outside the list or once it is gone.
engine::GameObject* ObjectAt(const std::vector<engine::ObjectRef>& list, int i) {
  return InRange(list.size(), i) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

engine::Image* ImageAt(const std::vector<engine::Ref<engine::Image>>& list, int i) {
  return InRange(list.size(), i) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

// The SetActive overloads skip an empty reference or null pointer, so callers can pass the result
// of ObjectAt or ImageAt without checking it.
void SetActive(const engine::ObjectRef& ref, bool active) {
  if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}
void SetActive(engine::GameObject* o, bool active) {
  if (o != nullptr) o->SetActive(active);
}
void SetActive(engine::Image* image, bool active) {
  if (image != nullptr) image->gameObject().SetActive(active);
}
void SetActive(const engine::Ref<engine::Image>& image, bool active) { SetActive(image.Get(), active); }

// Changes the picture only; whether the image shows is left to the caller. A null image is skipped
// before anything is loaded.
void SetSprite(engine::Image* image, const std::string& path) {
  if (image != nullptr) image->sprite = image->world().resources().LoadSprite(path);
}

/// The picture of child `index` of `object` (the braid and bun of a design).
engine::Image* ChildImage(engine::GameObject* object, int index) {
  // GetChild is reached only for a child that exists. The result may still be null when that child
  // carries no Image, which SetSprite accepts.
  if (object == nullptr || index >= object->transform().childCount()) return nullptr;
  return object->transform().GetChild(index).gameObject().GetComponent<engine::Image>();
}

void SetScale(const engine::ObjectRef& ref, engine::Vec3 scale) {
  if (engine::GameObject* o = ref.Get()) o->transform().SetLocalScale(scale);
}

// Hair falls into three kinds: these designs use the straight pictures, design 8 uses a bun, and
// the others use the \"Cruller_hair\" pictures. Start, ToBackView and ToFrontView branch the same
// way, so a new kind must be added to all three.
bool IsStraightDesign(int design) { return design == 12 || design == 13 || design == 14; }

}  // namespace

DressUp::~DressUp() { instance.ClearIf(this); }

// GameManager counts girls and designs from 1 and the lists count from 0: design 8 is element 7.
// The values are read afresh on each call, not kept.
int DressUp::GirlIndex() const { return core::GameManager::Instance().characterNum - 1; }
int DressUp::DesignIndex() const { return core::GameManager::Instance().DesignNo - 1; }

// Returns a pointer into this object, so the list is not copied. Numbers 1 to 6 give a list and
// others give nullptr, which is why the loops over 1 to 6 in the turn methods can dereference it
// unchecked.
std::vector<engine::Ref<engine::Image>>* DressUp::FrontHairOf(int character) {
  switch (character) {
    case 1: return &FrontHair1;
    case 2: return &FrontHair2;
    case 3: return &FrontHair3;
    case 4: return &FrontHair4;
    case 5: return &FrontHair5;
    case 6: return &FrontHair6;
    default: return nullptr;
  }
}

void DressUp::Start() {
  play::HintHand::Attach(*this);
  instance.Set(this);
  // The double-tap timer starts with the scene, so a Next press within the first half second is
  // ignored as well.
  stageOpenedAt_ = world().time().unscaledTime();
  EyeShade = false;
  const core::GameManager& game = core::GameManager::Instance();
  // The pins of the decoration stay invisible until she is turned round.
  if (engine::GameObject* pins = FindHairPins(world())) {
    pins->transform().SetLocalScale({0, 0, 0});
    pins->transform().SetLocalPosition({0, -1, 0});
  }
  if (engine::GameObject* girl = ObjectAt(Characters, GirlIndex())) {
    girl->SetActive(true);
  } else {
    game_log::Errorf("{}: girl {} has no entry in Characters", gameObject().Path(), game.characterNum);
  }
  if (auto* front = FrontHairOf(game.characterNum)) {
    engine::Image* hair = ImageAt(*front, DesignIndex());
    SetActive(hair, true);
    // The folder comes from the design and the file from the hair colour: design 3 with colour 2
    // loads \"Front3/2\".
    SetSprite(hair, "Front" + std::to_string(game.DesignNo) + "/" + std::to_string(game.HairColor));
    // Her braids lie on the front hair in the colour sprayed on them, which may not be the hair's.
    if (hair != nullptr)
      SetSprite(ChildImage(&hair->gameObject(), 0),
                "FrontBraids" + std::to_string(game.DesignNo) + "/" + std::to_string(game.BriadColor));
  } else {
    game_log::Warnf("{}: girl {} has no front hair", gameObject().Path(), game.characterNum);
  }
  const std::string colour = std::to_string(game.HairColor);
  // Chooses the hair seen behind her from the front. The straight and bun branches switch one
  // picture on and the other two off.
  if (IsStraightDesign(game.DesignNo)) {
    SetActive(Backbun, false);
    SetActive(BackHAir, false);
    SetActive(BackStraightHair, true);
    SetSprite(BackStraightHair.Get(), "straight_hair/" + colour);
  } else if (game.DesignNo == 8) {
    SetActive(Backbun, true);
    SetSprite(Backbun.Get(), "Bun8/" + colour);
    SetActive(BackHAir, false);
    SetActive(BackStraightHair, false);
  } else {
    // Only the sprite changes here; the three back pictures keep the active state they have in the
    // scene.
    SetSprite(BackHAir.Get(), "Cruller_hair/" + colour);
  }
  // The photo preview of the share photo lives in this scene.
  photo::GeneralScript::preview = photo::CapturePreview{Camerasound, CaptureImage, PanelForCapture};
  if (ads::AdsManager* manager = ads::AdsManager::Instance()) manager->ShowBanner();
  analytics::SendEvents::FireBaseEvent("DressUp Makeover : Start ");
  analytics::AppMetrica_Calling_Velkor::SendEvent_MainSelection("DressUp and MakeOver", "Start");
}

void DressUp::SuccessFeedback() {
  ParticlesPlay();
  TaskPlay();
  AppreciationPlay();
}

// Glows are switched off as components while the scrollers are deactivated as whole objects.
// SelectAccessories turns them on again in the same two ways, so the pairs must stay matched.
void DressUp::HideCategories() {
  for (const auto& glow : MainGridGlow)
    if (engine::Image* image = glow.Get()) image->SetEnabled(false);
  for (const auto& grid : Scrollers) SetActive(grid, false);
}

// Categories count from 1. The old one is closed before the number is checked, so a wrong number
// leaves no category open, and a right one leaves exactly that category open.
void DressUp::SelectAccessories(int num) {
  TaskPlay();
  HideCategories();
  engine::GameObject* grid = ObjectAt(Scrollers, num - 1);
  if (grid == nullptr) {
    game_log::Errorf("{}: accessory category {} does not exist; the button is bound wrongly", gameObject().Path(), num);
    return;
  }
  if (engine::Image* glow = ImageAt(MainGridGlow, num - 1)) glow->SetEnabled(true);
  SetActive(SubGrid, true);
  grid->SetActive(true);
  // Slides the grid's first child, not the grid itself, to its resting place; an empty grid has no
  // child to move.
  if (grid->transform().childCount() > 0)
    tween::Tween::MoveLocal(grid->transform().GetChild(0).gameObject(), {0, -729, 0}, 0.5f).SetEase(tween::Ease::Linear);
}

// Shared last step of most choices: shows the current girl's picture in one list and gives it a
// new sprite. The field name serves only the log message. A girl without a picture there is logged
// and not counted in lookChanges_.
void DressUp::ShowPicture(const std::vector<engine::Ref<engine::Image>>& list, const char* field,
                          const std::string& path) {
  engine::Image* image = ImageAt(list, GirlIndex());
  if (image == nullptr) {
    // The index is turned back into the one-based girl number for the log.
    game_log::Warnf("{}: girl {} has no {} picture", gameObject().Path(), GirlIndex() + 1, field);
    return;
  }
  image->gameObject().SetActive(true);
  SetSprite(image, path);
  ++lookChanges_;
}

// Hides the dress she came in, front and back, and puts the chosen one in its place. Dress 3 loads
// \"dress/dress3\" for the front and \"back_dress/dress3\" for the back.
void DressUp::DressChange(int num) {
  SuccessFeedback();
  // From here on the turn methods switch between Dress and BackDress instead of OldDress and
  // OldBackDress.
  DressChanged = true;
  SetActive(ObjectAt(OldBackDress, GirlIndex()), false);
  SetActive(ObjectAt(OldDress, GirlIndex()), false);
  ShowPicture(Dress, "Dress", "dress/dress" + std::to_string(num));
  // The back picture is set now and shown only when she is turned round.
  SetSprite(ImageAt(BackDress, GirlIndex()), "back_dress/dress" + std::to_string(num));
}

// Necklace, earring and bracelet choices each replace the sprite of a single picture, so a second
// choice takes the place of the first and nothing piles up.
void DressUp::NeclaceChange(int num) {
  SuccessFeedback();
  ShowPicture(Neclaces, "Neclaces", "necklace/" + std::to_string(num));
  game_log::Info("Neclace change");
}

void DressUp::EaringChange(int num) {
  SuccessFeedback();
  ShowPicture(Earing, "Earing", "earing/" + std::to_string(num));
}

void DressUp::BracletChange(int num) {
  SuccessFeedback();
  ShowPicture(Braclet, "Braclet", "bracelet/" + std::to_string(num));
}

// Works like SelectAccessories for the make-up grids: all are closed, then number i, counted from
// 1, is opened. An unknown number is logged and leaves them all closed.
void DressUp::SelectMakeUpItem(int i) {
  SuccessFeedback();
  for (const auto& grid : MakeUpItem) SetActive(grid, false);
  engine::GameObject* grid = ObjectAt(MakeUpItem, i - 1);
  if (grid == nullptr) {
    game_log::Errorf("{}: make-up category {} does not exist; the button is bound wrongly", gameObject().Path(), i);
    return;
  }
  SetActive(SubGridMakeUp, true);
  grid->SetActive(true);
  if (grid->transform().childCount() > 0)
    tween::Tween::MoveLocal(grid->transform().GetChild(0).gameObject(), {0, -690, 0}, 0.5f).SetEase(tween::Ease::Linear);
}

void DressUp::SelectBlushOn(int i) {
  SuccessFeedback();
  ShowPicture(BlushOn, "BlushOn", "blush_on/" + std::to_string(i));
}

// Eye shade needs two pictures, one in EyeShades and one for the closed eye. The made-up closed
// eye replaces the plain one in CloseEyes, so the two do not lie over each other.
void DressUp::SelectEyeShade(int i) {
  SuccessFeedback();
  // Done reads this to decide which closed eye to bring back after the photo.
  EyeShade = true;
  SetActive(ImageAt(EyeShades, GirlIndex()), true);
  SetActive(ObjectAt(CloseEyes, GirlIndex()), false);
  ShowPicture(MakeUpCloseEye, "MakeUpCloseEye", "closed_eye makeup/" + std::to_string(i));
  SetSprite(ImageAt(EyeShades, GirlIndex()), "eye_shades/" + std::to_string(i));
}

void DressUp::SelectEyeBall(int i) {
  SuccessFeedback();
  // Lenses change pictures only: whether the eyes show is the scene's business.
  SetSprite(ImageAt(LenseLeft, GirlIndex()), "lense/lense" + std::to_string(i));
  // The right lens has its own file, marked by a trailing underscore: lens 2 loads
  // \"lense/lense2\" on the left and \"lense/lense2_\" on the right.
  SetSprite(ImageAt(LenseRight, GirlIndex()), "lense/lense" + std::to_string(i) + "_");
  // ShowPicture is not used here, so the change is counted by hand, once for the pair.
  ++lookChanges_;
}

void DressUp::SelectEyeLiner(int i) {
  SuccessFeedback();
  ShowPicture(Liner, "Liner", "eyeliner/eyeliner" + std::to_string(i));
}

void DressUp::SelectMascara(int i) {
  SuccessFeedback();
  ShowPicture(Mascara, "Mascara", "eye_lash/" + std::to_string(i));
}

void DressUp::SelectLipstick(int i) {
  SuccessFeedback();
  // Her original lips are hidden first, so that they do not show together with the painted ones.
  SetActive(ObjectAt(OldLips, GirlIndex()), false);
  ShowPicture(Lips, "Lips", "lipstick/" + std::to_string(i));
}

// Each accepted press ends the current stage: the first closes the clothes, the second closes the
// make-up and opens the photo stage, and the third completes the look. Later presses change no
// stage.
void DressUp::NextBTn() {
  // A child's double tap: its second tap must not skip the stage she has not seen yet.
  constexpr double kSecondTapSeconds = 0.5;
  // Unscaled time keeps the half second real even if the game's time is slowed or paused.
  const double now = world().time().unscaledTime();
  // An ignored press does not restart the timer. If a stage opened at 10.0, a tap at 10.3 is
  // dropped, and one at 10.6 is accepted because 0.6 is no longer under 0.5.
  if (now - stageOpenedAt_ < kSecondTapSeconds) {
    game_log::Infof("{}: Next right after the stage opened (a double tap); the stage stays", gameObject().Path());
    return;
  }
  stageOpenedAt_ = now;
  play::ShowInterstitial("NextBtnDresup");
  TaskPlay();
  AppreciationPlay();
  // The variable keeps the stage being left while nxt already names the next one: on the first
  // press stage is 0 and nxt becomes 1.
  const int stage = nxt++;
  lookChangesAtStage_ = lookChanges_;
  if (stage == 0) {
    HideCategories();
    SetActive(DressUpGrid, false);
    SetActive(SubGrid, false);
    SetActive(BlackBg, true);
    // The cover takes the presses while it shows, over Next and Home: a second tap on Next must
    // not skip the make-over.
    if (engine::GameObject* cover = BlackBg.Get()) cover->transform().SetAsLastSibling();
    SetActive(MakeUpPanel, true);
    // OffBg takes the cover away after 1.1 seconds; until then it lies over the make-up panel
    // opened above.
    Invoke("OffBg", 1.1f);
    analytics::SendEvents::IntersitialPlace = "DressUp: Level Complete";
  } else if (stage == 1) {
    // The clothes controls are closed once more along with the make-up ones, so the photo stage
    // starts without them whatever was opened in between.
    HideCategories();
    SetActive(DressUpGrid, false);
    SetActive(SubGrid, false);
    SetActive(MakeUpPanel, false);
    SetActive(SubGridMakeUp, false);
    SetActive(Camera, true);
    SetActive(PhotoSession, true);
    const int background = world().random().Range(1, 6);
    if (engine::Image* bg = ChildImage(PhotoBg.Get(), 0)) {
      SetSprite(bg, "bg/" + std::to_string(background));
    } else {
      game_log::Warnf("{}: PhotoBg has no background picture as child 0", gameObject().Path());
    }
    SetActive(PhotoBg, true);
    SetActive(CharFlip, true);
    // Activating the object does not enable its Button component, so that is done separately.
    if (engine::GameObject* flip = CharFlip.Get())
      if (auto* button = flip->GetComponent<engine::Button>()) button->SetEnabled(true);
    analytics::SendEvents::IntersitialPlace = "MakeOver: Level Complete";
  } else if (!completed_) {
    // Once per visit: the completion panel pays when it is shown, so a second press must not
    // show it again.
    completed_ = true;
    // The photo stage ends: its pop-ups go with it, not left under the reward.
    SetActive(FramesPopUps, false);
    SetActive(PanelForCapture, false);
    // The look is finished: the end of a play, after which families mode allows an ad again.
    core::FamiliesPlay::PlayFinished(world());
    if (engine::GameObject* pins = FindHairPins(world())) world().Destroy(*pins);
    SetActive(FlipBtn, false);
    // The camera control is hidden by a zero scale and stays active; CameraClicked, SelectFrame
    // and Done do the same.
    SetScale(Camera, {0, 0, 0});
    SetActive(NextBtn, false);
    // Must come before ContinueCongo: showing the panel triggers the payment, and ContinueCongo
    // hides it again at once.
    SetActive(Congo, true);
    ContinueCongo();
  } else {
    game_log::Infof("{}: the look is already complete; Next does nothing more", gameObject().Path());
  }
  // Reached by each press that passes the double-tap check, also once the look is complete.
  publisher::MineSDKManager::Instance().ShowInters();
}

// Ends the change to the make-up stage, called with a delay from NextBTn: removes the cover and
// slides the first child of the make-up bar into place.
void DressUp::OffBg() {
  TaskPlay();
  SetActive(BlackBg, false);
  if (engine::GameObject* bar = MakeupScroller.Get(); bar != nullptr && bar->transform().childCount() > 0)
    tween::Tween::MoveLocal(bar->transform().GetChild(0).gameObject(), {333, -47, 0}, 0.5f).SetEase(tween::Ease::Linear);
}

// Starts a turn; the pictures are exchanged only when the short scaling ends. A flipcount of 0
// means front and 1 means back, and it changes at the press, so a press in mid-turn already asks
// for the other side.
void DressUp::CharacterFlip() {
  engine::GameObject* girl = ObjectAt(Characters, GirlIndex());
  if (girl == nullptr) {
    game_log::Errorf("{}: girl {} has no entry in Characters; she cannot turn", gameObject().Path(),
                     GirlIndex() + 1);
    return;
  }
  // A press during the turn starts the opposite turn at once; the unfinished one is dropped,
  // so the views never mix.
  tween::Tween::KillAll(*girl);
  const float s = kCharacterScale;
  // The tween may end after this object is gone, so the callbacks go through a reference and do
  // nothing when it is empty.
  const engine::Ref<DressUp> self(this);
  if (flipcount == 0) {
    flipcount = 1;
    // The negative x scale mirrors her: she goes from s to -s across while her height stays at s.
    tween::Tween::Scale(*girl, {-s, s, 0}, 0.05f).SetEase(tween::Ease::Linear).SetOnComplete([self] {
      if (DressUp* scene = self.Get()) scene->ToBackView();
    });
  } else {
    flipcount = 0;
    // The pins vanish as the turn to the front begins, but ToBackView shows them only when the
    // turn to the back has ended, so they are not seen over her face.
    if (engine::GameObject* pins = FindHairPins(world())) pins->transform().SetLocalScale({0, 0, 0});
    tween::Tween::Scale(*girl, {s, s, 0}, 0.05f).SetEase(tween::Ease::Linear).SetOnComplete([self] {
      if (DressUp* scene = self.Get()) scene->ToFrontView();
    });
  }
}

// Swaps the front pictures for the back ones: front hair and front dress go off, then the back
// dress, the braided design and the hair under it come on. ToFrontView undoes this, so a picture
// switched on here must be switched off there.
void DressUp::ToBackView() {
  const core::GameManager& game = core::GameManager::Instance();
  if (engine::GameObject* pins = FindHairPins(world())) pins->transform().SetLocalScale({1, 1, 1});
  for (int girl = 1; girl <= 6; ++girl)
    SetActive(ImageAt(*FrontHairOf(girl), DesignIndex()), false);
  if (DressChanged) {
    SetActive(ImageAt(Dress, GirlIndex()), false);
    SetActive(ImageAt(BackDress, GirlIndex()), true);
  } else {
    SetActive(ObjectAt(OldDress, GirlIndex()), false);
    SetActive(ObjectAt(OldBackDress, GirlIndex()), true);
  }
  // Braids have their own colour, separate from the hair: design 4 with braid colour 2 loads
  // \"D4/2\".
  const std::string braid = "D" + std::to_string(game.DesignNo) + "/" + std::to_string(game.BriadColor);
  const std::string colour = std::to_string(game.HairColor);
  engine::GameObject* design = ObjectAt(Designs, DesignIndex());
  SetActive(design, true);
  SetSprite(ChildImage(design, 0), braid);
  if (IsStraightDesign(game.DesignNo)) {
    SetActive(StriaghtHair, true);
    SetSprite(StriaghtHair.Get(), "straight_hair/" + colour);
  } else if (game.DesignNo == 8) {
    SetActive(DefaultHair, false);
    SetActive(StriaghtHair, false);
    // In design 8 the bun is child 0 and the braid child 1. The braid sprite put on child 0 above
    // is therefore overwritten with the bun, and the braid is set again on child 1.
    engine::GameObject* bun = ObjectAt(Designs, 7);
    SetSprite(ChildImage(bun, 0), "Bun8/" + colour);
    SetSprite(ChildImage(bun, 1), braid);
  } else {
    SetActive(DefaultHair, true);
    SetSprite(DefaultHair.Get(), "Cruller_hair/" + colour);
  }
  // These three belong to the front view. All are switched off whatever the design, so no branch
  // above has to know which one was showing.
  SetActive(BackHAir, false);
  SetActive(Backbun, false);
  SetActive(BackStraightHair, false);
}

// Brings back the front pictures. Sprites are not loaded again here, because Start and the choice
// methods have already set them; only the active states change.
void DressUp::ToFrontView() {
  const int design = core::GameManager::Instance().DesignNo;
  SetActive(StriaghtHair, false);
  SetActive(DefaultHair, false);
  SetActive(Backbun, false);
  if (IsStraightDesign(design)) {
    SetActive(Backbun, false);
    SetActive(BackHAir, false);
    SetActive(BackStraightHair, true);
  } else if (design == 8) {
    SetActive(Backbun, true);
    SetActive(BackHAir, false);
    SetActive(BackStraightHair, false);
  } else {
    SetActive(BackHAir, true);
  }
  // Covers the same six lists as the loop in ToBackView, so what was hidden there comes back. A
  // list without this design is skipped by ImageAt.
  for (int girl = 1; girl <= 6; ++girl) SetActive(ImageAt(*FrontHairOf(girl), DesignIndex()), true);
  SetActive(ObjectAt(Designs, DesignIndex()), false);
  SetActive(ObjectAt(OldBackDress, GirlIndex()), false);
  // The same flag chose the pair in ToBackView, so the dress hidden there is the one shown again.
  if (DressChanged) {
    SetActive(ImageAt(Dress, GirlIndex()), true);
    SetActive(ImageAt(BackDress, GirlIndex()), false);
  } else {
    SetActive(ObjectAt(OldDress, GirlIndex()), true);
  }
}

// Prepares the photo: both kinds of closed eye are hidden, the flip button goes, and the choice of
// frames opens. Done closes the eyes again afterwards.
void DressUp::CameraClicked() {
  TaskPlay();
  SetActive(ObjectAt(CloseEyes, GirlIndex()), false);
  SetActive(ImageAt(MakeUpCloseEye, GirlIndex()), false);
  SetActive(FlipBtn, false);
  SetActive(FramesPopUps, true);
  SetScale(Camera, {0, 0, 0});
}

void DressUp::SelectFrame(int i) {
  TaskPlay();
  AppreciationPlay();
  SetScale(Camera, {0, 0, 0});
  SetActive(FramesPopUps, false);
  if (engine::Image* frame = FrameToDisplay.Get()) {
    frame->gameObject().SetActive(true);
    SetSprite(frame, "back_dress/" + std::to_string(i));
  }
  // Comes last, so that the frame is showing and the pop-up is closed before the screenshot is
  // requested.
  PicTake();
}

void DressUp::PicTake() {
  SoundsPlay();
  if (photo::GeneralScript* script = photo::GeneralScript::_instance.Get()) {
    // HideForPhoto is handed over with the request. Without a GeneralScript the error is logged
    // and the method still goes on to the sound.
    script->TakeAutoScreenShot(HideForPhoto);
  } else {
    game_log::Errorf("{}: no GeneralScript in this scene; the photo is not taken", gameObject().Path());
  }
  if (engine::AudioSource* sound = Camerasound.Get()) sound->Play();
}

void DressUp::ShareAutoImage() {
  SoundsPlay();
  if (photo::GeneralScript* script = photo::GeneralScript::_instance.Get()) {
    script->ShareAutoImage();
  } else {
    game_log::Errorf("{}: no GeneralScript in this scene; nothing is shared", gameObject().Path());
  }
}

// Leaves the photo and returns to the photo stage: closes the pop-ups and the captured picture,
// makes turning possible again and restores one closed eye.
void DressUp::Done() {
  SuccessFeedback();
  photographed_ = true;
  SetActive(FramesPopUps, false);
  SetScale(Camera, {0, 0, 0});
  SetActive(CharFlip, true);
  if (engine::GameObject* flip = CharFlip.Get())
    if (auto* button = flip->GetComponent<engine::Button>()) button->SetEnabled(true);
  SetActive(PanelForCapture, false);
  // Exactly one of the two kinds is chosen: the made-up eye if a shade was picked during this
  // visit, otherwise the plain one.
  if (EyeShade)
    SetActive(ImageAt(MakeUpCloseEye, GirlIndex()), true);
  else
    SetActive(ObjectAt(CloseEyes, GirlIndex()), true);
}

void DressUp::ContinueCongo() {
  const int design = core::GameManager::Instance().DesignNo;
  // Finishing some designs opens another. An empty result means nothing is unlocked, and finishing
  // the same design again just writes the same 1.
  if (const std::optional<core::design_unlocks::Unlock> unlock =
          core::design_unlocks::OnFinishing(design))
    world().prefs().SetInt(unlock->key, 1);
  if (engine::GameObject* congo = Congo.Get()) {
    tween::Tween::Scale(*congo, {0, 0, 0}, 0.5f).SetEase(tween::Ease::OutBack);
  }
  SetActive(SelectCharPop, true);
  SetActive(Congo, false);
  // The picture to enlarge lies two levels down, as the first child of the pop-up's first child.
  // Both levels are checked, since either may be empty.
  if (engine::GameObject* pop = SelectCharPop.Get(); pop != nullptr && pop->transform().childCount() > 0) {
    engine::Transform& holder = pop->transform().GetChild(0);
    if (holder.childCount() > 0)
      tween::Tween::Scale(holder.GetChild(0).gameObject(), {1, 1, 1}, 0.5f).SetEase(tween::Ease::OutBack);
  }
}

void DressUp::NextMove() {
  // The pins may already have been destroyed when the look was completed; then the search gives
  // null and this step is skipped.
  if (engine::GameObject* pins = FindHairPins(world())) world().Destroy(*pins);
  world().scenes().LoadScene("DesignSelection");
  analytics::SendEvents::FireBaseEvent("DressUp Makeover : Complete ");
  analytics::AppMetrica_Calling_Velkor::SendEvent_MainSelection("DressUp and MakeOver", "Completed");
  publisher::MineSDKManager::Instance().ShowInters();
}

void DressUp::NextBtnTrue() { SetActive(NextBtn, true); }

void DressUp::AfterThirtySecAD() { play::ShowInterstitial("AfterThirtySecDressup"); }

// These four share one random player and differ in the list they pass. They are also registered in
// VisitMethods, so they can be started from outside the code here.
void DressUp::SoundsPlay() { play::PlayRandom(*this, SoundsArray, 4, "SoundsArray"); }
void DressUp::TaskPlay() { play::PlayRandom(*this, TaskMagical, 5, "TaskMagical"); }
void DressUp::ParticlesPlay() { play::PlayRandom(*this, TaskPArticles, 4, "TaskPArticles"); }
void DressUp::AppreciationPlay() {
  play::PlayRandom(*this, AppreciationSound, 7, "AppreciationSound");
}

// Progress and choices such as nxt, flipcount, DressChanged and EyeShade are not visited; only
// references to scene objects and sounds are.
void DressUp::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, Characters);
  GAME_FIELD(v, Dress);
  GAME_FIELD(v, BackDress);
  GAME_FIELD(v, OldDress);
  GAME_FIELD(v, OldBackDress);
  GAME_FIELD(v, Neclaces);
  GAME_FIELD(v, Earing);
  GAME_FIELD(v, Braclet);
  GAME_FIELD(v, BlushOn);
  GAME_FIELD(v, EyeShades);
  GAME_FIELD(v, Liner);
  GAME_FIELD(v, Mascara);
  GAME_FIELD(v, Lips);
  GAME_FIELD(v, OldLips);
  GAME_FIELD(v, LenseLeft);
  GAME_FIELD(v, LenseRight);
  GAME_FIELD(v, CloseEyes);
  GAME_FIELD(v, MakeUpCloseEye);
  GAME_FIELD(v, FrontHair1);
  GAME_FIELD(v, FrontHair2);
  GAME_FIELD(v, FrontHair3);
  GAME_FIELD(v, FrontHair4);
  GAME_FIELD(v, FrontHair5);
  GAME_FIELD(v, FrontHair6);
  GAME_FIELD(v, Designs);
  GAME_FIELD(v, DefaultHair);
  GAME_FIELD(v, StriaghtHair);
  GAME_FIELD(v, BackHAir);
  GAME_FIELD(v, BackStraightHair);
  GAME_FIELD(v, Backbun);
  GAME_FIELD(v, Scrollers);
  GAME_FIELD(v, MainGridGlow);
  GAME_FIELD(v, SubGrid);
  GAME_FIELD(v, DressUpGrid);
  GAME_FIELD(v, MakeUpPanel);
  GAME_FIELD(v, SubGridMakeUp);
  GAME_FIELD(v, MakeupScroller);
  GAME_FIELD(v, MakeUpItem);
  GAME_FIELD(v, BlackBg);
  GAME_FIELD(v, PhotoSession);
  GAME_FIELD(v, PhotoBg);
  GAME_FIELD(v, Camera);
  GAME_FIELD(v, CharFlip);
  GAME_FIELD(v, FlipBtn);
  GAME_FIELD(v, FramesPopUps);
  GAME_FIELD(v, FrameToDisplay);
  GAME_FIELD(v, CaptureImage);
  GAME_FIELD(v, PanelForCapture);
  GAME_FIELD(v, HideForPhoto);
  GAME_FIELD(v, Camerasound);
  GAME_FIELD(v, Congo);
  GAME_FIELD(v, SelectCharPop);
  GAME_FIELD(v, NextBtn);
  GAME_FIELD(v, SoundsArray);
  GAME_FIELD(v, TaskMagical);
  GAME_FIELD(v, AppreciationSound);
  GAME_FIELD(v, TaskPArticles);
}

// OffBg is listed because NextBTn schedules it by name. ToBackView and ToFrontView are absent: the
// turn's callbacks call them directly.
void DressUp::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, SelectAccessories);
  GAME_METHOD(m, DressChange);
  GAME_METHOD(m, NeclaceChange);
  GAME_METHOD(m, EaringChange);
  GAME_METHOD(m, BracletChange);
  GAME_METHOD(m, SelectMakeUpItem);
  GAME_METHOD(m, SelectBlushOn);
  GAME_METHOD(m, SelectEyeShade);
  GAME_METHOD(m, SelectEyeBall);
  GAME_METHOD(m, SelectEyeLiner);
  GAME_METHOD(m, SelectMascara);
  GAME_METHOD(m, SelectLipstick);
  GAME_METHOD(m, NextBTn);
  GAME_METHOD(m, OffBg);
  GAME_METHOD(m, CharacterFlip);
  GAME_METHOD(m, CameraClicked);
  GAME_METHOD(m, SelectFrame);
  GAME_METHOD(m, PicTake);
  GAME_METHOD(m, ShareAutoImage);
  GAME_METHOD(m, Done);
  GAME_METHOD(m, ContinueCongo);
  GAME_METHOD(m, NextMove);
  GAME_METHOD(m, NextBtnTrue);
  GAME_METHOD(m, AfterThirtySecAD);
  GAME_METHOD(m, SoundsPlay);
  GAME_METHOD(m, TaskPlay);
  GAME_METHOD(m, ParticlesPlay);
  GAME_METHOD(m, AppreciationPlay);
}

}  // namespace dressup
