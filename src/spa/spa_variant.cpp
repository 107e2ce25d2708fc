/*
 * Runs the washing chain the spa variants share: shampoo, shower, dryer, comb, then Completion.
 * Arrive shows a tool and scales it in, and OnToolReady then gives it its behaviours and prepares
 * the bar and hair. When the tool's work is done a Back method calls Leave, which moves the tool
 * off; HasGone and NextAfter then bring the next one after a pause. The left_ flags make each tool
 * leave at most once unless they are reset elsewhere. Tween callbacks hold Refs and look objects
 * up again, since either the variant or the tool may be gone by then.
 */
#include "spa/spa_variant.h"

#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "spa/hair_spa.h"
#include "spa/hair_spa2.h"
#include "spa/hair_spa3.h"
#include "spa/spa_objects.h"
#include "spa/tool_drag.h"

namespace spa {
namespace {

// SpaPlayer waits until a tool's scale is near its own figure of 89 before it drags, so a change
// here needs the same change there.
constexpr engine::Vec3 kToolScale{89, 89, 89};
constexpr float kScaleInSeconds = 0.6f;
constexpr float kPauseBetweenSteps = 1.0f;

}  // namespace

std::string_view WashToolName(WashTool tool) {
  switch (tool) {
    case WashTool::Shampoo: return "Shampo";
    case WashTool::Shower: return "Shower";
    case WashTool::Dryer: return "Dryer";
    case WashTool::Comb: return "Comb";
  }
  return "?";
}

// Any number other than 2 or 3 selects HairSpa, which also serves as the hub for sounds and
// completion. The result is null while the chosen variant has no live instance, so callers must
// check it.
SpaVariant* SpaVariant::Running() {
  switch (HairSpa::RandomScene.Get()) {
    case 2: return HairSpa2::instance.Get();
    case 3: return HairSpa3::instance.Get();
    default: return HairSpa::instance.Get();
  }
}

engine::GameObject* SpaVariant::ToolOf(WashTool tool) const {
  switch (tool) {
    case WashTool::Shampoo: return Shampo.Get();
    case WashTool::Shower: return Shower.Get();
    case WashTool::Dryer: return Dryer.Get();
    case WashTool::Comb: return Comb.Get();
  }
  return nullptr;
}

bool SpaVariant::CheckWashObjects(std::string_view what) {
  // ReportMissing answers true when a field is unset; the negation makes this true only when all
  // nine are there.
  return !ReportMissing(gameObject(), what,
                        {{"Shampo", &Shampo}, {"Shower", &Shower}, {"Dryer", &Dryer}, {"Comb", &Comb},
                         {"ShampoBar", &ShampoBar}, {"Bubble", &Bubble}, {"WaterLayer", &WaterLayer},
                         {"CleanHair", &CleanHair}, {"OpenHair", &OpenHair}});
}

void SpaVariant::ClickSound() {
  if (HairSpa* hub = HairSpa::instance.Get()) hub->SoundsPlay();
}

void SpaVariant::PraiseTaskFirst() {
  HairSpa* hub = HairSpa::instance.Get();
  if (hub == nullptr) return;
  hub->TaskPlay();
  hub->AppreciationPlay();
  hub->ParticlesPlay();
}

// The step is passed as a member pointer, so NextAfter can name it without a lambda for each tool.
void SpaVariant::After(float seconds, void (SpaVariant::*next)()) {
  Invoke([this, next] { (this->*next)(); }, seconds);
}

void SpaVariant::ShampoCome() { Arrive(WashTool::Shampoo); }

// The areas must be on before the shower can work: a bubble whose area is still off would give no
// contact to count.
void SpaVariant::ShowerCome() {
  // The shampoo switched the bubbles' areas off as it foamed them; the shower washes them away.
  for (const engine::ObjectRef& ref : Bubbles)
    if (engine::GameObject* bubble = ref.Get()) SetTriggerEnabled(*bubble, true);
  Arrive(WashTool::Shower);
}

void SpaVariant::DryerTime() { Arrive(WashTool::Dryer); }
void SpaVariant::CombTime() { Arrive(WashTool::Comb); }

void SpaVariant::ShampoBack() { Leave(WashTool::Shampoo); }
void SpaVariant::ShowerBack() { Leave(WashTool::Shower); }
void SpaVariant::DryerBack() { Leave(WashTool::Dryer); }
void SpaVariant::CombBack() { Leave(WashTool::Comb); }

void SpaVariant::Arrive(WashTool which) {
  engine::GameObject* tool = ToolOf(which);
  if (tool == nullptr) {
    // Checked at start; the child gets the rest of the chain rather than a dead scene.
    game_log::Errorf("{}: no {} tool to bring in; going on to the next step", gameObject().Path(),
                     WashToolName(which));
    // Marking the absent tool as gone makes a later Back call for it stop in Leave, which would
    // otherwise start the following step a second time.
    left_[static_cast<size_t>(which)] = true;
    NextAfter(which);
    return;
  }
  tool->SetActive(true);
  if (ClicksOnArrival(which)) ClickSound();
  OnToolShown(which);
  // The tween ends 0.6 seconds later, so the callback holds a Ref and does nothing if the variant
  // has been destroyed meanwhile.
  const engine::Ref<SpaVariant> self(this);
  tween::Tween::Scale(*tool, kToolScale, kScaleInSeconds)
      .SetEase(tween::Ease::OutBounce)
      .SetOnComplete([self, which] {
        if (SpaVariant* variant = self.Get()) variant->OnToolReady(which);
      });
}

// Runs when the scale-in has finished, so the tool gets its behaviours at full size. The shower,
// dryer and comb each start the bar from 0.
void SpaVariant::OnToolReady(WashTool which) {
  engine::GameObject* tool = ToolOf(which);
  if (tool == nullptr) return;
  AddToolBehaviours(*tool, which);
  SetActive(ShampoBar, true);
  switch (which) {
    case WashTool::Shampoo:
      // The bar keeps whatever fill it was laid out with.
      SetActive(Bubble, true);
      break;
    case WashTool::Shower:
      SetBarFill(ShampoFillBar.Get(), 0);
      SetActive(WaterLayer, true);
      break;
    case WashTool::Dryer:
      SetBarFill(ShampoFillBar.Get(), 0);
      SetActive(CleanHair, true);
      break;
    case WashTool::Comb:
      SetBarFill(ShampoFillBar.Get(), 0);
      if (engine::GameObject* hair = CleanHair.Get())
        for (int i = 0; i < CombParts(); ++i)
          if (engine::GameObject* part = ChildAt(*hair, i)) SetTriggerEnabled(*part, true);
      break;
  }
}

// Each entry holds the local position to move to, the seconds the move takes and the delay before
// it. The shower waits 1.5 seconds and then moves for 0.2, so it is away after 1.7.
SpaVariant::Departure SpaVariant::DepartureOf(WashTool which) const {
  switch (which) {
    case WashTool::Shampoo: return {{10, -341, 0}, 0.5f, 0};
    case WashTool::Shower: return {{-5, -372, 0}, 0.2f, 1.5f};
    case WashTool::Dryer: return {{-38, -326, 0}, 0.5f, 0};
    case WashTool::Comb: return {{-38, -326, 0}, 0.5f, 0};
  }
  return {{0, 0, 0}, 0.5f, 0};
}

// Runs at once when the tool is finished, before its move starts, so sound, spray and arrows stop
// while it is still in view.
void SpaVariant::OnToolLeaving(WashTool which) {
  engine::GameObject* tool = ToolOf(which);
  switch (which) {
    case WashTool::Shampoo:
      SetActive(ShampoArrow, false);
      SetActive(ShampoBar, false);
      break;
    case WashTool::Shower:
      SetActive(ShampoArrow, false);
      SetActive(ShampoBar, false);
      if (tool != nullptr) {
        SetWorkLook(*tool, false);
        if (engine::ParticleSystem* spray = ChildEffect(*tool, 1)) spray->Stop();
      }
      StopSoundObject("ShowerSound");
      WashOpenHair();
      break;
    case WashTool::Dryer:
      StopSoundObject("DryerSound");
      SetActive(ShampoArrow, false);
      SetActive(ShampoBar, false);
      break;
    case WashTool::Comb:
      StopSoundObject("CombSound");
      if (tool != nullptr) SetWorkLook(*tool, false);
      SetActive(CombArrow, false);
      SetActive(ShampoBar, false);
      break;
  }
}

// Contact areas may ask for this more than once: ShowerColl calls ShowerBack on the fortieth
// contact and on every later one. The flag is set before anything else happens, so praise, tweens
// and the next step run for the first call only.
void SpaVariant::Leave(WashTool which) {
  const auto index = static_cast<size_t>(which);
  if (left_[index]) {
    game_log::Debugf("{}: the {} has already left", gameObject().Path(), WashToolName(which));
    return;
  }
  left_[index] = true;
  Praise();
  OnToolLeaving(which);
  engine::GameObject* tool = ToolOf(which);
  if (tool == nullptr) {
    NextAfter(which);
    return;
  }
  // Without its drag the tool stops following a finger that still holds it.
  RemoveAll<ToolDrag>(*tool);
  RemoveTrigger(*tool);
  const Departure d = DepartureOf(which);
  const engine::Ref<SpaVariant> self(this);
  tween::Tween::MoveLocal(*tool, d.home, d.seconds)
      .SetEase(tween::Ease::Linear)
      .SetDelay(d.delay)
      .SetOnComplete([self, which] {
        SpaVariant* variant = self.Get();
        if (variant == nullptr) return;
        // The tool is looked up again because it may have vanished during the move; the chain then
        // goes on without the shrinking.
        engine::GameObject* t = variant->ToolOf(which);
        if (t == nullptr || !variant->ShrinksOnLeaving()) {
          variant->HasGone(which);
          return;
        }
        tween::Tween::Scale(*t, {0, 0, 0}, 0.6f).SetEase(tween::Ease::OutBounce).SetOnComplete([self, which] {
          if (SpaVariant* v = self.Get()) v->HasGone(which);
        });
      });
}

// The comb is not hidden here because AfterComb passes it to Completion, which does that and ends
// the chain.
void SpaVariant::HasGone(WashTool which) {
  if (which == WashTool::Comb) {
    AfterComb();
    return;
  }
  if (engine::GameObject* tool = ToolOf(which)) tool->SetActive(false);
  NextAfter(which);
}

// For a tool that shrinks, the gaps add up: from ShampoBack the shampoo moves for 0.5 seconds and
// shrinks for 0.6, then comes the pause of 1 and the shower's scale-in of 0.6, so the shower is
// ready after about 2.7. The comb case serves the paths where there is no comb object to move
// away.
void SpaVariant::NextAfter(WashTool which) {
  switch (which) {
    case WashTool::Shampoo: After(kPauseBetweenSteps, &SpaVariant::ShowerCome); break;
    case WashTool::Shower: After(kPauseBetweenSteps, &SpaVariant::DryerTime); break;
    case WashTool::Dryer: After(kPauseBetweenSteps, &SpaVariant::CombTime); break;
    case WashTool::Comb: AfterComb(); break;
  }
}

void SpaVariant::AfterComb() { Completion(Comb.Get()); }

// The tool may be null, as when the comb is absent, and the level still completes. Without a hub
// nobody can be told, so that is logged as an error.
void SpaVariant::Completion(engine::GameObject* lastTool) {
  if (lastTool != nullptr) lastTool->SetActive(false);
  if (HairSpa* hub = HairSpa::instance.Get()) {
    hub->LevelComplete();
  } else {
    game_log::Errorf("{}: the spa is done but no HairSpa runs to show Next", gameObject().Path());
  }
}

void SpaVariant::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, Characters);
  GAME_FIELD(v, Shampo);
  GAME_FIELD(v, Shower);
  GAME_FIELD(v, Dryer);
  GAME_FIELD(v, Comb);
  GAME_FIELD(v, ShampoArrow);
  GAME_FIELD(v, CombArrow);
  GAME_FIELD(v, ShampoBar);
  GAME_FIELD(v, ShampoFillBar);
  GAME_FIELD(v, Bubble);
  GAME_FIELD(v, Bubbles);
  GAME_FIELD(v, WaterLayer);
  GAME_FIELD(v, CleanHair);
  GAME_FIELD(v, OpenHair);
}

void SpaVariant::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, ShampoCome);
  GAME_METHOD(m, ShowerCome);
  GAME_METHOD(m, DryerTime);
  GAME_METHOD(m, CombTime);
  GAME_METHOD(m, ShampoBack);
  GAME_METHOD(m, ShowerBack);
  GAME_METHOD(m, DryerBack);
  GAME_METHOD(m, CombBack);
}

}  // namespace spa
