#pragma once
// `--autoplay`: the game played by the built-in bot through the real input path, the way a
// child's finger would (platform/autoplay: one finger, a player per scene registered by the
// module that owns the scene). This is the program's side of it: what to play comes from the
// command line, and how the bot's run ended becomes the program's exit code.
//
//   AutoplayBot bot(world, {.designs = {5, 13}, .character = 2});
//   while (!bot.runOver()) {
//     bot.BeforeFrame();  // the finger events of this frame, routed by the tick
//     world.Tick();
//   }
//   return bot.exitCode();
#include <string_view>

#include "platform/autoplay/autoplay_driver.h"

namespace engine {
class World;
}

namespace app {

class AutoplayBot {
 public:
  using Outcome = autoplay::Outcome;

  /// Design and character the bot picks unless told otherwise.
  static constexpr int kDesign = 13;
  static constexpr int kCharacter = 2;
  /// Exit codes of a run whose bot got stuck, or refused what it was asked to play.
  static constexpr int kExitStuck = 3;
  static constexpr int kExitRefused = 4;
  /// Real seconds the game runs on after the bot has finished, so the scene it ended in (the
  /// menu sliding in again) settles and shows in the last picture.
  static constexpr double kSettleSeconds = 2.5;

  AutoplayBot(engine::World& world, autoplay::PlayOrder order);
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  /// Call before every World::Tick.
  void BeforeFrame();

  [[nodiscard]] Outcome outcome() const { return driver_.outcome(); }
  [[nodiscard]] bool finished() const { return driver_.finished(); }
  /// Finished, and the last scene has had kSettleSeconds: without --frames the run ends here.
  [[nodiscard]] bool runOver() const;
  /// The step being played (the one that got stuck, or "done").
  [[nodiscard]] std::string_view stepName() const { return driver_.stepName(); }
  [[nodiscard]] const autoplay::PlaySession& session() const { return driver_.session(); }
  /// 0 while playing or done, kExitStuck, kExitRefused.
  [[nodiscard]] int exitCode() const;

 private:
  engine::World& world_;
  autoplay::AutoplayDriver driver_;
  bool told_ = false;
  double finishedAt_ = 0;
};

}  // namespace app
