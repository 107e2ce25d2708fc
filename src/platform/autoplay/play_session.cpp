/*
 * Moves a run through its designs as BeginPlay and EndPlay alternate, until the last play, a stuck
 * step or a refusal sets an outcome that no later call here changes.
 */
#include "platform/autoplay/play_session.h"

#include <utility>

#include "platform/log/log.h"

namespace autoplay {

// character_ reads order_, not the moved-from parameter, so order_ must stay declared before it.
PlaySession::PlaySession(PlayOrder order) : order_(std::move(order)), character_(order_.character) {
  if (order_.designs.empty()) outcome_ = Outcome::Done;  // nothing asked, nothing to play
}

std::optional<int> PlaySession::design() const {
  if (playIndex_ >= playCount()) return std::nullopt;
  return order_.designs[static_cast<size_t>(playIndex_)];
}

void PlaySession::SetCharacter(int character) {
  if (finished() || underWay_) return;
  character_ = character;
}

void PlaySession::BeginPlay() {
  if (finished() || underWay_) return;
  underWay_ = true;
  // design() has a value here: while the run is unfinished, playIndex_ is below playCount().
  game_log::Infof("autoplay: play {} of {} (design {}, character {}) under way", playIndex_ + 1,
                  playCount(), *design(), character_);
}

void PlaySession::EndPlay() {
  if (finished() || !underWay_) return;
  game_log::Infof("autoplay: play {} of {} (design {}) over", playIndex_ + 1, playCount(),
                  *design());
  underWay_ = false;
  ++playIndex_;
  // With two designs, index 1 leaves the run playing and index 2 ends it.
  if (playIndex_ < playCount()) return;
  outcome_ = Outcome::Done;
}

void PlaySession::MarkStuck(std::string_view step) {
  if (finished()) return;
  outcome_ = Outcome::Stuck;
  step_ = step;
}

void PlaySession::Refuse(std::string reason) {
  if (finished()) return;
  outcome_ = Outcome::Refused;
  reason_ = std::move(reason);
  game_log::Errorf("autoplay: {}", reason_);
}

}  // namespace autoplay
