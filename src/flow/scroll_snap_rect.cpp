/*
 * Moves a scroll view's content strip from page to page. Start measures the strip and records one
 * strip position per child; SetPage, LerpToPage and GetNearestPage all work from that list.
 * Buttons and the end of a drag go through LerpToPage, which only sets a target, and Update then
 * moves the strip a share of the way each frame until it lands. Beginning a drag cancels that
 * movement, so the snap does not pull against the finger. The current page is the one the strip is
 * heading for, while the icons follow the nearest page on the way.
 */
#include "flow/scroll_snap_rect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "flow/selection_scene.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace flow {
namespace {

// Left squared because callers only compare distances, which needs no square root.
float SquaredDistance(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

constexpr const char* kDesignScene = "DesignSelection";

}  // namespace

void ScrollSnapRect::Start() {
  engine::ScrollRect* scroll = GetComponent<engine::ScrollRect>();
  engine::GameObject* content = scroll != nullptr ? scroll->content.Get() : nullptr;
  // Start ends here with the position list still empty, so later SetPage and LerpToPage calls
  // return at their first check.
  if (content == nullptr) {
    game_log::Errorf("{}: ScrollSnapRect needs a scroll view with a content strip on the same object; paging is off",
                     gameObject().Path());
    SetEnabled(false);
    return;
  }
  _scrollRectComponent = engine::Ref<engine::ScrollRect>(scroll);
  _container = content->ref();
  _pageCount = content->transform().childCount();

  if (scroll->horizontal && !scroll->vertical) {
    _horizontal = true;
  } else if (!scroll->horizontal && scroll->vertical) {
    _horizontal = false;
  } else {
    game_log::Warn("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    _horizontal = true;
  }

  _lerp = false;
  // The order matters: SetPage does nothing until the positions exist, and InitPageSelection
  // resets the previous icon to -1, so the selection after it is not taken for a repeat.
  SetPagePositions();
  SetPage(startingPage);
  InitPageSelection();
  SetPageSelection(startingPage);

  // The listeners hold a handle, so a button that outlives this strip calls nothing.
  const engine::Ref<ScrollSnapRect> self(this);
  if (engine::GameObject* next = nextButton.Get()) {
    if (auto* button = next->GetComponent<engine::Button>()) {
      button->AddListener([self] {
        if (ScrollSnapRect* s = self.Get()) s->NextScreen();
      });
    }
  }
  if (engine::GameObject* prev = prevButton.Get()) {
    if (auto* button = prev->GetComponent<engine::Button>()) {
      button->AddListener([self] {
        if (ScrollSnapRect* s = self.Get()) s->PreviousScreen();
      });
    }
  }
}

void ScrollSnapRect::SetPagePositions() {
  engine::GameObject* content = _container.Get();
  if (content == nullptr) return;
  engine::Transform& strip = content->transform();
  // Pages are whole units wide, as the layout of the strip is.
  const int size = static_cast<int>(_horizontal ? transform().rectSize.x : transform().rectSize.y);
  // The page length is also the upper limit of a swipe; OnEndDrag settles a drag that long by the
  // nearest page.
  _fastSwipeThresholdMaxLimit = size;
  // The strip is laid out from the view's start edge (see ScrollRect), so page i shows when the
  // strip sits i pages along: left for a horizontal strip, up for a vertical one.
  if (_horizontal) {
    strip.rectSize.x = static_cast<float>(size * _pageCount);
  } else {
    strip.rectSize.y = static_cast<float>(size * _pageCount);
  }
  _pagePositions.clear();
  // Three horizontal pages of 800 units give a strip 2400 wide, children at x 400, 1200 and 2000,
  // and strip positions 0, -800 and -1600. Vertical pages run downwards, so the children get
  // negative y and the strip positions positive y.
  for (int i = 0; i < _pageCount; ++i) {
    engine::Transform& page = strip.GetChild(i);
    const float along = static_cast<float>(i * size + size / 2);
    const float z = page.localPosition().z;
    if (_horizontal) {
      page.SetLocalPosition({along, 0, z});
      _pagePositions.push_back({-static_cast<float>(i * size), 0});
    } else {
      page.SetLocalPosition({0, -along, z});
      _pagePositions.push_back({0, static_cast<float>(i * size)});
    }
  }
}

// The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs a low
// bound that is not above the high one.
int ScrollSnapRect::ClampPage(int page) const { return std::clamp(page, 0, std::max(_pageCount - 1, 0)); }

engine::Vec2 ScrollSnapRect::ContentPosition() const {
  engine::GameObject* content = _container.Get();
  return content != nullptr ? content->transform().localPosition().xy() : engine::Vec2{};
}

void ScrollSnapRect::SetContentPosition(engine::Vec2 p) {
  engine::GameObject* content = _container.Get();
  if (content == nullptr) return;
  content->transform().SetLocalPosition({p.x, p.y, content->transform().localPosition().z});
}

void ScrollSnapRect::SetPage(int aPageIndex) {
  if (_pagePositions.empty()) return;
  aPageIndex = ClampPage(aPageIndex);
  SetContentPosition(_pagePositions[static_cast<size_t>(aPageIndex)]);
  // Must be set before ShowDesignMarkers, which reads it.
  _currentPage = aPageIndex;
  ShowDesignMarkers();
}

void ScrollSnapRect::LerpToPage(int aPageIndex) {
  if (_pagePositions.empty()) return;
  aPageIndex = ClampPage(aPageIndex);
  _lerpTo = _pagePositions[static_cast<size_t>(aPageIndex)];
  _lerp = true;
  _currentPage = aPageIndex;
  // The view's own glide after a release would pull the strip off the page for seconds.
  if (engine::ScrollRect* scroll = _scrollRectComponent.Get()) scroll->StopMovement();
  // Every way of coming to rest ends here (buttons, swipes, slow drags), so the markers name
  // the page the strip is going to, never only the pages the buttons stepped through.
  ShowDesignMarkers();
}

// With positions 0, -800 and -1600 and the strip at -1000, the squared distances are 1000000,
// 40000 and 360000, so page 1 wins. Without positions the current page is returned unchanged.
int ScrollSnapRect::GetNearestPage() const {
  if (_pagePositions.empty()) return _currentPage;
  const engine::Vec2 at = ContentPosition();
  int nearest = 0;
  float best = SquaredDistance(at, _pagePositions[0]);
  for (size_t i = 1; i < _pagePositions.size(); ++i) {
    const float d = SquaredDistance(at, _pagePositions[i]);
    if (d < best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void ScrollSnapRect::Update() {
  if (!_lerp) return;
  // The share of the remaining way for this frame: at rate 10 a frame of 0.02 s gives 0.2, so 800
  // units left become 640. The cap at 1 keeps a long frame from carrying the strip past its
  // target.
  const float t = std::min(decelerationRate * world().time().deltaTime(), 1.0f);
  const engine::Vec2 at = ContentPosition();
  const engine::Vec2 next = at + (_lerpTo - at) * t;
  SetContentPosition(next);
  // A step that covers only a share of the way may never quite arrive, so within half a unit (0.5
  // squared is 0.25) the strip is put exactly on the page and the snap ends.
  if (SquaredDistance(next, _lerpTo) < 0.25f) {
    SetContentPosition(_lerpTo);
    _lerp = false;
    if (engine::ScrollRect* scroll = _scrollRectComponent.Get()) scroll->StopMovement();
  }
  // Also runs in the landing frame, after the exact placement, so the icons agree with the page
  // reached.
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRect::InitPageSelection() {
  _showPageSelection = unselectedPage != nullptr && selectedPage != nullptr;
  _previousPageSelectionIndex = -1;
  _pageSelectionImages.clear();
  if (!_showPageSelection) return;
  engine::GameObject* icons = pageSelectionIcons.Get();
  if (icons == nullptr || icons->transform().childCount() != _pageCount) {
    game_log::Warn("Different count of pages and selection icons - will not show page selection");
    _showPageSelection = false;
    return;
  }
  for (int i = 0; i < _pageCount; ++i) {
    engine::Image* image = icons->transform().GetChild(i).gameObject().GetComponent<engine::Image>();
    if (image == nullptr)
      game_log::Warn("Page selection icon at position " + std::to_string(i) + " is missing Image component");
    // An icon without an Image is still added, as an empty reference, so that entry i stays the
    // icon of page i.
    _pageSelectionImages.emplace_back(image);
  }
}

void ScrollSnapRect::SetPageSelection(int aPageIndex) {
  // Update and OnDrag call this again and again; the sprites are touched only when the page really
  // changes.
  if (!_showPageSelection || _previousPageSelectionIndex == aPageIndex) return;
  const auto icon = [this](int i) -> engine::Image* {
    // The starting value -1, an index outside the list and an icon without an Image all give null,
    // and the steps below skip them.
    return i >= 0 && i < static_cast<int>(_pageSelectionImages.size()) ? _pageSelectionImages[static_cast<size_t>(i)].Get()
                                                                        : nullptr;
  };
  if (engine::Image* previous = icon(_previousPageSelectionIndex)) {
    previous->sprite = unselectedPage;
    previous->SetNativeSize();
  }
  if (engine::Image* selected = icon(aPageIndex)) {
    selected->sprite = selectedPage;
    selected->SetNativeSize();
  }
  _previousPageSelectionIndex = aPageIndex;
}

// Steps from the page last targeted, not the nearest one, so two quick presses on page 0 head for
// page 2 while the strip is still moving. On the last page the clamp sends the strip back to that
// same page.
void ScrollSnapRect::NextScreen() { LerpToPage(_currentPage + 1); }

void ScrollSnapRect::PreviousScreen() { LerpToPage(_currentPage - 1); }

// SelectionScene fills the slot in its Start and gives it up in its destructor; with no running
// menu the call does nothing.
void ScrollSnapRect::ShowDesignMarkers() {
  if (world().scenes().GetActiveScene().name != kDesignScene) return;
  if (SelectionScene* menu = SelectionScene::instance.Get()) menu->ShowPageMarkers(_currentPage);
}

void ScrollSnapRect::OnBeginDrag(engine::PointerEventData& /*e*/) {
  _lerp = false;
  // Makes the next OnDrag count as the first one, which records the start of the swipe.
  _dragging = false;
}

void ScrollSnapRect::OnDrag(engine::PointerEventData& /*e*/) {
  if (!_dragging) {
    _dragging = true;
    // Unscaled time, so a paused or slowed game does not change what counts as a quick swipe.
    _timeStamp = world().time().unscaledTime();
    _startPosition = ContentPosition();
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void ScrollSnapRect::OnEndDrag(engine::PointerEventData& /*e*/) {
  const engine::Vec2 at = ContentPosition();
  // Positive means towards later pages on both axes: a horizontal strip going from 0 to -150 and a
  // vertical one going from 0 to 150 both give 150.
  const float moved = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
  const float distance = std::fabs(moved);
  const bool quick = world().time().unscaledTime() - _timeStamp < fastSwipeThresholdTime;
  // With pages of 800 units and the default thresholds, 150 units in 0.2 s step one page; 60
  // units, or 150 units in 0.5 s, go to the nearest page instead.
  if (quick && static_cast<float>(fastSwipeThresholdDistance) < distance &&
      distance < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
    if (moved > 0) {
      NextScreen();
    } else {
      PreviousScreen();
    }
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

void ScrollSnapRect::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, startingPage);
  GAME_FIELD(v, fastSwipeThresholdTime);
  GAME_FIELD(v, fastSwipeThresholdDistance);
  GAME_FIELD(v, decelerationRate);
  GAME_FIELD(v, prevButton);
  GAME_FIELD(v, nextButton);
  GAME_FIELD(v, unselectedPage);
  GAME_FIELD(v, selectedPage);
  GAME_FIELD(v, pageSelectionIcons);
}

void ScrollSnapRect::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, NextScreen);
  GAME_METHOD(m, PreviousScreen);
  GAME_METHOD(m, SetPage);
  GAME_METHOD(m, LerpToPage);
}

}  // namespace flow
