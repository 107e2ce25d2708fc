#pragma once
// The design menu's page of saved looks (the photo module's album): the newest looks first, a
// few to a page, with page buttons. Opened by the menu's album button; works without
// permission or network.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

namespace flow {

class LookAlbumPage final : public engine::Behaviour {
  GAME_COMPONENT(LookAlbumPage)
 public:
  /// The page itself, hidden until the album button opens it.
  engine::ObjectRef Panel;
  /// One picture per place on a page; a place without a look is hidden.
  std::vector<engine::Ref<engine::Image>> Slots;
  /// Caption under each place ("Design 3").
  std::vector<engine::Ref<engine::Text>> Captions;
  /// Shown when no look has been kept yet.
  engine::ObjectRef EmptyNote;
  engine::ObjectRef PrevButton;
  engine::ObjectRef NextButton;
  /// "2 / 5".
  engine::Ref<engine::Text> PageLabel;

  /// Reads the album and shows its newest page.
  void Open();
  void Close();
  void NextPage();
  void PrevPage();

  [[nodiscard]] int page() const { return page_; }
  [[nodiscard]] int pageCount() const { return pageCount_; }

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  int page_ = 0;
  int pageCount_ = 0;
  void Show(int page);
};

}  // namespace flow
