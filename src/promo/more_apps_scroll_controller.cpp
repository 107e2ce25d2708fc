/*
 * Builds a list by copying a template row under a container and placing each copy one step after
 * the last. The row count drives both the next position and the container's size, so the two stay
 * in step. AddItem grows the container from its original size, and ClearList returns to it.
 */
#include "promo/more_apps_scroll_controller.h"

#include <cmath>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace promo {

void MoreAppsScrollController::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, _itemPrefab);
  GAME_FIELD(v, _fitter);
  GAME_FIELD(v, rowStep);
  GAME_FIELD(v, firstRow);
}

void MoreAppsScrollController::AddItem(const ItemContainer& itemData) {
  ItemView* prefab = _itemPrefab.Get();
  engine::GameObject* fitter = _fitter.Get();
  if (prefab == nullptr || fitter == nullptr) {
    game_log::Errorf("MoreAppsScrollController on {}: no row template or list container is set; the row of '{}' "
                     "is not shown",
                     gameObject().Path(), itemData.appName);
    return;
  }
  // Measured once, before the first row; measuring a container that has already grown would count
  // the earlier rows twice.
  if (!sized_) {
    baseSize_ = fitter->transform().rectSize;
    sized_ = true;
  }
  engine::GameObject& row = world().Instantiate(prefab->gameObject(), fitter);
  row.name = "Item" + std::to_string(_itemCount);
  row.transform().SetLocalScale({1, 1, 1});
  // With the default values row 0 sits at y = -95, row 1 at -265 and row 2 at -435.
  const engine::Vec2 at{firstRow.x + rowStep.x * static_cast<float>(_itemCount),
                        firstRow.y + rowStep.y * static_cast<float>(_itemCount)};
  row.transform().SetLocalPosition({at.x, at.y, 0});
  row.SetActive(true);
  if (auto* view = row.GetComponent<ItemView>()) {
    if (view->btn && itemData.btnAction) view->btn->AddListener(itemData.btnAction);
    if (view->appName) view->appName->text = itemData.appName;
    if (view->icon) view->icon->sprite = itemData.sprite;
  }
  ++_itemCount;
  // Steps may be negative, so their absolute value is used: three default rows add 510 to the
  // height.
  fitter->transform().rectSize = {baseSize_.x + std::abs(rowStep.x) * static_cast<float>(_itemCount),
                                  baseSize_.y + std::abs(rowStep.y) * static_cast<float>(_itemCount)};
}

void MoreAppsScrollController::ClearList() {
  _itemCount = 0;
  engine::GameObject* fitter = _fitter.Get();
  if (fitter == nullptr) return;
  engine::Transform& t = fitter->transform();
  // Going backwards keeps the indices still to be visited valid if a removal shifts later
  // children.
  for (int i = t.childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = t.GetChild(i).gameObject();
    if (_itemPrefab && &child == &_itemPrefab->gameObject()) continue;  // the template stays
    world().Destroy(child);
  }
  if (sized_) t.rectSize = baseSize_;
}

}  // namespace promo
