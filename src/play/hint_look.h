#pragma once
// The demo's look at a scene's hint: once a run for each scene (and spa variant), the bot keeps
// its finger off the screen until the pointing hand comes, and the run's pictures get one of it.
//
//   play::HintLook hintLook_;    // a member of the scene player
//   AddStep("look at the hint", 15, [this] { return hintLook_.Done(world(), session(), "BraidScene"); });
#include <optional>
#include <string>

namespace engine {
class World;
}
namespace autoplay {
class PlaySession;
}

namespace play {

class HintLook {
 public:
  /// For a scene player's step: true at once when this run has looked at `scene`'s hint before;
  /// else false until the hand shows, then true, with a picture "<scene>_hint" asked for.
  [[nodiscard]] bool Done(engine::World& world, autoplay::PlaySession& session, const std::string& scene);

 private:
  std::optional<bool> wanted_;
};

}  // namespace play
