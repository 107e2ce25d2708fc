/*
 * Forwards each call to the manager with the handle's id and generation, which the manager looks
 * up afresh every time. A generation left behind by a finished tween matches no record, so only
 * the null manager needs a check here.
 */
#include "platform/tween/tween_handle.h"

#include <utility>

#include "platform/tween/tween_manager.h"

namespace tween {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (manager_) manager_->SetEase(id_, generation_, ease);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (manager_) manager_->SetDelay(id_, generation_, seconds);
  return *this;
}

// With yoyo, an even count ends at the start value: of 2 plays, the second runs backwards.
TweenHandle& TweenHandle::SetLoops(int count, bool yoyo) {
  if (manager_) manager_->SetLoops(id_, generation_, count, yoyo);
  return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
  if (manager_) manager_->SetOnComplete(id_, generation_, std::move(onComplete));
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (manager_) manager_->SetFlag(id_, generation_, TweenManager::kRealTime, ignore);
  return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
  if (manager_) manager_->SetFlag(id_, generation_, TweenManager::kSpeedBased, speedBased);
  return *this;
}

// Pausing sets one flag and does not nest, so a single Resume undoes repeated calls.
void TweenHandle::Pause() {
  if (manager_) manager_->SetFlag(id_, generation_, TweenManager::kPaused, true);
}

void TweenHandle::Resume() {
  if (manager_) manager_->SetFlag(id_, generation_, TweenManager::kPaused, false);
}

// Without completion the record is only marked dead, yet IsActive turns false at once.
void TweenHandle::Kill(bool complete) {
  if (manager_) manager_->Kill(id_, generation_, complete);
}

bool TweenHandle::IsActive() const { return manager_ && manager_->IsActive(id_, generation_); }

bool TweenHandle::IsPaused() const { return manager_ && manager_->IsPaused(id_, generation_); }

}  // namespace tween
