#pragma once
// Pages a scroll view's strip: it snaps the strip to whole pages, turns a quick swipe into a
// step of one page, and shows which page is on screen with optional page icons (and the design
// menu's page markers). It sits on the scroll view object; the strip is the view's content and
// every child of the strip is one page.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/image.h"
#include "platform/engine/math.h"
#include "platform/engine/pointer_router.h"
#include "platform/engine/resources.h"
#include "platform/engine/scroll_rect.h"

namespace flow {

class ScrollSnapRect final : public engine::Behaviour,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
  GAME_COMPONENT(ScrollSnapRect)
 public:
  int startingPage = 0;
  /// A drag shorter than this (unscaled seconds) may count as a fast swipe...
  float fastSwipeThresholdTime = 0.3f;
  /// ...when it moved further than this (UI units) and less than one page.
  int fastSwipeThresholdDistance = 100;
  /// Speed of the snap: the share of the remaining way covered per second.
  float decelerationRate = 10.0f;
  engine::ObjectRef prevButton;
  engine::ObjectRef nextButton;
  /// Page icons show only when both sprites are set.
  engine::SpriteRef unselectedPage;
  engine::SpriteRef selectedPage;
  /// Parent of one icon image per page.
  engine::ObjectRef pageSelectionIcons;

  /// Snaps to the next page. In the design menu the page markers follow every page the strip
  /// is sent to (here, by a swipe or drag, or by SetPage and LerpToPage).
  void NextScreen();
  void PreviousScreen();
  /// Jumps to a page (clamped to the pages there are) without animation.
  void SetPage(int aPageIndex);
  /// Starts the snap towards a page (clamped).
  void LerpToPage(int aPageIndex);
  /// The page whose position is nearest the strip's (the lower one on a tie).
  [[nodiscard]] int GetNearestPage() const;
  /// Shows a page's icon as the selected one.
  void SetPageSelection(int aPageIndex);

  [[nodiscard]] int currentPage() const { return _currentPage; }
  [[nodiscard]] int pageCount() const { return _pageCount; }
  [[nodiscard]] bool snapping() const { return _lerp; }

  void Start() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  engine::Ref<engine::ScrollRect> _scrollRectComponent;
  engine::ObjectRef _container;
  bool _horizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  engine::Vec2 _lerpTo{};
  std::vector<engine::Vec2> _pagePositions;
  int _fastSwipeThresholdMaxLimit = 0;
  bool _dragging = false;
  double _timeStamp = 0;
  engine::Vec2 _startPosition{};
  bool _showPageSelection = false;
  int _previousPageSelectionIndex = -1;
  std::vector<engine::Ref<engine::Image>> _pageSelectionImages;

  void SetPagePositions();
  void InitPageSelection();
  [[nodiscard]] int ClampPage(int page) const;
  [[nodiscard]] engine::Vec2 ContentPosition() const;
  void SetContentPosition(engine::Vec2 p);
  /// The design menu's page markers for the current page, when this strip is in that menu.
  void ShowDesignMarkers();
};

}  // namespace flow
