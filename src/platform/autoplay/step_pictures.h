#pragma once
// Pictures a scene player asks for when a step of its scene is done ("the hair is washed"), so
// a demo run shows every step a child sees, not only each scene's first look. The player asks;
// whoever writes the run's pictures (the app's `--screenshots`) takes the requests after the
// frame and writes one picture each; with nobody taking them they are simply dropped.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/world.h"

namespace autoplay {

class StepPictures final : public engine::WorldExtension {
 public:
  explicit StepPictures(engine::World& /*world*/) {}

  /// Asks for a picture of the frame being played, named `name` ("HairSpa_washed").
  void Request(std::string name) {
    if (pending_.size() < kMaxPending) pending_.push_back(std::move(name));
  }
  /// The names asked for since the last call.
  [[nodiscard]] std::vector<std::string> Take() { return std::exchange(pending_, {}); }

  /// Requests nobody takes do not pile up.
  static constexpr size_t kMaxPending = 64;

 private:
  std::vector<std::string> pending_;
};

}  // namespace autoplay
