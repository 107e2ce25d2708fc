/*
 * Runs the braiding of one design: a guide is traced, a step method answers by showing, turning or
 * fading strands, and the next guide appears. The strand number (LayerNo), StepNo and the design
 * number live in the game manager, while the counters for flowers and bold braids live in the
 * scene. Start must run first, since it resets the shared numbers and sets the turn and fade
 * values for the design. The lists of each design are reached through PartsOf and Pick, which let
 * a missing element pass as null. A design ends in NextBtnTrue, called by its last step or by
 * Update when the next guide is missing, and NextMove then opens the decoration.
 */
#include "braid/braid_scene.h"

#include <string>

#include "ads/ads_manager.h"
#include "analytics/app_metrica_calling_velkor.h"
#include "analytics/send_events.h"
#include "braid/braid_drag.h"
#include "core/game_manager.h"
#include "platform/device/device_locator.h"
#include "platform/engine/collider_2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "play/button_effect.h"
#include "play/feedback_draw.h"
#include "play/interstitial.h"
#include "publisher/mine_sdk_manager.h"

namespace braid {
namespace {

// Also the wait used in place of a turn when the strand is missing, so the course keeps the same
// pace.
constexpr float kRotateSeconds = 0.3f;
// CallAdAfterThirtySec does nothing until this much time has passed, and the wait begins anew
// after each call that gets through.
constexpr float kAdGateSeconds = 30.0f;

core::GameManager& Game() { return core::GameManager::Instance(); }

void SetShown(const engine::ObjectRef& ref, bool shown) {
  if (engine::GameObject* o = ref.Get()) o->SetActive(shown);
}

}  // namespace

BraidScene::~BraidScene() { instance.ClearIf(this); }

// Keep this in step with PartsOf: Update reads the parts without testing them, so each design
// accepted here needs a case there. Design 11 has neither.
bool BraidScene::HasCourse(int design) { return design >= 1 && design <= 15 && design != 11; }

int BraidScene::Design() const { return Game().DesignNo; }
int BraidScene::Layer() const { return Game().LayerNo; }

// The const_cast lets const lookups share one table of pointers to the member lists; nothing is
// changed here. Designs 5 and 6 have a null bun list, which Pick accepts. The names serve only the
// log.
std::optional<BraidScene::DesignParts> BraidScene::PartsOf(int design) const {
  auto* self = const_cast<BraidScene*>(this);
  switch (design) {
    case 1:
      return DesignParts{&self->Arrows, &self->Design1Layers, &self->sides, &self->Buns,
                         "Arrows",      "Design1Layers",      "sides",      "Buns"};
    case 2:
      return DesignParts{&self->ArrowsD2, &self->Design2Layers, &self->Side2D2, &self->D2Bun2,
                         "ArrowsD2",      "Design2Layers",      "Side2D2",      "D2Bun2"};
    case 3:
      return DesignParts{&self->ArrowsD3, &self->Design3Layers, &self->Side3D3, &self->D3Bun3,
                         "ArrowsD3",      "Design3Layers",      "Side3D3",      "D3Bun3"};
    case 4:
      return DesignParts{&self->ArrowsD4, &self->Design4Layers, &self->SideD4, &self->D4Bun,
                         "ArrowsD4",      "Design4Layers",      "SideD4",      "D4Bun"};
    case 5:
      return DesignParts{
          &self->ArrowsD5, &self->Design5Layers, &self->SideD5, nullptr,
          "ArrowsD5",      "Design5Layers",      "SideD5",      "(design 5 has no buns)"};
    case 6:
      return DesignParts{
          &self->ArrowsD6, &self->Design6Layers, &self->SideD6, nullptr,
          "ArrowsD6",      "Design6Layers",      "SideD6",      "(design 6 has no buns)"};
    case 7:
      return DesignParts{&self->ArrowsD7, &self->Design7Layers, &self->SideD7, &self->D7Bun,
                         "ArrowsD7",      "Design7Layers",      "SideD7",      "D7Bun"};
    case 8:
      return DesignParts{&self->ArrowsD8, &self->Design8Layers, &self->SideD8, &self->D8Bun,
                         "ArrowsD8",      "Design8Layers",      "SideD8",      "D8Bun"};
    case 9:
      return DesignParts{&self->ArrowsD9, &self->Design9Layers, &self->SideD9, &self->D9Bun,
                         "ArrowsD9",      "Design9Layers",      "SideD9",      "D9Bun"};
    case 10:
      return DesignParts{&self->ArrowsD10, &self->Design10Layers, &self->SideD10, &self->D10Bun,
                         "ArrowsD10",      "Design10Layers",      "SideD10",      "D10Bun"};
    case 12:
      return DesignParts{&self->ArrowsD12, &self->Design12Layers, &self->SideD12, &self->D12Bun,
                         "ArrowsD12",      "Design12Layers",      "SideD12",      "D12Bun"};
    case 13:
      return DesignParts{&self->ArrowsD13, &self->Design13Layers, &self->SideD13, &self->D13Bun,
                         "ArrowsD13",      "Design13Layers",      "SideD13",      "D13Bun"};
    case 14:
      return DesignParts{&self->ArrowsD14, &self->Design14Layers, &self->SideD14, &self->D14Bun,
                         "ArrowsD14",      "Design14Layers",      "SideD14",      "D14Bun"};
    case 15:
      return DesignParts{&self->ArrowsD15, &self->Design15Layers, &self->SideD15, &self->D15Bun,
                         "ArrowsD15",      "Design15Layers",      "SideD15",      "D15Bun"};
    default:
      return std::nullopt;
  }
}

// A null list, an index outside the list and a reference that resolves to nothing all give null,
// so callers need a single test. `quiet` is for callers that expect gaps or write their own
// message.
engine::GameObject* BraidScene::Pick(std::vector<engine::ObjectRef>* list, const char* name,
                                     int index, bool quiet) const {
  engine::GameObject* o = nullptr;
  if (list != nullptr && index >= 0 && index < static_cast<int>(list->size()))
    o = (*list)[static_cast<size_t>(index)].Get();
  if (o == nullptr && !quiet) {
    game_log::Errorf("{}: {} has no element {} (it lists {}); design {} needs it in the scene",
                     gameObject().Path(), name, index, list != nullptr ? list->size() : 0,
                     Design());
  }
  return o;
}

// Guides and strands are numbered from 1, as LayerNo is, so strand 1 is element 0. SideAt and
// BunAt take the plain index from 0.
engine::GameObject* BraidScene::ArrowAt(int n) const {
  const auto parts = PartsOf(Design());
  return parts ? Pick(parts->arrows, parts->arrowsName, n - 1) : nullptr;
}
engine::GameObject* BraidScene::LayerAt(int n) const {
  const auto parts = PartsOf(Design());
  return parts ? Pick(parts->layers, parts->layersName, n - 1) : nullptr;
}
engine::GameObject* BraidScene::SideAt(int i) const {
  const auto parts = PartsOf(Design());
  return parts ? Pick(parts->sides, parts->sidesName, i) : nullptr;
}
engine::GameObject* BraidScene::BunAt(int i) const {
  const auto parts = PartsOf(Design());
  return parts ? Pick(parts->buns, parts->bunsName, i) : nullptr;
}
// Quiet because BraidDrag asks on each move of the finger and LayerNo may already be past the last
// guide; logging here would flood the log.
engine::GameObject* BraidScene::CurrentArrow() const {
  const auto parts = PartsOf(Design());
  return parts ? Pick(parts->arrows, parts->arrowsName, Layer() - 1, true) : nullptr;
}

// --- start ---------------------------------------------------------------------------------

void BraidScene::Start() {
  // BraidDrag finds the current guide through this slot, so it is filled before the brush gets its
  // drag.
  instance.Set(this);
  play::HintHand::Attach(*this);
  if (engine::GameObject* brush = Brush.Get()) {
    brush->AddComponent<play::ButtonEffect>();
    brush->AddComponent<BraidDrag>();
  } else {
    game_log::Errorf("{}: no Brush set; nothing can trace the guides", gameObject().Path());
  }
  StartCoroutine("WaitingForAd", WaitingForAd());

  core::GameManager& game = Game();
  Sides = 0;
  AllDone = false;
  // Characters are numbered from 1: character 1 is element 0, and 0 or a number past the list is
  // logged and shows nobody.
  const int character = game.characterNum;
  if (character >= 1 && character <= static_cast<int>(Characters.size()) &&
      Characters[static_cast<size_t>(character - 1)]) {
    SetShown(Characters[static_cast<size_t>(character - 1)], true);
  } else {
    game_log::Errorf("{}: character {} is not in Characters ({} listed)", gameObject().Path(),
                     character, Characters.size());
  }
  // These two belong to the game manager and outlive the scene, so a new visit would otherwise
  // carry on at the strand where the last one stopped.
  game.LayerNo = 1;
  game.StepNo = 0;

  const int design = game.DesignNo;
  // `jump` is the highest strand that leaves the earlier ones visible, `rotation` is the turn of
  // each new strand in degrees, and `paths` goes into StepsNo.
  const auto setUp = [this](int jump, float rotation, int paths) {
    JumpValue = jump;
    RotationValues = rotation;
    StepsNo = paths;
  };
  switch (design) {
    case 1:
      setUp(3, 61, 6);
      break;
    case 2:
      setUp(3, 20, 5);
      ExtraCheck = true;
      break;
    case 3:
      setUp(3, 40, 5);
      ExtraCheck = true;
      break;
    case 4:
      setUp(4, -60, 5);
      break;
    case 5:
    case 6:
      setUp(0, 0, 3);
      SideLayer = true;
      break;
    case 7:
      setUp(3, -60, 5);
      break;
    case 8:
      setUp(4, -60, 5);
      break;
    case 9:
      setUp(3, -48, 5);
      break;
    case 10:
      setUp(3, -30, 5);
      break;
    case 12:
    case 13:
    case 14:
      // These three designs start from the straight hair picture instead of the default one.
      setUp(3, design == 14 ? 85.4f : 128.0f, 5);
      SetShown(StriaghtHair, true);
      SetShown(DefaultHAir, false);
      break;
    case 15:
      setUp(3, 148, 5);
      break;
    default:
      game_log::Errorf(
          "{}: design {} has no braid course; the dots only sound and Home leaves the scene",
          gameObject().Path(), design);
      break;
  }

  if (ads::AdsManager* ads = ads::AdsManager::Instance()) ads->ShowBanner();
  analytics::SendEvents::FireBaseEvent("Braids Making Scene: Start ");
  analytics::AppMetrica_Calling_Velkor::SendEvent_MainSelection("Braids Making Scene", "Start");
}

// Each strand number is checked once, when it first comes up, so the lookups and the log line are
// not repeated every frame.
void BraidScene::Update() {
  // A guide the scene lacks (or one without dots) can never be traced: rather than leave the
  // child stuck in front of an empty head, the design ends there and Next appears.
  if (complete_ || !HasCourse(Design())) return;
  const int layer = Layer();
  if (layer == checkedLayer_) return;
  checkedLayer_ = layer;
  const auto parts = PartsOf(Design());
  engine::GameObject* arrow = Pick(parts->arrows, parts->arrowsName, layer - 1, true);
  // The dots are the children of the guide's child 0, so a guide counts as traceable only with at
  // least one grandchild there.
  const bool hasDots = arrow != nullptr && arrow->transform().childCount() > 0 &&
                       arrow->transform().GetChild(0).childCount() > 0;
  if (hasDots) return;
  game_log::Errorf("{}: {} has no {} {} for design {}; the design ends here so the child can go on",
                   gameObject().Path(), parts->arrowsName,
                   arrow == nullptr ? "arrow" : "dots under child 0 of arrow", layer, Design());
  NextBtnTrue();
}

// Started by name, so that CallAdAfterThirtySec can stop a wait still running before it starts the
// next.
engine::Task BraidScene::WaitingForAd() {
  co_await engine::WaitForSeconds{kAdGateSeconds};
  FortySecondBool = true;
}

// --- the steps -----------------------------------------------------------------------------

void BraidScene::Show(engine::GameObject* object) {
  if (object != nullptr) object->SetActive(true);
}

void BraidScene::SetArrow(int n, bool shown) {
  if (engine::GameObject* o = ArrowAt(n)) o->SetActive(shown);
}

void BraidScene::SetLayer(int n, bool shown) {
  if (engine::GameObject* o = LayerAt(n)) o->SetActive(shown);
}

// Tweens the tint to fully transparent white. The object stays active, merely unseen; null is
// ignored, so a missing strand costs only its own fade.
void BraidScene::Fade(engine::GameObject* object, float seconds, float delay) {
  if (object == nullptr) return;
  tween::TweenHandle fade = tween::Tween::Color(*object, {1, 1, 1, 0}, seconds);
  if (delay > 0) fade.SetDelay(delay);
}

void BraidScene::FadeLayer(int n, float seconds, float delay) { Fade(LayerAt(n), seconds, delay); }

// Turns to the angle `z` and then calls `onEnd`, which may be empty. The course moves on from
// `onEnd`, so it has to run even when there is nothing to turn.
void BraidScene::Rotate(engine::GameObject* object, float z, std::function<void()> onEnd) {
  // The tween or the delayed call may end after the scene object is gone; the reference is tested
  // first so that `onEnd` never touches a dead scene.
  const engine::Ref<BraidScene> self(this);
  auto guarded = [self, onEnd = std::move(onEnd)] {
    if (self.Get() != nullptr && onEnd) onEnd();
  };
  if (object == nullptr) {
    // The strand is missing from the scene (logged where it was looked up): the course still
    // goes on after the turn would have ended.
    Invoke(guarded, kRotateSeconds);
    return;
  }
  tween::Tween::Rotate(*object, z, kRotateSeconds)
      .SetEase(tween::Ease::Linear)
      .SetOnComplete(guarded);
}

void BraidScene::RotateLayer(int n, float z, std::function<void()> onEnd) {
  Rotate(LayerAt(n), z, std::move(onEnd));
}

// The number goes up before the guide is looked up, so the guide shown is the next one. Callers
// must hide the old guide and use the old number before this. Past the last guide nothing is
// shown, and Update then ends the design.
void BraidScene::AdvanceLayerAndShowArrow() {
  core::GameManager& game = Game();
  game.LayerNo += 1;
  SetArrow(game.LayerNo, true);
}

// The ordinary step. With design 1 (JumpValue 3, turn 61), strands 1 to 3 simply pile up; strand 4
// fades strands 1 to 3, turns for 0.3 seconds, and only then does LayerNo become 5 and guide 5
// appear.
void BraidScene::ActiveLayer() {
  TaskPlay();
  if (!HasCourse(Design())) return;
  const int layer = Layer();
  SetArrow(layer, false);
  SetLayer(layer, true);
  // The loop starts at 1 each time, so strand 5 fades 1 to 4 again; those already transparent just
  // stay so.
  if (layer > JumpValue)
    for (int i = 1; i < layer; ++i) FadeLayer(i, 0.8f);
  RotateLayer(layer, RotationValues, [this] { AdvanceLayerAndShowArrow(); });
}

// Like ActiveLayer, but no earlier strand fades, and the sound, particles and praise come after
// the turn instead of a sound at the start.
void BraidScene::SideLayerStyleActive() {
  if (!HasCourse(Design())) return;
  const int layer = Layer();
  SetArrow(layer, false);
  SetLayer(layer, true);
  RotateLayer(layer, RotationValues, [this] {
    AdvanceLayerAndShowArrow();
    SuccessFeedback();
  });
}

// One call for each guide of a flower: show two strands, turn one, turn the other, then swap
// strands for buns in two calls. In design 4, if the flower starts at strand 7, calls 1 to 5 see
// LayerNo 7 to 11: strands 7 and 8 appear, 7 turns by -23, 8 by 23, then 7 and 8 fade as buns 1
// and 2 show.
void BraidScene::ForFlowerActiveLayer() {
  const int design = Design();
  const bool flowerDesign =
      design == 4 || design == 7 || design == 9 || design == 13 || design == 14 || design == 15;
  if (!flowerDesign) return;
  RotationTime += 1;
  const int t = static_cast<int>(RotationTime);
  // The counter is a float; a value with a fraction matches no guide and is left alone.
  if (static_cast<float>(t) != RotationTime) return;
  core::GameManager& game = Game();
  const int layer = game.LayerNo;
  switch (t) {
    case 1:
      SetArrow(layer, false);
      SetLayer(layer, true);
      SetLayer(layer + 1, true);
      AdvanceLayerAndShowArrow();
      break;
    case 2:
    case 3:
      SetArrow(layer, false);
      // LayerNo rises only when the turn has ended, so the next guide cannot show while the strand
      // is still moving.
      RotateLayer(design == 4 ? layer - 1 : layer, t == 2 ? -23.0f : 23.0f,
                  [this] { AdvanceLayerAndShowArrow(); });
      break;
    case 4: {
      FadeLayer(design == 4 ? layer - 3 : layer, 0.8f);
      int x4 = 0;
      switch (design) {
        case 4:
          x4 = 1;
          break;
        case 13:
        case 15:
          x4 = 2;
          break;
        case 14:
          // Design 14 makes several flowers and takes two fresh buns for each. With `bun` at 0,
          // this call shows bun 0 and leaves 1; the fifth call shows bun 1 and leaves 2 for the
          // next flower.
          bun += 1;
          x4 = bun - 1;
          break;
        default:
          x4 = 0;
          break;
      }
      Show(BunAt(x4));
      SetArrow(layer, false);
      AdvanceLayerAndShowArrow();
      break;
    }
    case 5: {
      FadeLayer(design == 4 ? layer - 3 : layer - 2, 0.8f);
      int x5 = 1;
      switch (design) {
        case 4:
          x5 = 2;
          break;
        case 13:
        case 15:
          x5 = 3;
          break;
        case 14:
          x5 = bun;
          bun += 1;
          break;
        default:
          x5 = 1;
          break;
      }
      Show(BunAt(x5));
      SetArrow(layer, false);
      game_log::Debug("Done DEsign of Flower");
      // What follows the flower depends on the design: 4 and 13 are finished, 7, 9 and 15 go on
      // with the next guide, and 14 either goes on or ends.
      switch (design) {
        case 4:
          SuccessFeedback();
          NextBtnTrue();
          break;
        case 7:
        case 9:
          game.StepNo = 0;
          // RotationTime is not reset for designs 7 and 9, so a further call would fall into the
          // default case and change nothing.
          FlowerNot = false;
          AdvanceLayerAndShowArrow();
          SuccessFeedback();
          break;
        case 13:
          game.StepNo = 0;
          SuccessFeedback();
          NextBtnTrue();
          break;
        case 14:
          // Back to 0 so that the first guide of the next flower is handled as case 1 again.
          RotationTime = 0;
          game.StepNo = 0;
          FlowerNot = false;
          // Raised by hand instead of through AdvanceLayerAndShowArrow, because no further guide
          // may show when the third side is done.
          game.LayerNo += 1;
          if (Sides == 3) {
            AllDone = true;
            game_log::Debug("Done Design");
            RetireBrush();
            game_log::Debug("Done DEsign Complete");
            SuccessFeedback();
            NextBtnTrue();
          } else {
            SetArrow(game.LayerNo, true);
          }
          break;
        case 15:
          SuccessFeedback();
          RotationTime = 0;
          game.StepNo = 0;
          FlowerNot = false;
          AdvanceLayerAndShowArrow();
          AllDone = false;
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;  // a sixth flower guide and beyond change nothing
  }
}

// One call for each bold guide, counted by `boldcount`, which rises before the work is done. Calls
// 0 and 1 turn a new strand by 20 and -20 degrees, call 2 straightens the pair and swings the side
// braids, and call 3 replaces them all with the finished piece.
void BraidScene::BoldBraid() {
  const int step = boldcount;
  boldcount += 1;
  const int layer = Layer();
  switch (step) {
    case 0:
    case 1:
      SetArrow(layer, false);
      SetLayer(layer, true);
      RotateLayer(layer, step == 0 ? 20.0f : -20.0f, [this] { AdvanceLayerAndShowArrow(); });
      break;
    case 2:
      SetArrow(layer, false);
      SetLayer(layer, true);
      // Strands 23 and 24 are fixed numbers counted from 1, while sides 3 to 5 are indexes from 0.
      // These four turns pass no `onEnd`, so the next guide appears at once, while they are still
      // moving.
      RotateLayer(23, 0);
      RotateLayer(24, 0);
      Rotate(SideAt(3), 11);
      Rotate(SideAt(4), -11);
      AdvanceLayerAndShowArrow();
      break;
    case 3:
      SetArrow(layer, false);
      FadeLayer(23, 1);
      FadeLayer(24, 1);
      Fade(SideAt(3), 1);
      Fade(SideAt(4), 1);
      Show(SideAt(5));
      game_log::Debug("DEsign Done");
      SuccessFeedback();
      NextBtnTrue();
      break;
    default:
      break;  // a fifth bold guide changes nothing
  }
}

// --- feedback ------------------------------------------------------------------------------

void BraidScene::SoundsPlay() { play::PlayRandom(*this, SoundsArray, 4, "SoundsArray"); }
void BraidScene::TaskPlay() { play::PlayRandom(*this, TaskMagical, 5, "TaskMagical"); }
void BraidScene::ParticlesPlay() { play::PlayRandom(*this, TaskPArticles, 4, "TaskPArticles"); }
void BraidScene::AppreciationPlay() {
  play::PlayRandom(*this, AppreciationSound, 7, "AppreciationSound");
}
void BraidScene::SuccessFeedback() {
  ParticlesPlay();
  TaskPlay();
  AppreciationPlay();
}

// --- band, completion, leaving -------------------------------------------------------------

void BraidScene::BandOn() {
  SetShown(Band, true);
  if (engine::GameObject* brush = Brush.Get()) {
    brush->SetActive(false);
    brush->transform().SetLocalPosition(kBrushHome);
  }
}

// Ends the brush's use for good: without its drag and its trigger area it can neither be held nor
// touch a dot. It waits a second, then glides home in half a second. Calling this again is
// harmless.
void BraidScene::RetireBrush() {
  engine::GameObject* brush = Brush.Get();
  if (brush == nullptr) return;
  auto* drag = brush->GetComponent<BraidDrag>();
  // A component can still be found after Destroy was called on it, so being there is not enough;
  // the mark has to be tested too.
  if (drag == nullptr || drag->IsDestroyed()) return;  // already retired
  world().Destroy(*drag);
  if (auto* area = brush->GetComponent<engine::BoxCollider2D>();
      area != nullptr && !area->IsDestroyed())
    world().Destroy(*area);
  // The drag that paused the brush's rocking is gone: let it rock on its way home.
  tween::Tween::ResumeAll(*brush);
  tween::Tween::MoveLocal(*brush, kBrushHome, 0.5f).SetEase(tween::Ease::Linear).SetDelay(1.0f);
}

// The common end of all designs. `complete_` is set first, which stops the check for missing
// guides in Update. The brush is retired only if its drag is still alive, as design 14 has already
// done so by then.
void BraidScene::NextBtnTrue() {
  complete_ = true;
  SetShown(NextBtn, true);
  if (engine::GameObject* brush = Brush.Get()) {
    auto* drag = brush->GetComponent<BraidDrag>();
    if (drag != nullptr && !drag->IsDestroyed()) RetireBrush();
  }
  SetShown(NextBtn, true);
  CallAd();
}

void BraidScene::CallAd() {
  play::ShowInterstitial("BraidSceneNxtBtn");
  analytics::SendEvents::IntersitialPlace = "Braid Making: Level Complete";
}

void BraidScene::NextMove() {
  analytics::SendEvents::FireBaseEvent("Braids Making Scene: Complete ");
  world().scenes().LoadScene("BraidDecoration");
  analytics::AppMetrica_Calling_Velkor::SendEvent_MainSelection("Braids Making Scene", "Completed");
  play::ShowInterstitial("BraidSceneNextMove");
  publisher::MineSDKManager::Instance().ShowInters();
}

void BraidScene::Home() {
  play::ShowInterstitial("BraidSceneHome");
  world().scenes().LoadScene("DesignSelection");
}

// Calls before the wait is over do nothing. One that gets through closes the gate and starts the
// wait afresh, online or not; only the panel depends on the network.
void BraidScene::CallAdAfterThirtySec() {
  if (!FortySecondBool) return;
  const device::DeviceServices* services = device::CurrentDeviceServices();
  // Missing device services or a missing reachability service count as offline, so the panel stays
  // hidden.
  const bool reachable =
      services != nullptr && services->reachability &&
      services->reachability->Current() != net::NetworkReachability::NotReachable;
  if (reachable) SetShown(LoadingAdPanel, true);
  FortySecondBool = false;
  StopCoroutine("WaitingForAd");
  StartCoroutine("WaitingForAd", WaitingForAd());
}

void BraidScene::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, Brush);
  GAME_FIELD(v, Band);
  GAME_FIELD(v, BigBunBackHair);
  GAME_FIELD(v, DefaultHAir);
  GAME_FIELD(v, StriaghtHair);
  GAME_FIELD(v, NextBtn);
  GAME_FIELD(v, LoadingAdPanel);
  GAME_FIELD(v, Characters);
  GAME_FIELD(v, SoundsArray);
  GAME_FIELD(v, TaskMagical);
  GAME_FIELD(v, AppreciationSound);
  GAME_FIELD(v, TaskPArticles);
  GAME_FIELD(v, Arrows);
  GAME_FIELD(v, Design1Layers);
  GAME_FIELD(v, sides);
  GAME_FIELD(v, Buns);
// The three lists that each design from 2 on has. The bun list stays outside the macro because
// designs 5 and 6 have none.
#define BRAID_DESIGN_FIELDS(arrows, layers, side) \
  GAME_FIELD(v, arrows);                          \
  GAME_FIELD(v, layers);                          \
  GAME_FIELD(v, side)
  BRAID_DESIGN_FIELDS(ArrowsD2, Design2Layers, Side2D2);
  GAME_FIELD(v, D2Bun2);
  BRAID_DESIGN_FIELDS(ArrowsD3, Design3Layers, Side3D3);
  GAME_FIELD(v, D3Bun3);
  BRAID_DESIGN_FIELDS(ArrowsD4, Design4Layers, SideD4);
  GAME_FIELD(v, D4Bun);
  BRAID_DESIGN_FIELDS(ArrowsD5, Design5Layers, SideD5);
  BRAID_DESIGN_FIELDS(ArrowsD6, Design6Layers, SideD6);
  BRAID_DESIGN_FIELDS(ArrowsD7, Design7Layers, SideD7);
  GAME_FIELD(v, D7Bun);
  BRAID_DESIGN_FIELDS(ArrowsD8, Design8Layers, SideD8);
  GAME_FIELD(v, D8Bun);
  BRAID_DESIGN_FIELDS(ArrowsD9, Design9Layers, SideD9);
  GAME_FIELD(v, D9Bun);
  BRAID_DESIGN_FIELDS(ArrowsD10, Design10Layers, SideD10);
  GAME_FIELD(v, D10Bun);
  BRAID_DESIGN_FIELDS(ArrowsD12, Design12Layers, SideD12);
  GAME_FIELD(v, D12Bun);
  BRAID_DESIGN_FIELDS(ArrowsD13, Design13Layers, SideD13);
  GAME_FIELD(v, D13Bun);
  BRAID_DESIGN_FIELDS(ArrowsD14, Design14Layers, SideD14);
  GAME_FIELD(v, D14Bun);
  BRAID_DESIGN_FIELDS(ArrowsD15, Design15Layers, SideD15);
  GAME_FIELD(v, D15Bun);
#undef BRAID_DESIGN_FIELDS
}

// The step methods ActiveLayer, SideLayerStyleActive, ForFlowerActiveLayer and BoldBraid are not
// listed, so a visitor does not learn of them.
void BraidScene::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, NextMove);
  GAME_METHOD(m, Home);
  GAME_METHOD(m, CallAdAfterThirtySec);
  GAME_METHOD(m, SoundsPlay);
  GAME_METHOD(m, NextBtnTrue);
  GAME_METHOD(m, BandOn);
}

}  // namespace braid
