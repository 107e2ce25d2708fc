// The end of a side of the braid scene: each design's rule for the side that has just ended,
// and the sequences those rules run (side close, fans, buns, band, the big braid of design 8).
// Kept apart from braid_scene.cpp because this table is where a new design is taught.
#include <string>

#include "braid/braid_scene.h"
#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace braid {
namespace {

core::GameManager& Game() { return core::GameManager::Instance(); }

}  // namespace

// Sets the jump and angle for the side about to start. StepsNo is left alone, so a rule whose next
// side needs another number of guides sets it separately.
void BraidScene::Set(int jump, float rotation) {
  JumpValue = jump;
  RotationValues = rotation;
}

void BraidScene::LogLayerValue() {
  game_log::Debug("Vlaue Of Layer" + std::to_string(Game().LayerNo));
}

// Runs when BrushColl decides a side is over. The side's own rule comes first, then the common
// close unless AllDone is set, then the after-rule, which can clear AllDone again for the next
// side. Sides is raised before all of them, so rules count from 1 while the pictures are indexed
// from 0.
void BraidScene::Done1Side() {
  Sides += 1;
  // Must be saved before the side rule, which overwrites RotationValues with the next side's
  // angle. In design 2, side 1 sets -60; when side 2 ends, -60 is kept here, the rule sets 60, and
  // SideClose still turns the layer by -60.
  LastROtationValue = RotationValues;
  game_log::Debug("Side no " + std::to_string(Sides));
  const int design = Design();
  ApplySideRule(design, Sides);
  // A rule that has done its own closing sets AllDone to keep the common close from running on top
  // of it. Otherwise LayerNo would move on twice after a bun step.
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

// Prepares the side after the one that has just ended, or finishes the design. A side without a
// case, such as side 4 of design 2, keeps the current jump, angle and step count. The layer is
// read once on entry, so after BunStep has advanced it this local still names the old one.
void BraidScene::ApplySideRule(int design, int side) {
  const int layer = Layer();
  switch (design) {
    case 1:
      if (side == 1) Set(9, -71);
      if (side == 2) Set(15, 61);
      // This rule does not set AllDone itself, leaving DesignOneClose to show the third side and
      // its bun, both at index 2.
      if (side == 3) {
        SuccessFeedback();
        NextBtnTrue();
        game_log::Debug("Done Design");
        RetireBrush();
      }
      break;
    case 2:
    case 3:
      if (side == 1) Set(8, -60);
      if (side == 2) Set(13, design == 2 ? 60.0f : 118.0f);
      if (side == 3) Set(18, design == 2 ? -60.0f : -118.0f);
      if (side == 5) {
        if (design == 2) {
          AllDone = true;
          game_log::Debug("Done Design");
          SuccessFeedback();
          NextBtnTrue();
          RetireBrush();
        } else {
          Finish();
        }
        SetArrow(layer, false);
        Show(BunAt(0));
      }
      break;
    case 4:
      if (side == 1) BandStart();
      if (side == 2) Set(9, 60);
      if (side == 3) Set(14, -90);
      if (side == 4) Set(19, 98);
      if (side == 5) {
        RotationValues = 98;
        // While FlowerNot is set, BrushColl no longer ends a side on reaching StepsNo; finished
        // guides can go to ForFlowerActiveLayer instead.
        FlowerNot = true;
      }
      break;
    case 5:
      if (side == 1 || side == 2) FanClose();
      if (side == 3) {
        Set(14, -100.14f);
        StepsNo = 5;
      }
      if (side == 4) {
        Finish();
        // The side close without its layer count: the design is over.
        SetArrow(layer, false);
        FadeLayer(layer - 1, 1);
        SetLayer(layer, true);
        RotateLayer(layer, LastROtationValue);
        FadeLayer(layer, 0.6f, 0.1f);
        Show(SideAt(Sides - 1));
      }
      break;
    case 6:
      if (side == 1) FanClose();
      if (side == 2) {
        Set(11, -50);
        StepsNo = 5;
      }
      if (side == 3) {
        Set(20, 0);
        StepsNo = 4;
      }
      if (side == 4) {
        Finish();
        FanFinish(false);
      }
      break;
    case 7:
    case 9:
      if (side == 1) Set(8, design == 7 ? 60.0f : -57.0f);
      if (side == 2) Set(13, design == 7 ? -90.0f : -60.0f);
      if (side == 3) Set(18, design == 7 ? 98.0f : 75.0f);
      if (side == 4) {
        FlowerNot = true;
        Set(30, 0);
        StepsNo = 4;
      }
      if (side == 5) {
        Finish();
        FanFinish(false);
      }
      break;
    case 8:
      if (side == 1) BandStart();
      if (side == 2) Set(9, 60);
      if (side == 3) Set(14, -50);
      if (side == 4) Set(19, 83);
      if (side == 5) {
        // These values are for side 6. The side ending now still gets the common close, with the
        // 83 degrees set at side 4.
        Set(239, 35);
        StepsNo = 7;
      }
      if (side == 6) BigBraidGather();
      if (side == 7) BigBraidFinish();
      break;
    case 10:
      switch (side) {
        case 1:
          Set(8, 50);
          break;
        case 2:
          Set(13, -50);
          break;
        case 3:
          Set(18, -60);
          break;
        case 4:
          Set(23, 60);
          break;
        case 5:
          Set(28, 55);
          break;
        case 6:
          Set(33, -90);
          break;
        case 8:
          SuccessFeedback();
          BunStep(BunAt(0));
          JumpValue = 332;
          StepsNo = 4;
          RotationValues = 0;
          break;
        case 9:
          AllDone = true;
          game_log::Debug("Done Design");
          RetireBrush();
          FanFinish(true);
          SuccessFeedback();
          NextBtnTrue();
          break;
        default:
          break;
      }
      break;
    case 12:
      // With StepsNo at 1, a single finished guide ends side 2, the bun.
      if (side == 1) StepsNo = 1;
      if (side == 2) {
        BunStep(BunAt(0));
        JumpValue = 9;
        StepsNo = 5;
        RotationValues = -90;
      }
      if (side == 3) Set(14, -90);
      if (side == 5) {
        AllDone = true;
        game_log::Debug("Done Design");
        RetireBrush();
        SetArrow(layer, false);
        Show(BunAt(1));
        NextBtnTrue();
      }
      break;
    case 13:
      switch (side) {
        case 1:
        case 3:
          StepsNo = 1;
          break;
        case 2:
          BunStep(BunAt(0));
          JumpValue = 9;
          StepsNo = 5;
          RotationValues = -122;
          break;
        case 4:
          BunStep(BunAt(1));
          Set(15, -121);
          StepsNo = 5;
          break;
        case 5:
          JumpValue = 20;
          StepsNo = 5;
          RotationValues = 128;
          break;
        case 6:
          Set(25, 100);
          break;
        case 7:
          JumpValue = 225;
          FlowerNot = true;
          break;
        default:
          break;
      }
      break;
    case 14:
      if (side == 1) {
        JumpValue = 13;
        FlowerNot = true;
      }
      if (side == 2) {
        JumpValue = 23;
        StepsNo = 5;
        FlowerNot = true;
      }
      if (side == 3) FlowerNot = true;
      break;
    case 15:
      if (side == 1) StepsNo = 1;
      if (side == 2) {
        BunStep(BunAt(0));
        StepsNo = 1;
      }
      if (side == 3) {
        BunStep(BunAt(1));
        FlowerNot = true;
        Set(15, 20);
        StepsNo = 5;
      }
      if (side == 4) {
        Set(20, 20);
        StepsNo = 5;
      }
      // BrushColl tests Bold before FlowerNot, so a finished guide that does not end a side can
      // reach BoldBraid even if FlowerNot is still set.
      if (side == 5) Bold = true;
      break;
    default:
      break;
  }
}

// Holds the changes that must wait until the close has been decided. Clearing AllDone in the side
// rule would let the common close run after a fan or bun; clearing it here lets the next side
// close normally.
void BraidScene::ApplyAfterRule(int design, int side) {
  switch (design) {
    case 5:
      // Sides 1 and 2 were fans. From side 3 on the design uses ordinary layers, with five guides
      // to a side.
      if (side == 2) {
        SideLayer = false;
        Set(9, 90);
        StepsNo = 5;
        AllDone = false;
      }
      break;
    case 6:
      if (side == 1) {
        AllDone = false;
        SideLayer = false;
        Set(5, 50);
        StepsNo = 5;
      }
      break;
    case 10:
      if (side == 7) StepsNo = 1;
      break;
    case 12:
      if (side == 4) StepsNo = 1;
      if (side == 2) AllDone = false;
      break;
    case 13:
      if (side == 2 || side == 4) AllDone = false;
      break;
    default:
      break;
  }
}

// The common close: hides the guide, restores the layer below to full, settles the last layer at
// the saved angle and shows the side's picture. LayerNo moves on last because the earlier steps
// belong to the old layer.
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
  // In designs 4 and 8 side 1 is the band and has no picture, so side 2 shows index 0; elsewhere
  // side 1 does.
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

// Closes a fan by turning the two layers below the current one apart, to -35 and 35. AllDone is
// set at once, but LayerNo moves on only in the callback, so code running straight after this call
// still sees the old layer. The callback reads Sides when it fires, not when the fan starts.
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

// Spreads three strands for the final picture. With layer 20 the usual form turns layers 20, 18
// and 17; the design 10 form turns 19, 18 and 17.
void BraidScene::FanFinish(bool designTenForm) {
  const int layer = Layer();
  SetArrow(layer, false);
  const int first = designTenForm ? layer - 1 : layer;
  const int strands[3][2] = {{first, -50}, {layer - 2, 20}, {layer - 3, 10}};
  for (const auto& [n, z] : strands) RotateLayer(n, static_cast<float>(z));
  for (const auto& [n, z] : strands) FadeLayer(n, 0.6f, 0.1f);
  // In design 10 side 8 ended in a bun, so side 9 shows picture 7 rather than 8.
  Show(SideAt(designTenForm ? Sides - 2 : Sides - 1));
}

// Ends a side with a bun in place of the common close. The old guide must be hidden before the
// layer advances, since Layer() is what picks it.
void BraidScene::BunStep(engine::GameObject* bunObject) {
  AllDone = true;
  game_log::Debug("Done Bun");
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

// Ends side 1 of designs 4 and 8 by bringing in the band. AllDone skips the common close, which
// would otherwise ask for picture -1.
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
  // Every layer below the current one is gathered to the same angle, but only once the layer
  // number has passed 27.
  if (layer > 27) {
    for (int i = 1; i < layer; ++i) {
      FadeLayer(i, 0.8f);
      RotateLayer(i, 64);
    }
  }
  Show(SideAt(Sides - 2));
  Game().LayerNo += 1;
  // One more guide is enough to end side 7, which leads to BigBraidFinish.
  StepsNo = 1;
}

void BraidScene::BigBraidFinish() {
  AllDone = true;
  SetArrow(Layer(), false);
  // The picture BigBraidGather showed at side 6, where Sides - 2 is 4.
  engine::GameObject* gathered = SideAt(4);
  Rotate(gathered, -51);
  Fade(gathered, 1);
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
