/*
 * Steps the autoplay driver ahead of each world tick, reports a refused or stuck run once on
 * stderr, and turns the driver's outcome into an end time and an exit code.
 */
#include "app/autoplay.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/engine/world.h"

namespace app {

AutoplayBot::AutoplayBot(engine::World& world, autoplay::PlayOrder order)
    : world_(world), driver_(world, std::move(order)) {}

void AutoplayBot::BeforeFrame() {
  driver_.BeforeFrame();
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
  // `told_` is tested first because `finishedAt_` means nothing until BeforeFrame sets it; a bot
  // that finishes at 40.0 s lets the run end from 42.5 s.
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
