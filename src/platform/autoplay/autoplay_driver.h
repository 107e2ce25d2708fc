#pragma once
// The bot: one finger, the run's session, and the player of the active scene, switched as the
// scenes change. A scene with a registered player is played by it; a scene without one (the
// splash, the loading scene) is waited through, with a time limit.
//
//   autoplay::AutoplayDriver bot(world, {.designs = {5, 13}, .character = 2});
//   while (running && !bot.finished()) {
//     bot.BeforeFrame();  // the finger's events of this frame, routed by the tick
//     world.Tick();
//   }
//
// Every wait and every step has a time limit; one that runs out logs
// "autoplay: stuck at '<step>'" and the bot lets go of the screen.
#include <memory>
#include <string>
#include <string_view>

#include "platform/autoplay/finger.h"
#include "platform/autoplay/play_session.h"
#include "platform/autoplay/scene_player.h"

namespace engine {
class World;
}

namespace autoplay {

class AutoplayDriver {
 public:
  /// How long a scene without a player may last before the bot gives up on it.
  static constexpr double kWaitThroughSeconds = 30;
  /// How long a scene may stay after its player is done.
  static constexpr double kLeaveSeconds = 30;

  AutoplayDriver(engine::World& world, PlayOrder order);
  ~AutoplayDriver();
  AutoplayDriver(const AutoplayDriver&) = delete;
  AutoplayDriver& operator=(const AutoplayDriver&) = delete;

  /// Call before every World::Tick.
  void BeforeFrame();

  [[nodiscard]] Outcome outcome() const { return session_.outcome(); }
  [[nodiscard]] bool finished() const { return session_.finished(); }
  /// The step being played or waited through, the one that got stuck, or "done".
  [[nodiscard]] std::string_view stepName() const;
  [[nodiscard]] const PlaySession& session() const { return session_; }
  [[nodiscard]] const Finger& finger() const { return finger_; }

 private:
  engine::World& world_;
  Finger finger_;
  PlaySession session_;
  std::unique_ptr<ScenePlayer> player_;
  int sceneHandle_ = -1;
  std::string sceneName_;
  // While no player plays: what the bot waits for, since when, for how long at most.
  std::string waitStep_;
  double waitingSince_ = 0;
  double waitLimit_ = 0;

  [[nodiscard]] double Now() const;
  void EnterScene();
  void Wait(std::string step, double limit);
  void GiveUp(std::string_view step, double seconds);
  void Stop();
};

}  // namespace autoplay
