/*
 * Runs the scene in which the hair and braids are sprayed with colour and pins are put in, then
 * sends the play on to the dress-up. A colour choice is stored in the GameManager and SendBottle
 * flies the bottle to the hair; the AfterSpray methods read the stored colour back, change the
 * pictures and send the bottle away, and its arrival frees the colour panel again. Pins get a
 * number from Counter as part of their name, and MakePinDraggable finds them again by that name.
 * Work that finishes later holds references and looks the objects up again, since they may be gone
 * by then.
 */
#include "braid/braid_decoration.h"

#include <algorithm>
#include <cmath>

#include <array>
#include <string>

#include "ads/ads_manager.h"
#include "analytics/app_metrica_calling_velkor.h"
#include "analytics/send_events.h"
#include "braid/picture.h"
#include "braid/stickers_drag_pain.h"
#include "core/game_manager.h"
#include "platform/engine/animation.h"
#include "platform/engine/collider_2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "play/feedback_draw.h"
#include "play/interstitial.h"
#include "publisher/mine_sdk_manager.h"

namespace braid {
namespace {

// Both places are local positions, relative to the bottle's parent, because the flights use
// MoveLocal.
constexpr engine::Vec3 kBottleAtHair{228, 136, 0};
constexpr engine::Vec3 kBottleAway{899, 100, 0};
constexpr float kFlightSeconds = 0.5f;
constexpr float kDimmedAlpha = 0.4f;

core::GameManager& Game() { return core::GameManager::Instance(); }

// A reference that gives no object is passed over silently, so optional scene objects need no
// check at the call.
void SetShown(const engine::ObjectRef& ref, bool shown) {
  if (engine::GameObject* o = ref.Get()) o->SetActive(shown);
}

// Gives nullptr for an index outside the list as well as for an empty entry. Callers pass a number
// counted from 1 less one, so a stored 0 arrives here as -1 and is caught.
engine::GameObject* At(const std::vector<engine::ObjectRef>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

// Takes nullptr and hands it on, so lookups can be chained without a check between them. Only the
// upper bound is tested: the index must not be negative.
engine::GameObject* ChildOf(engine::GameObject* o, int index) {
  if (o == nullptr || index >= o->transform().childCount()) return nullptr;
  return &o->transform().GetChild(index).gameObject();
}

/// The mist's start colour for colour i (0-255 values); nullopt for a colour without one.
std::optional<engine::Color> MistColour(int i) {
  static constexpr std::array<std::array<int, 3>, 8> kRgb = {{{24, 24, 24},
                                                              {81, 82, 238},
                                                              {105, 248, 93},
                                                              {255, 127, 60},
                                                              {238, 81, 199},
                                                              {198, 76, 240},
                                                              {236, 32, 36},
                                                              {249, 203, 77}}};
  // Colours count from 1 and the table from 0. Colour 2 reads row 1, {81, 82, 238}, which becomes
  // about (0.32, 0.32, 0.93) with an alpha of 65/255, about 0.25.
  if (i < 1 || i > 8) return std::nullopt;
  const auto& c = kRgb[static_cast<size_t>(i - 1)];
  return engine::Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 65 / 255.0f};
}

/// A colour the game state holds that no palette has (a bad value from an older run) shows as
/// the starting colour.
int ShownColour(int stored, const char* field) {
  if (stored >= 1 && stored <= BraidDecoration::kColours) return stored;
  game_log::Errorf(
      "BraidDecoration: {} {} is no colour of the palette (1-{}); colour {} is shown and kept",
      field, stored, BraidDecoration::kColours, BraidDecoration::kDefaultColour);
  return BraidDecoration::kDefaultColour;
}

}  // namespace

BraidDecoration::~BraidDecoration() { instance.ClearIf(this); }

// DesignNo counts from 1, so design 8 is Designs[7]. A number outside the list gives nullptr,
// which ChildOf and ApplyPicture accept.
engine::GameObject* BraidDecoration::DesignObject() const {
  return At(Designs, Game().DesignNo - 1);
}

// In design 8 the first child is the bun that ShowHairColour paints, so the braid is the second;
// in the other designs the braid is the first child.
engine::GameObject* BraidDecoration::BraidPicture() const {
  return ChildOf(DesignObject(), Game().DesignNo == 8 ? 1 : 0);
}

// A missing character or design is logged and the scene carries on without it, since the later
// steps cope with a design object that is not there.
void BraidDecoration::Start() {
  instance.Set(this);
  play::HintHand::Attach(*this);
  core::GameManager& game = Game();
  if (engine::GameObject* girl = At(Characters, game.characterNum - 1)) {
    girl->SetActive(true);
  } else {
    game_log::Errorf("{}: character {} is not in Characters ({} listed)", gameObject().Path(),
                     game.characterNum, Characters.size());
  }
  if (engine::GameObject* design = DesignObject()) {
    design->SetActive(true);
  } else {
    game_log::Errorf("{}: design {} is not in Designs ({} listed); the girl shows without braids",
                     gameObject().Path(), game.DesignNo, Designs.size());
  }
  // Designs 12 to 14 swap the default back hair for the straight one. Design 8 hides both, as its
  // hair is a picture inside its own design object. The other designs keep what the scene file
  // shows.
  const int design = game.DesignNo;
  if (design == 12 || design == 13 || design == 14) {
    SetShown(DefaultHaiir, false);
    SetShown(StraightHair, true);
  } else if (design == 8) {
    SetShown(DefaultHaiir, false);
    SetShown(StraightHair, false);
  }
  // The stored colours are the last play's until a spray here sets them: she starts with her
  // own hair and braids as the scene lays them out.

  if (ads::AdsManager* ads = ads::AdsManager::Instance()) ads->ShowBanner();
  analytics::SendEvents::FireBaseEvent("Braids Decoration Scene: Start ");
  analytics::AppMetrica_Calling_Velkor::SendEvent_MainSelection("Braids Decoration Scene", "Start");
}

// --- colours -------------------------------------------------------------------------------

void BraidDecoration::ApplyPicture(engine::GameObject* object, const std::string& path) {
  // No object means nothing to paint and is not logged here, so callers can pass the result of a
  // chained lookup directly.
  if (object == nullptr) return;
  engine::SpriteRef sprite = world().resources().LoadSprite(path);
  if (!sprite) {
    game_log::Errorf("{}: no picture \"{}\"; {} keeps the one it has", gameObject().Path(), path,
                     object->Path());
    return;
  }
  if (!picture::SetSprite(*object, sprite))
    game_log::Errorf("{}: {} has no image or sprite to show \"{}\"", gameObject().Path(),
                     object->Path(), path);
}

// Paints the hair in the stored colour. With colour 3, design 8 loads "Bun8/3" for its bun, while
// any other design loads "Cruller_hair/3" and "straight_hair/3".
void BraidDecoration::ShowHairColour() {
  const int colour = ShownColour(Game().HairColor, "HairColor");
  if (Game().DesignNo == 8) {
    ApplyPicture(ChildOf(DesignObject(), 0), "Bun8/" + std::to_string(colour));
    return;
  }
  // Both back-hair pictures follow the colour, whichever of them this design shows.
  ApplyPicture(DefaultHaiir.Get(), "Cruller_hair/" + std::to_string(colour));
  ApplyPicture(StraightHair.Get(), "straight_hair/" + std::to_string(colour));
}

// The picture's folder is named after the design: design 5 in colour 3 loads "D5/3".
void BraidDecoration::ShowBraidColour() {
  const int colour = ShownColour(Game().BriadColor, "BriadColor");
  ApplyPicture(BraidPicture(),
               "D" + std::to_string(Game().DesignNo) + "/" + std::to_string(colour));
}

// Locks or frees a colour panel as a whole. An entry may be a button holding one child that is a
// button too, with the swatch image as that child's first child; both buttons are switched
// together so that the inner one does not stay usable while the outer one is locked.
void BraidDecoration::SetPanelDimmed(const std::vector<engine::Ref<engine::Button>>& panel,
                                     bool dimmed) {
  const engine::Color tint{1, 1, 1, dimmed ? kDimmedAlpha : 1.0f};
  for (const engine::Ref<engine::Button>& ref : panel) {
    engine::Button* button = ref.Get();
    if (button == nullptr) continue;
    button->interactable = !dimmed;
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->color = tint;
    engine::Transform& t = button->transform();
    // Only an entry with exactly one child has the inner button and swatch; for the others, the
    // outer button and its image are all there is to change.
    if (t.childCount() != 1) continue;
    engine::GameObject& child = t.GetChild(0).gameObject();
    if (auto* inner = child.GetComponent<engine::Button>()) inner->interactable = !dimmed;
    if (engine::GameObject* swatch = ChildOf(&child, 0))
      if (auto* image = swatch->GetComponent<engine::Image>()) image->color = tint;
  }
}

// Starts a spray: locks the panel, dresses the bottle in the colour and flies it to the hair,
// where the named clip starts on arrival. The panel is dimmed first so that no second colour can
// be picked from it while the bottle is under way; BottleAway frees it. The hair itself does not
// change here.
void BraidDecoration::SendBottle(int colour, const char* clip,
                                 const std::vector<engine::Ref<engine::Button>>& panel) {
  SetPanelDimmed(panel, true);
  engine::GameObject* bottle = SprayColorBottle.Get();
  if (bottle == nullptr) {
    game_log::Errorf("{}: no SprayColorBottle; the colour cannot be sprayed", gameObject().Path());
    return;
  }
  // The label is the bottle's first child and the mist the label's second. A missing label is
  // harmless to both lookups below, which accept nullptr.
  engine::GameObject* label = ChildOf(bottle, 0);
  ApplyPicture(label, "colours/" + std::to_string(colour));
  bottle->SetActive(true);
  if (engine::GameObject* mistObject = ChildOf(label, 1)) {
    if (auto* mist = mistObject->GetComponent<engine::ParticleSystem>()) {
      // A colour without an entry in the table leaves the mist with the start colour it already
      // has.
      if (const auto c = MistColour(colour)) mist->startColor = *c;
    }
  }
  // The callback runs half a second later, after this method has returned. It therefore keeps a
  // reference instead of the raw pointer, and its own copy of the clip's name.
  const engine::ObjectRef bottleRef = bottle->ref();
  const std::string clipName = clip;
  tween::Tween::MoveLocal(*bottle, kBottleAtHair, kFlightSeconds)
      .SetEase(tween::Ease::Linear)
      .SetOnComplete([bottleRef, clipName] {
        engine::GameObject* b = bottleRef.Get();
        auto* animation = b != nullptr ? b->GetComponent<engine::Animation>() : nullptr;
        if (animation == nullptr) {
          game_log::Errorf("SprayColorBottle: no animation \"{}\" to spray with", clipName);
          return;
        }
        // BottleAway leaves the animation disabled after a spray, so it has to be enabled again
        // before the clip is played.
        animation->SetEnabled(true);
        animation->Stop();
        animation->Play(clipName);
      });
}

// Ends a spray and flies the bottle back. braidPanel tells which panel was locked by SendBottle:
// true for the braid colours, false for the hair colours. It has to match, or the panel in use
// stays locked.
void BraidDecoration::BottleAway(bool braidPanel) {
  engine::GameObject* bottle = SprayColorBottle.Get();
  if (bottle == nullptr) return;
  // The clip is stopped and disabled before the flight begins, so that animation and tween do not
  // both drive the bottle.
  if (auto* animation = bottle->GetComponent<engine::Animation>()) {
    animation->Stop();
    animation->SetEnabled(false);
  }
  // The scene may be left during the flight. The callback looks up bottle and scene separately,
  // and without the scene it does not touch the panels.
  const engine::Ref<BraidDecoration> self(this);
  const engine::ObjectRef bottleRef = bottle->ref();
  tween::Tween::MoveLocal(*bottle, kBottleAway, kFlightSeconds)
      .SetEase(tween::Ease::Linear)
      .SetOnComplete([self, bottleRef, braidPanel] {
        if (engine::GameObject* b = bottleRef.Get()) b->SetActive(false);
        BraidDecoration* scene = self.Get();
        if (scene == nullptr) return;
        if (braidPanel) {
          // After a braid spray the next button waits for the bottle to be gone. For the hair,
          // AfterSprayHairs shows its own next button as soon as the flight back starts.
          SetShown(scene->NextBtn, true);
          scene->SetPanelDimmed(scene->BraidsColorbtns, false);
        } else {
          scene->SetPanelDimmed(scene->HairsColorbtns, false);
        }
      });
}

// 1 opens the hair colours and 2 the braid colours, each closing the other. Any other number only
// plays the feedback.
void BraidDecoration::SelectOnColor(int num) {
  TaskPlay();
  if (num == 2) {
    SetShown(BraidScroller, true);
    SetShown(HairScroller, false);
  } else if (num == 1) {
    SetShown(HairScroller, true);
    SetShown(BraidScroller, false);
  }
}

// The colour is stored before the bottle leaves, because AfterSprayHairs gets no colour passed in
// and reads it from the GameManager.
void BraidDecoration::SelectColorForHairs(int i) {
  SuccessFeedback();
  Game().HairColor = i;
  SendBottle(i, "SprayForLongHair", HairsColorbtns);
}

// Second half of a hair spray: the stored colour becomes visible only now, after the bottle has
// been sent to the hair.
void BraidDecoration::AfterSprayHairs() {
  ShowHairColour();
  BottleAway(false);
  SetShown(NextbtnForHairsColor, true);
}

// Moves on from hair colours to braid colours, and hides the button that belongs to the hair step.
void BraidDecoration::CallForHairColors() {
  play::ShowInterstitial("BraidDecoCallForHairColors");
  SetShown(BraidScroller, true);
  SetShown(HairScroller, false);
  SetShown(NextbtnForHairsColor, false);
}

// Same course as for the hair, but with the braid's clip and panel, and the colour kept in
// BriadColor.
void BraidDecoration::SelectColorForBraids(int i) {
  SuccessFeedback();
  Game().BriadColor = i;
  SendBottle(i, "SprayBottleAnim", BraidsColorbtns);
}

void BraidDecoration::AfterSprayBraid() {
  ShowBraidColour();
  BottleAway(true);
}

// --- pins ----------------------------------------------------------------------------------

void BraidDecoration::StickersPlace(int i) {
  engine::GameObject* pin = NewPin(i);
  if (pin == nullptr) return;
  const engine::Vec2 at = LandingPlace(*pin);
  // Copied now, because further pins may raise Counter before this one lands.
  const int number = Counter;
  const engine::Ref<BraidDecoration> self(this);
  tween::Tween::MoveLocal(*pin, {at.x, at.y, 1}, 0.5f)
      .SetEase(tween::Ease::Linear)
      .SetOnComplete([self, number] {
        if (BraidDecoration* scene = self.Get())
          scene->StartCoroutine(scene->MakePinDraggable(number));
      });
}

// Makes a pin with picture i under HairPins, or returns nullptr. The objects and the picture are
// checked before anything is created, so a failure leaves neither a half-made pin nor a used-up
// number.
engine::GameObject* BraidDecoration::NewPin(int i) {
  SuccessFeedback();
  engine::GameObject* original = Sticker.Get();
  engine::GameObject* pins = HairPins.Get();
  if (original == nullptr || pins == nullptr) {
    game_log::Errorf("{}: no {} set; no pin can be placed", gameObject().Path(),
                     original == nullptr ? "Sticker" : "HairPins");
    return nullptr;
  }
  const std::string path = "hair_pins/" + std::to_string(i);
  engine::SpriteRef sprite = world().resources().LoadSprite(path);
  if (!sprite) {
    game_log::Errorf("{}: pin {} has no picture \"{}\"; the pin button is bound wrongly",
                     gameObject().Path(), i, path);
    return nullptr;
  }
  engine::GameObject& pin = world().Instantiate(*original);
  pin.transform().SetPosition({0, 0, 0});
  pin.transform().SetRotationZ(0);
  Temp2 = pin.ref();
  // Raising the number before naming gives each pin of this scene its own name: with Counter at 2,
  // the next is "Sticker3". MakePinDraggable and LetPinGo rely on this form.
  Counter += 1;
  pin.name = "Sticker" + std::to_string(Counter);
  pin.transform().SetParent(&pins->transform(), true);
  picture::SetSprite(pin, sprite);
  return &pin;
}

// Picks a random spot in the landing rectangle and, if another pin is closer than kPinsApart,
// tries up to 32 spots around it. The pin must already be under its parent, since its siblings are
// the pins it has to keep clear of.
engine::Vec2 BraidDecoration::LandingPlace(const engine::GameObject& pin) {
  const engine::Vec2 first{world().random().Range(kLandingMin.x, kLandingMax.x),
                           world().random().Range(kLandingMin.y, kLandingMax.y)};
  const engine::Transform& pins = pin.transform().parent() != nullptr ? *pin.transform().parent() : pin.transform();
  // How far the nearest other pin is from a place.
  const auto room = [&](engine::Vec2 at) {
    // With no other pin this value is returned as it stands, so the first spot counts as free and
    // the rings are skipped.
    float nearest = 1e9f;
    for (int c = 0; c < pins.childCount(); ++c) {
      const engine::GameObject& other = pins.GetChild(c).gameObject();
      // The new pin is already among the children; counting it would measure the distance to its
      // own present position.
      if (&other == &pin) continue;
      const engine::Vec3 o = other.transform().localPosition();
      nearest = std::min(nearest, std::hypot(o.x - at.x, o.y - at.y));
    }
    return nearest;
  };
  // A pin already there: the next lands a little apart, on rings around the first choice, so
  // no pin hides another; on hair full of pins, at the place with the most room.
  engine::Vec2 best = first;
  float bestRoom = room(first);
  // Both loops end as soon as a spot has enough room. If none does, the roomiest of the spots
  // tried is used.
  for (int ring = 1; ring <= 4 && bestRoom < kPinsApart; ++ring) {
    for (int k = 0; k < 8 && bestRoom < kPinsApart; ++k) {
      // Eight spots 45 degrees apart, each ring turned 22.5 degrees further than the one before:
      // ring 1 starts at 22.5 degrees, ring 2 at 45. Spots on neighbouring rings are thus
      // staggered.
      const float angle = engine::mathf::kPi * (static_cast<float>(k) / 4.0f + 0.125f * static_cast<float>(ring));
      // Ring n lies n times kPinsApart from the first choice. Clamping can push a spot back to the
      // edge and closer to other pins, so the room is measured on the clamped place.
      const engine::Vec2 at = ClampToHair({first.x + kPinsApart * static_cast<float>(ring) * std::cos(angle),
                                           first.y + kPinsApart * static_cast<float>(ring) * std::sin(angle)});
      if (const float r = room(at); r > bestRoom) {
        best = at;
        bestRoom = r;
      }
    }
  }
  return best;
}

// Moves a place outside the landing rectangle to its nearest edge. std::clamp requires kLandingMin
// to be no greater than kLandingMax on both axes.
engine::Vec2 BraidDecoration::ClampToHair(engine::Vec2 at) {
  return {std::clamp(at.x, kLandingMin.x, kLandingMax.x), std::clamp(at.y, kLandingMin.y, kLandingMax.y)};
}

// Makes a pin at a given world point, without the flight or the search for a free spot. It gets no
// collider or drag component here; that follows in LetPinGo. Returns nullptr when NewPin fails.
engine::GameObject* BraidDecoration::PickPinFromTray(int i, engine::Vec2 worldPoint) {
  engine::GameObject* pin = NewPin(i);
  if (pin != nullptr) pin->transform().SetPosition({worldPoint.x, worldPoint.y, 1});
  return pin;
}

// Drops a pin where it is, pulled back onto the hair if it was let go outside. Unlike
// LandingPlace, this does not keep it apart from other pins.
void BraidDecoration::LetPinGo(engine::GameObject& pin) {
  const engine::Vec3 local = pin.transform().localPosition();
  const engine::Vec2 at = ClampToHair(local.xy());
  pin.transform().SetLocalPosition({at.x, at.y, 1});
  const std::string prefix = "Sticker";
  // Matches the prefix only at the start of the name and reads the rest as the number: "Sticker12"
  // gives 12. std::stoi needs digits there, which the names from NewPin have.
  if (pin.name.rfind(prefix, 0) == 0) StartCoroutine(MakePinDraggable(std::stoi(pin.name.substr(prefix.size()))));
}

// Gives pin n its collider and drag component after a short wait. It takes the number rather than
// a pointer and searches by name after the wait, so a pin deleted meanwhile is simply not found.
engine::Task BraidDecoration::MakePinDraggable(int n) {
  game_log::Debug("Number  : " + std::to_string(n));
  co_await engine::WaitForSeconds{0.001f};
  engine::GameObject* pin = world().Find("Sticker" + std::to_string(n));
  if (pin == nullptr) co_return;  // deleted before it could be picked up
  auto& area = pin->AddComponent<engine::BoxCollider2D>();
  // Fits the touch area to the picture in world units: 200 by 100 pixels at 100 pixels per unit
  // make 2 by 1. The check on pixelsPerUnit prevents a division by zero; without a usable sprite
  // the collider keeps its default size.
  if (const engine::SpriteRef sprite = picture::SpriteOf(*pin); sprite && sprite->pixelsPerUnit > 0)
    area.size = {sprite->width / sprite->pixelsPerUnit, sprite->height / sprite->pixelsPerUnit};
  pin->AddComponent<StickersDragPain>();
}

// --- leaving -------------------------------------------------------------------------------

void BraidDecoration::NextCLicked() {
  nxtcount += 1;
  play::ShowInterstitial("NextClickBraidDec");
  if (nxtcount == 1) {
    SetShown(BraidScroller, false);
    SetShown(HairScroller, false);
    SetShown(Hairbtn, false);
    SetShown(Braidsbtn, false);
    SetShown(PinsScroller, true);
    SetShown(NextbtnForHairsColor, false);
    ParticlesPlay();
    TaskPlay();
    // Set before the ShowInters call at the end of this method, so the place is already up to date
    // when that call is made; the other branch does the same.
    analytics::SendEvents::IntersitialPlace = "Braid Color Dying: Level Complete";
  } else {
    ParticlesPlay();
    TaskPlay();
    game_log::Debug("Load nxt scene");
    engine::GameObject* pins = HairPins.Get();
    if (pins != nullptr) {
      // The pins travel on as fixed pictures.
      for (int c = 0; c < pins->transform().childCount(); ++c) {
        engine::GameObject& pin = pins->transform().GetChild(c).gameObject();
        // Collider and drag component are disabled, not removed: the pins keep their looks but can
        // no longer be picked up.
        if (auto* area = pin.GetComponent<engine::BoxCollider2D>()) area->SetEnabled(false);
        if (auto* drag = pin.GetComponent<StickersDragPain>()) drag->SetEnabled(false);
      }
    } else {
      game_log::Errorf("{}: no HairPins set; no pins go on to the dress-up", gameObject().Path());
    }
    engine::SceneManager& scenes = world().scenes();
    if (scenes.HasScene("DressUp")) {
      // Marked before the load is requested, so that the pins are not destroyed along with this
      // scene.
      if (pins != nullptr) world().DontDestroyOnLoad(*pins);
      scenes.LoadScene("DressUp");
    } else {
      // A build without the dress-up scene: the loading scene tries it, says it failed and goes
      // back to the menu, so the play still ends there. The pins stay behind with this scene:
      // kept, they would hang in the air over every scene after it.
      game_log::Errorf("{}: this build has no \"DressUp\" scene; the loading scene takes over",
                       gameObject().Path());
      // The scene to go to is noted before "Loading" is requested, as that is where the name is
      // passed on.
      Game().ScenetoLoad = "DressUp";
      scenes.LoadScene("Loading");
    }
    analytics::SendEvents::FireBaseEvent("Braids Decoration Scene: Complete ");
    analytics::AppMetrica_Calling_Velkor::SendEvent_MainSelection("Braids Decoration Scene",
                                                                  "Completed");
    analytics::SendEvents::IntersitialPlace = "Braid Decoration: Level Complete";
  }
  publisher::MineSDKManager::Instance().ShowInters();
}

void BraidDecoration::NextBtnTrue() { SetShown(NextBtn, true); }

void BraidDecoration::NextMove() {
  publisher::MineSDKManager::Instance().ShowInters();
  world().scenes().LoadScene("DesignSelection");
}

// --- feedback ------------------------------------------------------------------------------

void BraidDecoration::SoundsPlay() { play::PlayRandom(*this, SoundsArray, 4, "SoundsArray"); }
void BraidDecoration::TaskPlay() { play::PlayRandom(*this, TaskMagical, 5, "TaskMagical"); }
void BraidDecoration::ParticlesPlay() {
  play::PlayRandom(*this, TaskPArticles, 4, "TaskPArticles");
}
void BraidDecoration::AppreciationPlay() {
  play::PlayRandom(*this, AppreciationSound, 7, "AppreciationSound");
}
// The shared response to a choice of colour or pin: particles, task effect and appreciation sound
// together.
void BraidDecoration::SuccessFeedback() {
  ParticlesPlay();
  TaskPlay();
  AppreciationPlay();
}

// Lists the object references, panels and effect arrays. The running state, such as Counter and
// nxtcount, is left out.
void BraidDecoration::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, Characters);
  GAME_FIELD(v, Designs);
  GAME_FIELD(v, DefaultHaiir);
  GAME_FIELD(v, StraightHair);
  GAME_FIELD(v, HairScroller);
  GAME_FIELD(v, BraidScroller);
  GAME_FIELD(v, PinsScroller);
  GAME_FIELD(v, Hairbtn);
  GAME_FIELD(v, Braidsbtn);
  GAME_FIELD(v, HairsColorbtns);
  GAME_FIELD(v, BraidsColorbtns);
  GAME_FIELD(v, NextbtnForHairsColor);
  GAME_FIELD(v, NextBtn);
  GAME_FIELD(v, SprayColorBottle);
  GAME_FIELD(v, Sticker);
  GAME_FIELD(v, HairPins);
  GAME_FIELD(v, SoundsArray);
  GAME_FIELD(v, TaskMagical);
  GAME_FIELD(v, AppreciationSound);
  GAME_FIELD(v, TaskPArticles);
}

void BraidDecoration::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, SelectOnColor);
  GAME_METHOD(m, SelectColorForHairs);
  GAME_METHOD(m, CallForHairColors);
  GAME_METHOD(m, SelectColorForBraids);
  GAME_METHOD(m, StickersPlace);
  GAME_METHOD(m, NextCLicked);
  GAME_METHOD(m, NextBtnTrue);
  GAME_METHOD(m, NextMove);
  GAME_METHOD(m, SoundsPlay);
  GAME_METHOD(m, TaskPlay);
  GAME_METHOD(m, ParticlesPlay);
  GAME_METHOD(m, AppreciationPlay);
}

}  // namespace braid
