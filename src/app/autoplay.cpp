/*
 * Runs the bot for one program launch and keeps a record per play. BeforeFrame lets the driver act
 * and notes when it finishes; the world's tick then fires SceneLoaded, and AfterFrame opens or
 * closes plays and recounts coins. SceneLoaded and the frame hooks share plays_, whose last entry
 * is the play being recorded. Summary and exitCode turn the result into text and a process status.
 */
#include "app/autoplay.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <utility>

#include "core/stored_keys.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/store/key_value_store.h"

namespace app {

namespace {

// The play scene where a play's reward is paid.
constexpr std::string_view kRewardScene = "DressUp";
constexpr std::string_view kHubScene = "DesignSelection";

}  // namespace

AutoplayBot::AutoplayBot(engine::World& world, autoplay::PlayOrder order)
    : world_(world), driver_(world, std::move(order)) {
  // The callback holds `this`. sceneLoaded_ is the last member, so it is destroyed before plays_,
  // which the callback writes to.
  sceneLoaded_ = world_.scenes().sceneLoaded.Subscribe(
      [this](const engine::Scene& scene) { SceneLoaded(scene.name); });
}

AutoplayBot::~AutoplayBot() = default;

int AutoplayBot::Coins() const {
  return world_.HasStore() ? world_.prefs().GetInt(core::stored_keys::kTotalCoins) : 0;
}

void AutoplayBot::SceneLoaded(const std::string& name) {
  if (!recording_ || plays_.empty()) return;
  PlayRecord& play = plays_.back();
  if (name != kHubScene) play.scenes.push_back(name);
  if (name == kRewardScene) {
    // Settles the previous play's coins before the count moves on. Subtracting play.coins keeps
    // what this play already has: with 20 counted and a balance of 120 the mark is 100, so
    // entering the scene again loses nothing.
    CountCoins();
    coinsOf_ = static_cast<int>(plays_.size()) - 1;
    coinsMark_ = Coins() - play.coins;
  }
}

void AutoplayBot::CountCoins() {
  // Recomputed from the mark rather than added up, so calling it every frame is harmless. An index
  // survives plays_ reallocating; -1 means no reward scene has opened yet.
  if (coinsOf_ >= 0) plays_[static_cast<size_t>(coinsOf_)].coins = Coins() - coinsMark_;
}

void AutoplayBot::AfterFrame() {
  FollowPlays();
  CountCoins();
}

void AutoplayBot::FollowPlays() {
  const autoplay::PlaySession& s = session();
  const double now = world_.time().time();
  // While recording, playIndex() + 1 equals plays_.size(). The first play has index 0 and size 1;
  // index 1 closes it as over, while a session that stops at index 0 leaves it unfinished.
  if (recording_ && (!s.playUnderWay() || s.playIndex() + 1 != static_cast<int>(plays_.size()))) {
    recording_ = false;
    plays_.back().gameSeconds = now - playStartedAt_;
    plays_.back().over = s.playIndex() >= static_cast<int>(plays_.size());
  }
  // Tested after the closing step, so one call can end a play and begin the next.
  if (!recording_ && s.playUnderWay()) {
    recording_ = true;
    playStartedAt_ = now;
    plays_.push_back(PlayRecord{s.design().value_or(0), s.character(), {}, 0, 0, false});
  }
}

std::vector<std::string> AutoplayBot::Summary() const {
  std::vector<std::string> lines;
  int scenes = 0, coins = 0;
  double seconds = 0;
  for (size_t i = 0; i < plays_.size(); ++i) {
    const PlayRecord& play = plays_[i];
    lines.push_back(
        fmt::format("autoplay: design {} (girl {}): {} scenes passed, {:.1f} game s, {} coins{}",
                    play.design, play.character, play.scenes.size(), play.gameSeconds, play.coins,
                    play.over ? "" : " (not finished)"));
    scenes += static_cast<int>(play.scenes.size());
    seconds += play.gameSeconds;
    coins += play.coins;
  }
  // What the next launch finds is what reached the disk: a full disk must not read as success.
  const int now = Coins();
  const std::optional<int> onDisk =
      world_.HasStore() ? world_.prefs().GetIntOnDisk(core::stored_keys::kTotalCoins) : std::nullopt;
  // A total missing from the disk compares as 0, so a player with no coins is not reported as a
  // refused write.
  const std::string stored =
      onDisk.value_or(0) == now
          ? fmt::format("{} in the store", now)
          : fmt::format("{} in memory, {} on disk (the disk refused the latest writes)", now,
                        onDisk ? std::to_string(*onDisk) : std::string("none"));
  lines.push_back(fmt::format("autoplay: {} play(s), {} scenes passed, {:.1f} game s, {} coins; {}",
                              plays_.size(), scenes, seconds, coins, stored));
  return lines;
}

void AutoplayBot::BeforeFrame() {
  driver_.BeforeFrame();
  // told_ lets the finish be stamped and reported once; runOver measures its settling time from
  // that stamp.
  if (told_ || !finished()) return;
  told_ = true;
  finishedAt_ = world_.time().unscaledTime();
  // The log has the details; a script running the game reads stderr and the exit code.
  if (outcome() == Outcome::Refused) {
    std::fprintf(stderr, "game: autoplay refused: %s\n", session().reason().c_str());
  } else if (outcome() == Outcome::Stuck) {
    std::fprintf(stderr, "game: autoplay: stuck at '%s'\n", std::string(stepName()).c_str());
  }
}

bool AutoplayBot::runOver() const {
  return told_ && world_.time().unscaledTime() - finishedAt_ >= kSettleSeconds;
}

int AutoplayBot::exitCode() const {
  switch (outcome()) {
    case Outcome::Stuck:
      return kExitStuck;
    case Outcome::Refused:
      return kExitRefused;
    case Outcome::Playing:
    case Outcome::Done:
      break;
  }
  return 0;
}

}  // namespace app
