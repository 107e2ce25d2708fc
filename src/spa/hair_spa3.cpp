/*
 * Runs the wash and then two steps of its own, straightening and cutting. The overrides fit the
 * shared wash to this variant with its own hair pictures, guides and timings, and AfterComb leads
 * on to the straightener instead of ending the spa. StraightnerBack and CuttingHairs take over
 * once their tool has been used, and each has a flag so that it runs only once. The steps between
 * them are joined by tween ends and delays, up to Completion.
 */
#include "spa/hair_spa3.h"

#include "core/game_manager.h"
#include "platform/engine/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "play/button_effect.h"
#include "spa/hair_spa.h"
#include "spa/hair_spa3_drag.h"
#include "spa/spa_objects.h"
#include "spa/tool_drag.h"

namespace spa {
namespace {

constexpr engine::Vec3 kStraightenerScale{92.89856f, 92.89856f, 89};
constexpr engine::Vec3 kScissorScale{106.144f, 106.144f, 89};
constexpr engine::Vec3 kStraightenerHome{-38, -326, 0};
// The cut runs level from x 189 to x -135, which is 324 units in the 1.3 s that CuttingStart gives
// it. Both ends share y -129, so a change of height must be made in both.
constexpr engine::Vec3 kCutFrom{189, -129, 0};
constexpr float kCutAngle = 19.95f;
constexpr engine::Vec3 kCutTo{-135, -129, 0};

}  // namespace

HairSpa3::~HairSpa3() { instance.ClearIf(this); }

void HairSpa3::Start() {
  instance.Set(this);
  ActivateEntry(Characters, core::GameManager::Instance().characterNum - 1, gameObject(), "Characters");
  CheckWashObjects("variant 3");
  ReportMissing(gameObject(), "variant 3",
                {{"WashHair", &WashHair}, {"DryHair", &DryHair}, {"StraightHair", &StraightHair},
                 {"CuttedHair", &CuttedHair}, {"Straightner", &Straightner}, {"Scissor", &Scissor}});
  // After the cut the scissors go back where the scene lays them out, beside her.
  if (const engine::GameObject* scissors = Scissor.Get()) scissorHome_ = scissors->transform().localPosition();
  ShampoCome();
}

void HairSpa3::AddToolBehaviours(engine::GameObject& tool, WashTool /*which*/) { MakeDraggable(tool); }

// Shared by the wash tools, the straightener and the scissors; the last two come after the wash
// and do not pass through AddToolBehaviours.
void HairSpa3::MakeDraggable(engine::GameObject& tool) {
  tool.AddComponent<HairSpa3Drag>();
  tool.AddComponent<play::ButtonEffect>();
}

// All tools leave in 0.5 s, but only the dryer and the comb get a new delay; the others keep the
// one from the base class.
SpaVariant::Departure HairSpa3::DepartureOf(WashTool which) const {
  Departure d = SpaVariant::DepartureOf(which);
  d.seconds = 0.5f;
  if (which == WashTool::Dryer || which == WashTool::Comb) d.delay = 0.5f;
  return d;
}

// The hair picture changes as the tool comes on screen, before OnToolReady lets the child use it.
void HairSpa3::OnToolShown(WashTool which) {
  if (which == WashTool::Shower) SetActive(WashHair, true);
  if (which == WashTool::Dryer) SetActive(DryHair, true);
}

void HairSpa3::OnToolReady(WashTool which) {
  // Here the guides show while their tool rests (and hide while it is held): only the guide of
  // the tool on screen, from its arrival to its departure.
  SetActive(which == WashTool::Comb ? CombArrow : ShampoArrow, true);
  // The dryer does not go through the base step, so what it needs is done below: its drag
  // behaviours, the bar and an empty filling.
  if (which != WashTool::Dryer) {
    SpaVariant::OnToolReady(which);
    return;
  }
  // The dry hair came with the dryer; nothing else is shown here.
  if (engine::GameObject* tool = ToolOf(which)) AddToolBehaviours(*tool, which);
  SetActive(ShampoBar, true);
  SetBarFill(ShampoFillBar.Get(), 0);
}

void HairSpa3::OnToolLeaving(WashTool which) {
  SpaVariant::OnToolLeaving(which);
  // Child 1 of the dryer carries the air effect, which has to be stopped here or it could go on
  // blowing while the dryer leaves.
  if (which == WashTool::Dryer)
    if (engine::GameObject* dryer = Dryer.Get())
      if (engine::ParticleSystem* air = ChildEffect(*dryer, 1)) air->Stop();
}

// The comb is hidden at once, and a pause of 1 s separates the wash from the straightening.
void HairSpa3::AfterComb() {
  SetActive(Comb, false);
  Invoke([this] { StraghtnerTime(); }, 1.0f);
}

// The straightener and the straight hair go active together. After 0.5 s the tool grows for 0.6 s,
// so it can be dragged about 1.1 s after this call.
void HairSpa3::StraghtnerTime() {
  engine::GameObject* tool = Straightner.Get();
  if (tool == nullptr) {
    game_log::Errorf("{}: no straightener; on to the scissors", gameObject().Path());
    // Marks the step as done, so a later call of StraightnerBack returns at its guard and cannot
    // plan a second CuttingTime.
    straightened_ = true;
    Invoke([this] { CuttingTime(); }, 1.0f);
    return;
  }
  tool->SetActive(true);
  SetActive(StraightHair, true);
  const engine::Ref<HairSpa3> self(this);
  Invoke(
      [self] {
        // The controller and the tool are looked up again after each wait, since either may have
        // gone in the meantime; the chain then simply stops.
        HairSpa3* v = self.Get();
        engine::GameObject* t = v != nullptr ? v->Straightner.Get() : nullptr;
        if (t == nullptr) return;
        tween::Tween::Scale(*t, kStraightenerScale, 0.6f).SetEase(tween::Ease::OutBounce).SetOnComplete([self] {
          HairSpa3* variant = self.Get();
          engine::GameObject* straightener = variant != nullptr ? variant->Straightner.Get() : nullptr;
          if (straightener == nullptr) return;
          // Dragging is added only when the growing has ended, so the child cannot pull at a tool
          // that is still changing size.
          variant->MakeDraggable(*straightener);
          // The comb's guide and the progress bar of the wash serve again for the straightener,
          // with the bar set back to empty.
          SetActive(variant->CombArrow, true);
          SetActive(variant->ShampoBar, true);
          SetBarFill(variant->ShampoFillBar.Get(), 0);
        });
      },
      0.5f);
}

void HairSpa3::StraightnerBack() {
  // Contact with the hair may report the end more than once. Without this guard the praise would
  // repeat and CuttingTime would be planned twice.
  if (straightened_) return;
  straightened_ = true;
  Praise();
  if (engine::AudioSource* sound = StraightnerSound.Get()) sound->Stop();
  StopSoundObject("StraightnerSound");
  engine::GameObject* tool = Straightner.Get();
  // The guide and the bar are hidden before the test for the tool, so they go away even when there
  // is no straightener to send home.
  SetActive(CombArrow, false);
  SetActive(ShampoBar, false);
  if (tool == nullptr) {
    Invoke([this] { CuttingTime(); }, 1.0f);
    return;
  }
  if (engine::ParticleSystem* steam = ChildEffect(*tool, 2)) steam->Stop();
  if (engine::GameObject* plate = ChildAt(*tool, 0)) plate->transform().SetLocalRotationZ(0);
  // The drag and the trigger must go before the flight home: a finger could otherwise pull against
  // the tween, and the tool could still touch the hair on its way.
  RemoveAll<ToolDrag>(*tool);
  RemoveTrigger(*tool);
  const engine::Ref<HairSpa3> self(this);
  // The flight takes 0.5 s, the shrinking 0.6 s and the pause 1 s, so the scissors come about 2.1
  // s after this call.
  tween::Tween::MoveLocal(*tool, kStraightenerHome, 0.5f).SetEase(tween::Ease::Linear).SetOnComplete([self] {
    HairSpa3* v = self.Get();
    engine::GameObject* t = v != nullptr ? v->Straightner.Get() : nullptr;
    if (t == nullptr) return;
    tween::Tween::Scale(*t, {0, 0, 0}, 0.6f).SetEase(tween::Ease::OutBounce).SetOnComplete([self] {
      HairSpa3* variant = self.Get();
      if (variant == nullptr) return;
      SetActive(variant->Straightner, false);
      if (engine::AudioSource* sound = variant->StraightnerSound.Get()) sound->Stop();
      variant->Invoke([variant] { variant->CuttingTime(); }, 1.0f);
    });
  });
}

void HairSpa3::CuttingTime() {
  engine::GameObject* scissors = Scissor.Get();
  if (scissors == nullptr) {
    game_log::Errorf("{}: no scissors; the spa ends here", gameObject().Path());
    // With no scissors there is no tool to hand over, so Completion gets nullptr and the spa still
    // reaches its end.
    Completion(nullptr);
    return;
  }
  scissors->SetActive(true);
  if (HairSpa* hub = HairSpa::instance.Get()) hub->TaskPlay();
  const engine::Ref<HairSpa3> self(this);
  tween::Tween::Scale(*scissors, kScissorScale, 0.6f).SetEase(tween::Ease::OutBounce).SetOnComplete([self] {
    HairSpa3* v = self.Get();
    // As with the straightener, the scissors can be dragged only after their 0.6 s of growing.
    if (engine::GameObject* s = v != nullptr ? v->Scissor.Get() : nullptr) v->MakeDraggable(*s);
  });
}

// From here the child no longer moves the scissors. They jump to the start of the cut, and the
// rest runs by itself: 0.4 s wait, 1.3 s cut, 1.2 s pause, 0.4 s flight back and 0.6 s scaling,
// about 3.9 s until Completion.
void HairSpa3::CuttingHairs() {
  engine::GameObject* scissors = Scissor.Get();
  if (cut_ || scissors == nullptr) return;
  cut_ = true;
  if (HairSpa* hub = HairSpa::instance.Get()) hub->TaskPlay();
  SetActive(CuttingArrow, false);
  // Without the drag and the trigger, neither a finger still on the scissors nor a new touch can
  // disturb the fixed path of the cut.
  RemoveAll<ToolDrag>(*scissors);
  RemoveTrigger(*scissors);
  scissors->transform().SetLocalPosition(kCutFrom);
  scissors->transform().SetLocalRotationZ(kCutAngle);
  Invoke([this] { CuttingStart(); }, 0.4f);
}

// Sound, falling hair and the scissors' animation start together and are all stopped in the
// tween's callback, so they last as long as the 1.3 s move.
void HairSpa3::CuttingStart() {
  engine::GameObject* scissors = Scissor.Get();
  if (scissors == nullptr) return;
  if (engine::AudioSource* sound = ScissorSound.Get()) sound->Play();
  if (engine::ParticleSystem* falling = Hairs.Get()) falling->Play();
  SetAnimationEnabled(*scissors, true);
  const engine::Ref<HairSpa3> self(this);
  tween::Tween::MoveLocal(*scissors, kCutTo, 1.3f).SetEase(tween::Ease::Linear).SetOnComplete([self] {
    HairSpa3* v = self.Get();
    if (v == nullptr) return;
    // The pictures are swapped only when the scissors have crossed the hair, so the cut hair does
    // not show too early.
    SetActive(v->CuttedHair, true);
    SetActive(v->StraightHair, false);
    if (engine::GameObject* s = v->Scissor.Get()) SetAnimationEnabled(*s, false);
    if (engine::AudioSource* sound = v->ScissorSound.Get()) sound->Stop();
    if (engine::ParticleSystem* falling = v->Hairs.Get()) falling->Stop();
    v->Invoke([v] { v->ScissorOut(); }, 1.2f);
  });
}

// Praise comes first, while the scissors fly back to the place that Start stored.
void HairSpa3::ScissorOut() {
  engine::GameObject* scissors = Scissor.Get();
  if (scissors == nullptr) return;
  Praise();
  const engine::Ref<HairSpa3> self(this);
  tween::Tween::MoveLocal(*scissors, scissorHome_, 0.4f).SetEase(tween::Ease::Linear).SetOnComplete([self] {
    HairSpa3* v = self.Get();
    engine::GameObject* s = v != nullptr ? v->Scissor.Get() : nullptr;
    if (s == nullptr) return;
    // Back to the size they came in at (not shrunk), then gone.
    tween::Tween::Scale(*s, kScissorScale, 0.6f).SetEase(tween::Ease::OutBounce).SetOnComplete([self] {
      // Hands the scissors on as the tool of the last step, in the place where CuttingTime passes
      // nullptr if there are none.
      if (HairSpa3* variant = self.Get()) variant->Completion(variant->Scissor.Get());
    });
  });
}

// The flags straightened_ and cut_ and the stored scissorHome_ are not listed: they are worked out
// during the run, not set by the scene.
void HairSpa3::VisitFields(engine::FieldVisitor& v) {
  SpaVariant::VisitFields(v);
  GAME_FIELD(v, WashHair);
  GAME_FIELD(v, DryHair);
  GAME_FIELD(v, StraightHair);
  GAME_FIELD(v, CuttedHair);
  GAME_FIELD(v, Straightner);
  GAME_FIELD(v, Scissor);
  GAME_FIELD(v, CuttingArrow);
  GAME_FIELD(v, ScissorSound);
  GAME_FIELD(v, StraightnerSound);
  GAME_FIELD(v, Hairs);
}

void HairSpa3::VisitMethods(engine::MethodVisitor& m) {
  SpaVariant::VisitMethods(m);
  GAME_METHOD(m, StraghtnerTime);
  GAME_METHOD(m, StraightnerBack);
  GAME_METHOD(m, CuttingTime);
  GAME_METHOD(m, CuttingHairs);
  GAME_METHOD(m, CuttingStart);
  GAME_METHOD(m, ScissorOut);
}

}  // namespace spa
