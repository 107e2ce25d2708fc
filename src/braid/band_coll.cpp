/*
 * Ends the band step once the dragged band enters the target's trigger: band and arrow turn
 * transparent, the tied hair of designs 4 and 8 appears, and the brush returns for the next layer.
 */
#include "braid/band_coll.h"

#include "braid/braid_drag.h"
#include "braid/braid_scene.h"
#include "braid/picture.h"
#include "core/game_manager.h"
#include "platform/engine/collider_2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace braid {

void BandColl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (gameObject().name != "BandCol" || !other.gameObject().CompareTag("Band")) return;
  BraidScene* scene = BraidScene::instance.Get();
  if (scene == nullptr) {
    // Leaving here, before any change, keeps the band visible and draggable.
    game_log::Error("BandColl: the band reached its target with no braid scene running");
    return;
  }
  if (engine::GameObject* arrow = world().Find("ArrowBand"))
    picture::SetColor(*arrow, {1, 1, 1, 0});
  engine::GameObject& band = other.gameObject();
  // Both colliders and the drag go off, so this band cannot enter again and raise LayerNo twice.
  if (auto* area = band.GetComponent<engine::BoxCollider2D>()) area->SetEnabled(false);
  picture::SetColor(band, {1, 1, 1, 0});
  if (auto* own = GetComponent<engine::BoxCollider2D>()) own->SetEnabled(false);
  if (auto* drag = band.GetComponent<BraidDrag>()) drag->SetEnabled(false);

  core::GameManager& game = core::GameManager::Instance();
  if (game.DesignNo == 4 || game.DesignNo == 8) {
    if (engine::GameObject* tied = scene->BunAt(0)) tied->SetActive(true);
    if (engine::GameObject* first = scene->LayerAt(1)) first->SetActive(false);
  }
  if (engine::GameObject* brush = scene->Brush.Get()) brush->SetActive(true);
  scene->AllDone = false;
  game.LayerNo += 1;
}

}  // namespace braid
