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
//     bot.AfterFrame();   // what the frame did to the plays (scenes, coins)
//   }
//   return bot.exitCode();
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/autoplay/autoplay_driver.h"
#include "platform/engine/subscription.h"

namespace engine {
class World;
}

namespace app {

/// What one play of the run went through, as the summary line tells it.
struct PlayRecord {
  int design = 0;
  int character = 0;
  /// The scenes entered from the design's press to the menu again, the menu not counted.
  std::vector<std::string> scenes;
  /// Game time from the design's press to the menu showing again.
  double gameSeconds = 0;
  /// "TotalCoins" gained from this play's dress-up to the next play's (or the end of the run):
  /// the publisher's video pays a few seconds after the menu is back, and counts for the play
  /// whose reward pop-up asked for it.
  int coins = 0;
  /// Back in the menu: the play was played to the end.
  bool over = false;
};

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
  ~AutoplayBot();
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  /// Call before every World::Tick.
  void BeforeFrame();
  /// Call after every World::Tick.
  void AfterFrame();

  [[nodiscard]] Outcome outcome() const { return driver_.outcome(); }
  [[nodiscard]] bool finished() const { return driver_.finished(); }
  /// Finished, and the last scene has had kSettleSeconds: without --frames the run ends here.
  [[nodiscard]] bool runOver() const;
  /// The step being played (the one that got stuck, or "done").
  [[nodiscard]] std::string_view stepName() const { return driver_.stepName(); }
  [[nodiscard]] const autoplay::PlaySession& session() const { return driver_.session(); }
  /// 0 while playing or done, kExitStuck, kExitRefused.
  [[nodiscard]] int exitCode() const;
  /// Real seconds (the world's) at which the bot finished; 0 before.
  [[nodiscard]] double finishedAt() const { return finishedAt_; }

  /// Every play begun so far, in order.
  [[nodiscard]] const std::vector<PlayRecord>& plays() const { return plays_; }
  /// One line per play begun: "autoplay: design 5 (girl 2): 5 scenes passed, 301.2 game s,
  /// 60 coins", and a last line with the totals.
  [[nodiscard]] std::vector<std::string> Summary() const;

 private:
  engine::World& world_;
  autoplay::AutoplayDriver driver_;
  bool told_ = false;
  double finishedAt_ = 0;
  std::vector<PlayRecord> plays_;
  bool recording_ = false;
  double playStartedAt_ = 0;
  // The play whose coins are being counted, and the balance when its dress-up opened.
  int coinsOf_ = -1;
  int coinsMark_ = 0;
  engine::Subscription sceneLoaded_;

  void FollowPlays();
  void CountCoins();
  void SceneLoaded(const std::string& name);
  [[nodiscard]] int Coins() const;
};

}  // namespace app
