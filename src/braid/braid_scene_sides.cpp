// The end of a side of the braid scene: the design's row for the side that has just ended
// (side_rules.cpp, where a new design is taught) and the sequences those rows run (side close,
// fans, buns, band, the big braid of design 8).
#include <string>

#include "braid/braid_scene.h"
#include "braid/side_rules.h"
#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace braid {
namespace {

core::GameManager& Game() { return core::GameManager::Instance(); }

}  // namespace

void BraidScene::Set(int jump, float rotation) {
  JumpValue = jump;
  RotationValues = rotation;
}

void BraidScene::LogLayerValue() {
  game_log::Debug("Vlaue Of Layer" + std::to_string(Game().LayerNo));
}

// Runs in a fixed order: count the side, apply the End row, do the common close unless AllDone is
// set, then apply the AfterClose row. A value the next side needs but the close must not see yet
// belongs in the AfterClose row.
void BraidScene::Done1Side() {
  Sides += 1;
  // Must be saved before the End row runs, since that row may already set RotationValues for the
  // next side while the closing strand still has to turn to the old angle.
  LastROtationValue = RotationValues;
  game_log::Debug("Side no " + std::to_string(Sides));
  const int design = Design();
  ApplySideRule(design, Sides);
  // AllDone here also means that the row's own sequence has replaced the common close, so bun,
  // band and fan steps set it in mid-design. A row with goesOn clears it again.
  if (!AllDone) {
    if (design == 1) {
      DesignOneClose();
    } else if (HasCourse(design)) {
      SideClose(design);
    }
  }
  ApplyAfterRule(design, Sides);
  SuccessFeedback();
}

// Runs the sequence named by the End row of this side; with no row, nothing changes and Done1Side
// goes straight to the common close.
void BraidScene::ApplySideRule(int design, int side) {
  const SideRule* rule = FindSideRule(design, side, SideStep::End);
  if (rule == nullptr) return;
  const int layer = Layer();
  switch (rule->run) {
    case SideEnd::None:
      break;
    case SideEnd::BandStart:
      BandStart();
      break;
    case SideEnd::FanClose:
      FanClose();
      break;
    case SideEnd::FirstBun:
      BunStep(BunAt(0));
      break;
    case SideEnd::SecondBun:
      BunStep(BunAt(1));
      break;
    case SideEnd::PraisedFirstBun:
      SuccessFeedback();
      BunStep(BunAt(0));
      break;
    // Unlike the other finishing cases, this one leaves AllDone alone, so if it was false the
    // common close still follows.
    case SideEnd::DoneAtOnce:
      SuccessFeedback();
      NextBtnTrue();
      game_log::Debug("Done Design");
      RetireBrush();
      break;
    case SideEnd::DoneShowingFirstBun:
      AllDone = true;
      game_log::Debug("Done Design");
      SuccessFeedback();
      NextBtnTrue();
      RetireBrush();
      SetArrow(layer, false);
      Show(BunAt(0));
      break;
    case SideEnd::FinishShowingFirstBun:
      Finish();
      SetArrow(layer, false);
      Show(BunAt(0));
      break;
    case SideEnd::FinishShowingSide:
      Finish();
      // The side close without its layer count: the design is over.
      SetArrow(layer, false);
      FadeLayer(layer - 1, 1);
      SetLayer(layer, true);
      RotateLayer(layer, LastROtationValue);
      FadeLayer(layer, 0.6f, 0.1f);
      Show(SideAt(Sides - 1));
      break;
    case SideEnd::FinishFan:
      Finish();
      FanFinish(false);
      break;
    case SideEnd::DoneFanOfTen:
      AllDone = true;
      game_log::Debug("Done Design");
      RetireBrush();
      FanFinish(true);
      SuccessFeedback();
      NextBtnTrue();
      break;
    case SideEnd::DoneShowingSecondBun:
      AllDone = true;
      game_log::Debug("Done Design");
      RetireBrush();
      SetArrow(layer, false);
      Show(BunAt(1));
      NextBtnTrue();
      break;
    case SideEnd::BigBraidGather:
      BigBraidGather();
      break;
    case SideEnd::BigBraidFinish:
      BigBraidFinish();
      break;
  }
  // Comes after the sequence so that the row has the last word, for example over the JumpValue and
  // StepsNo that BigBraidGather sets.
  SetNextSide(*rule);
}

void BraidScene::ApplyAfterRule(int design, int side) {
  if (const SideRule* rule = FindSideRule(design, side, SideStep::AfterClose)) SetNextSide(*rule);
}

// An absent optional keeps the present value. The flags work one way: a row can turn FlowerNot and
// Bold on, and AllDone and SideLayer off, but not the reverse.
void BraidScene::SetNextSide(const SideRule& rule) {
  if (rule.jump) JumpValue = *rule.jump;
  if (rule.rotation) RotationValues = *rule.rotation;
  if (rule.steps) StepsNo = *rule.steps;
  if (rule.flowerNot) FlowerNot = true;
  if (rule.bold) Bold = true;
  if (rule.goesOn) AllDone = false;
  if (rule.sideLayerOff) SideLayer = false;
}

void BraidScene::SideClose(int design) {
  const int layer = Layer();
  SetArrow(layer, false);
  FadeLayer(layer - 1, 1);
  SetLayer(layer, true);
  RotateLayer(layer, LastROtationValue);
  if (design == 2 || design == 3) {
    FadeLayer(layer, 1, 0.3f);
  } else {
    FadeLayer(layer, 0.6f, 0.1f);
  }
  // The band step of designs 4 and 8 counts as a side but has no picture, so their index lags by
  // one: at Sides 2 they show picture 0, other designs picture 1.
  Show(SideAt(design == 4 || design == 8 ? Sides - 2 : Sides - 1));
  Game().LayerNo += 1;
  LogLayerValue();
}

void BraidScene::DesignOneClose() {
  const int layer = Layer();
  SetArrow(layer, false);
  FadeLayer(layer - 1, 1);
  Show(SideAt(Sides - 1));
  Show(BunAt(Sides - 1));
  Game().LayerNo += 1;
  LogLayerValue();
}

// Opens the last two strands to either side: at layer 10, strand 9 turns to -35 and strand 8 to
// 35. LayerNo moves on only when strand 8 has finished turning, so until then Layer() still gives
// 10.
void BraidScene::FanClose() {
  AllDone = true;
  const int layer = Layer();
  SetArrow(layer, false);
  RotateLayer(layer - 1, -35);
  FadeLayer(layer - 1, 1, 0.1f);
  FadeLayer(layer - 2, 1, 0.1f);
  // The finished side shows only once the fan has opened.
  RotateLayer(layer - 2, 35, [this] {
    Show(SideAt(Sides - 1));
    Game().LayerNo += 1;
    LogLayerValue();
  });
}

void BraidScene::FanFinish(bool designTenForm) {
  const int layer = Layer();
  SetArrow(layer, false);
  // At layer 20 the strands turned are 20, 18 and 17, or 19, 18 and 17 in the design 10 form.
  const int first = designTenForm ? layer - 1 : layer;
  const int strands[3][2] = {{first, -50}, {layer - 2, 20}, {layer - 3, 10}};
  for (const auto& [n, z] : strands) RotateLayer(n, static_cast<float>(z));
  for (const auto& [n, z] : strands) FadeLayer(n, 0.6f, 0.1f);
  Show(SideAt(designTenForm ? Sides - 2 : Sides - 1));
}

void BraidScene::BunStep(engine::GameObject* bunObject) {
  AllDone = true;
  game_log::Debug("Done Bun");
  // Hidden before the advance, while Layer() still names the guide just traced.
  SetArrow(Layer(), false);
  Show(bunObject);
  AdvanceLayerAndShowArrow();
}

void BraidScene::Finish() {
  AllDone = true;
  game_log::Debug("Done Design");
  NextBtnTrue();
  RetireBrush();
}

// Sets AllDone to keep SideClose away: at Sides 1 it would ask for picture -1. LayerNo is not
// advanced here.
void BraidScene::BandStart() {
  SetArrow(Layer(), false);
  SetLayer(1, true);
  BandOn();
  AllDone = true;
}

void BraidScene::BigBraidGather() {
  JumpValue = 27;
  AllDone = true;
  game_log::Debug("side big braid Design");
  const int layer = Layer();
  SetArrow(layer, false);
  // Gathers every earlier strand at one angle; at layer 28 that is strands 1 to 27.
  if (layer > 27) {
    for (int i = 1; i < layer; ++i) {
      FadeLayer(i, 0.8f);
      RotateLayer(i, 64);
    }
  }
  Show(SideAt(Sides - 2));
  Game().LayerNo += 1;
  StepsNo = 1;
}

void BraidScene::BigBraidFinish() {
  AllDone = true;
  SetArrow(Layer(), false);
  engine::GameObject* gathered = SideAt(4);
  Rotate(gathered, -51);
  Fade(gathered, 1);
  // Tween::Scale takes a reference, so the hair is checked first; the remaining steps run without
  // it.
  if (engine::GameObject* hair = DefaultHAir.Get()) {
    tween::Tween::Scale(*hair, {0.55f, 0.55f, 0.55f}, 0.6f).SetEase(tween::Ease::Linear);
    Fade(hair, 1);
  }
  Show(BigBunBackHair.Get());
  Show(BunAt(1));
  NextBtnTrue();
  game_log::Debug(" big braid Design Done");
}

}  // namespace braid
