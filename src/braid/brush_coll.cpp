/*
 * Turns contacts between the brush tip and the dots into progress through a design. Each contact
 * counts one dot and arms the next; the last dot adds one to the shared StepNo, and the scene's
 * flags then choose a single follow-up. Done1Side may change StepsNo and those flags, which steers
 * later guides.
 */
#include "braid/brush_coll.h"

#include <string>

#include "braid/braid_scene.h"
#include "braid/picture.h"
#include "core/game_manager.h"
#include "platform/engine/collider_2d.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace braid {

void BrushColl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (gameObject().name != "BrushColl" || !other.gameObject().CompareTag("Arrows")) return;
  BraidScene* scene = BraidScene::instance.Get();
  if (scene == nullptr) {
    game_log::Error("BrushColl: a dot was touched with no braid scene running");
    return;
  }
  counter += 1;
  scene->SoundsPlay();
  // A dot counts once: its area goes off and it lights up fully.
  engine::GameObject& dot = other.gameObject();
  if (auto* area = dot.GetComponent<engine::BoxCollider2D>()) area->SetEnabled(false);
  picture::SetColor(dot, {1, 1, 1, 1});

  core::GameManager& game = core::GameManager::Instance();
  if (!BraidScene::HasCourse(game.DesignNo)) return;
  engine::GameObject* guide = scene->CurrentArrow();
  if (guide == nullptr || guide->transform().childCount() == 0) {
    game_log::Errorf("{}: guide {} of design {} has no dots (child 0); the touch is not counted",
                     gameObject().Path(), game.LayerNo, game.DesignNo);
    counter = 0;
    return;
  }
  const engine::Transform& dots = guide->transform().GetChild(0);
  chilcountarrow = dots.childCount();
  // The counter doubles as the index of the next dot. With three dots, the first touch enables
  // child 1, the second child 2, and the third completes the guide.
  if (counter < chilcountarrow) {
    if (auto* next = dots.GetChild(counter).gameObject().GetComponent<engine::BoxCollider2D>())
      next->SetEnabled(true);
    return;
  }

  game.StepNo += 1;
  counter = 0;
  // The order of these branches matters, as only the first match runs. StepNo is zeroed before
  // Done1Side so the next side counts from 0; the layer branches below leave it running.
  if (game.StepNo == BraidScene::StepsNo && !scene->FlowerNot) {
    game.StepNo = 0;
    game_log::Debug("Equal Steps");
    scene->Done1Side();
  } else if (scene->ExtraCheck && scene->Sides == 4) {
    scene->ExtraCheck = false;
    game_log::Debug("side :" + std::to_string(scene->Sides));
    game.StepNo = 0;
    scene->Done1Side();
  } else if (scene->Sides == 0 && (game.DesignNo == 4 || game.DesignNo == 8)) {
    // Designs 4 and 8 end side 1 after its first guide whatever StepsNo says, which brings in the
    // band.
    game_log::Debug("There eror");
    game.StepNo = 0;
    scene->Done1Side();
  } else if (scene->SideLayer) {
    scene->SideLayerStyleActive();
  } else if (scene->Bold) {
    scene->BoldBraid();
  } else if (scene->FlowerNot) {
    scene->ForFlowerActiveLayer();
  } else {
    scene->ActiveLayer();
  }
}

void BrushColl::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, counter);
  GAME_FIELD(v, chilcountarrow);
}

}  // namespace braid
