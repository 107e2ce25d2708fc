#pragma once
// Where the child is in her plays, as the families rules of the ads need it: a full-screen ad
// only once a play has been finished, and never between the steps of one play. Per world.
#include <string_view>

namespace engine {
class World;
}

namespace core {

class FamiliesPlay {
 public:
  /// The end of a play was reached (the finished look): from now on, until the next play
  /// scene of a new play, a full-screen ad may come.
  static void PlayFinished(engine::World& world);
  [[nodiscard]] static int playsFinished(engine::World& world);
  /// Why a full-screen ad may not come now (nullptr: it may): no play finished yet in this
  /// run, or a play is going on (a play scene is active and its play has not finished).
  [[nodiscard]] static const char* WhyNoFullScreenAd(engine::World& world);
  /// The scenes of one play, in the order a child goes through them.
  [[nodiscard]] static bool IsPlayScene(std::string_view sceneName);
};

}  // namespace core
