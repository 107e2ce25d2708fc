#pragma once
// The list of the more-apps page: rows copied from a template under a container that grows
// with them, so the page's scroll view can reach every row.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/resources.h"
#include "promo/item_view.h"

namespace promo {

/// One row's data.
struct ItemContainer {
  engine::SpriteRef sprite;
  std::string appName;
  std::function<void()> btnAction;
};

class MoreAppsScrollController final : public engine::Behaviour {
  GAME_COMPONENT(MoreAppsScrollController)
 public:
  /// The row template (kept inactive in the scene; each row is a copy of it).
  engine::Ref<ItemView> _itemPrefab;
  /// The list container the rows go under.
  engine::ObjectRef _fitter;
  /// Where each next row goes, from the one before (design units), and the first row's place.
  engine::Vec2 rowStep{0, -170};
  engine::Vec2 firstRow{0, -95};

  /// Copies the template for `itemData` and puts it at the end of the list.
  void AddItem(const ItemContainer& itemData);
  /// Removes every row.
  void ClearList();
  [[nodiscard]] int ItemCount() const { return _itemCount; }

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  int _itemCount = 0;
  /// The container's size with no rows, grown by a step per row.
  engine::Vec2 baseSize_{};
  bool sized_ = false;
};

}  // namespace promo
