/*
 * Opens the spa scene: it shows the chosen girl, turns the design number into a variant and makes
 * that variant's root active. For variants 2 and 3 the root must also hold their own controller,
 * which then runs the play. Variant 1 is run here: a tap on the clip opens the hair, and when the
 * clip has shrunk away ClipGone enters the wash through ShampoCome. Start fills `instance` before
 * it makes a root active, since a variant's controller may call back through it, as variant 3 does
 * for its jingles.
 */
#include "spa/hair_spa.h"

#include <fmt/format.h>

#include <string>

#include "ads/ads_manager.h"
#include "analytics/app_metrica_calling_velkor.h"
#include "analytics/send_events.h"
#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "play/feedback_draw.h"
#include "play/interstitial.h"
#include "play/scale_object.h"
#include "publisher/mine_sdk_manager.h"
#include "spa/hair_spa2.h"
#include "spa/hair_spa3.h"
#include "spa/hair_spa_drag.h"
#include "spa/spa_objects.h"

namespace spa {
namespace {

constexpr int kClickSounds = 4;
constexpr int kPraiseVoices = 7;
constexpr int kJingles = 5;
constexpr int kTaskParticles = 4;
constexpr const char* kNextScene = "BraidScene";
constexpr const char* kHubScene = "DesignSelection";

// Serves only the warning in Start. Design 11 lies inside 1 to 15 but is refused, so it is logged
// and then played as variant 1, just like 0 or 16.
bool IsDesignNumber(int n) { return n >= 1 && n <= 15 && n != 11; }

}  // namespace

HairSpa::~HairSpa() { instance.ClearIf(this); }

// The default branch takes every number not listed, also zero and negative ones, so the result is
// 1, 2 or 3 and Start can choose a root without another range check.
int HairSpa::VariantForDesign(int designNo) {
  switch (designNo) {
    case 12:
    case 13:
    case 14:
      return 3;
    case 1:
    case 4:
    case 7:
      return 2;
    default:
      return 1;
  }
}

void HairSpa::Start() {
  instance.Set(this);
  play::HintHand::Attach(*this);
  if (ads::AdsManager* manager = ads::AdsManager::Instance()) manager->ShowBanner();

  const core::GameManager& game = core::GameManager::Instance();
  // Characters are counted from 1 and the entries from 0, so character 1 shows entry 0.
  ActivateEntry(Characters, game.characterNum - 1, gameObject(), "Characters");

  if (!IsDesignNumber(game.DesignNo))
    game_log::Warnf("{}: design {} is not one of the menu's designs; playing the spa's first variant",
                    gameObject().Path(), game.DesignNo);
  const int variant = VariantForDesign(game.DesignNo);
  // Holds the variant derived from the design, for example 3 for design 13. It is written before
  // the root goes active, so code that wakes there reads the right number.
  RandomScene = variant;
  const engine::ObjectRef& root = variant == 3 ? SpaScene3 : variant == 2 ? SpaScene2 : SpaScene1;
  engine::GameObject* r = root.Get();
  // Variant 1 needs only its root, because this object is its controller. The other two need the
  // root and a controller somewhere below it.
  const bool hasController = r != nullptr && (variant == 1 || (variant == 2 ? r->GetComponentInChildren<HairSpa2>(true) != nullptr
                                                                             : r->GetComponentInChildren<HairSpa3>(true) != nullptr));
  if (!hasController) {
    // A variant without its root or its controller would leave the child in front of a spa
    // where nothing ever comes.
    game_log::Errorf("{}: {} of variant {}; the scene file lacks it; back to {}", gameObject().Path(),
                     r == nullptr ? fmt::format("SpaScene{} is not set", variant)
                                  : fmt::format("no HairSpa{} under SpaScene{}", variant, variant),
                     variant, kHubScene);
    // Returning here keeps the roots as they were and sends no start event for a spa that was
    // never played.
    world().scenes().LoadScene(kHubScene);
    return;
  }
  r->SetActive(true);

  analytics::SendEvents::FireBaseEvent("Hair Wash : Start ");
  analytics::AppMetrica_Calling_Velkor::SendEvent_MainSelection("Hair Spa", "Start");

  // The other variants check their objects and begin their play in their own Start, so the rest
  // concerns variant 1 alone.
  if (variant != 1) return;
  CheckWashObjects("variant 1");
  ReportMissing(gameObject(), "variant 1", {{"DefaultHair", &DefaultHair}, {"NextBtn", &NextBtn}});
  if (!clip) {
    game_log::Errorf("{}: no clip set; the shampoo comes at once", gameObject().Path());
    ClipGone();
  }
}

// Two tweens run side by side: the clip reaches its spot after 0.5 s and goes on shrinking until
// 0.9 s. The next step hangs on the longer one, so the clip is gone from sight before the shampoo
// comes.
void HairSpa::ClipClicked() {
  engine::GameObject* c = clip.Get();
  // One tap opens the hair; a second one while the clip flies away must not start a second chain.
  if (c == nullptr || clipOpened_) return;
  clipOpened_ = true;
  SoundsPlay();
  SetActive(Arrow, false);
  // The pulse and its tweens must end first, or they would work against the shrinking. KillAll
  // also has to stand before the two new tweens, which it would otherwise stop as well.
  RemoveAll<play::ScaleObject>(*c);
  tween::Tween::KillAll(*c);
  SetActive(DefaultHair, false);
  SetActive(OpenHair, true);
  tween::Tween::MoveLocal(*c, {153, -211, 0}, 0.5f).SetEase(tween::Ease::Linear);
  // The scene can be left during the 0.9 s, by the home button for instance, so the callback holds
  // a Ref and does nothing once the controller is gone.
  const engine::Ref<HairSpa> self(this);
  tween::Tween::Scale(*c, {0, 0, 0}, 0.9f).SetEase(tween::Ease::Linear).SetOnComplete([self] {
    if (HairSpa* spa = self.Get()) spa->ClipGone();
  });
}

void HairSpa::ClipGone() {
  SetActive(clip, false);
  ShampoCome();
}

void HairSpa::NextMove() {
  play::ShowInterstitial("HairSpaNext");
  engine::SceneManager& scenes = world().scenes();
  if (scenes.HasScene(kNextScene)) {
    scenes.LoadScene(kNextScene);
  } else {
    // The loading scene reports the missing scene and takes the child back to the menu.
    game_log::Errorf("{}: the scene '{}' is not in this build; going through the loading scene", gameObject().Path(),
                     kNextScene);
    // The name has to be stored before the loading scene is requested, since that scene takes its
    // target from here.
    core::GameManager::Instance().ScenetoLoad = kNextScene;
    scenes.LoadScene("Loading");
  }
  // Both branches come through here, so a finished wash is reported even when the braid scene is
  // not in the build.
  analytics::SendEvents::FireBaseEvent("Hair Wash : Complete ");
  analytics::AppMetrica_Calling_Velkor::SendEvent_MainSelection("Hair Spa", "Completed");
  publisher::MineSDKManager::Instance().ShowInters();
}

void HairSpa::Home() {
  play::ShowInterstitial("HairSpaHome");
  world().scenes().LoadScene(kHubScene);
}

void HairSpa::SoundsPlay() { play::PlayRandom(*this, SoundsArray, kClickSounds, "SoundsArray"); }

void HairSpa::AppreciationPlay() {
  play::PlayRandom(*this, AppreciationSound, kPraiseVoices, "AppreciationSound");
}

void HairSpa::TaskPlay() { play::PlayRandom(*this, TaskMagical, kJingles, "TaskMagical"); }

void HairSpa::ParticlesPlay() {
  play::PlayRandom(*this, TaskPArticles, kTaskParticles, "TaskPArticles");
}

void HairSpa::LevelComplete() {
  SetActive(NextBtn, true);
  SetActive(AdsCallermy, true);
  analytics::SendEvents::IntersitialPlace = "HairSpa: Level Complete";
}

// Variant 1 gives each wash tool the same drag and pulse, so the kind of tool plays no part.
void HairSpa::AddToolBehaviours(engine::GameObject& tool, WashTool /*which*/) {
  tool.AddComponent<HairSpaDrag>();
  tool.AddComponent<play::ScaleObject>();
}

void HairSpa::Praise() {
  AppreciationPlay();
  TaskPlay();
  ParticlesPlay();
}

// Touches children 0 to 3 and skips those that do not exist. White is the neutral tint, so it
// gives back the picture's own colours, and alpha 1 makes the strand opaque.
void HairSpa::WashOpenHair() {
  // The strands were laid out dull; washed, they show their own colours.
  if (engine::GameObject* hair = OpenHair.Get())
    for (int i = 0; i < 4; ++i)
      if (engine::GameObject* strand = ChildAt(*hair, i)) SetColour(*strand, {1, 1, 1, 1});
}

// A new scene reference must be listed here too, or the visitor never sees it. The flag
// clipOpened_ is left out because it belongs to one run of the scene.
void HairSpa::VisitFields(engine::FieldVisitor& v) {
  SpaVariant::VisitFields(v);
  GAME_FIELD(v, SpaScene1);
  GAME_FIELD(v, SpaScene2);
  GAME_FIELD(v, SpaScene3);
  GAME_FIELD(v, clip);
  GAME_FIELD(v, Arrow);
  GAME_FIELD(v, DefaultHair);
  GAME_FIELD(v, NextBtn);
  GAME_FIELD(v, AdsCallermy);
  GAME_FIELD(v, SoundsArray);
  GAME_FIELD(v, AppreciationSound);
  GAME_FIELD(v, TaskMagical);
  GAME_FIELD(v, TaskPArticles);
}

void HairSpa::VisitMethods(engine::MethodVisitor& m) {
  SpaVariant::VisitMethods(m);
  GAME_METHOD(m, ClipClicked);
  GAME_METHOD(m, NextMove);
  GAME_METHOD(m, Home);
  GAME_METHOD(m, SoundsPlay);
  GAME_METHOD(m, AppreciationPlay);
  GAME_METHOD(m, TaskPlay);
  GAME_METHOD(m, ParticlesPlay);
}

}  // namespace spa
