#include "platform/autoplay/autoplay_driver.h"

#include <fmt/format.h>

#include <utility>

#include "platform/autoplay/scene_player_registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace autoplay {

namespace {

std::string DesignList(const PlayOrder& order) {
  return fmt::format("{}", fmt::join(order.designs, ", "));
}

}  // namespace

AutoplayDriver::AutoplayDriver(engine::World& world, PlayOrder order)
    : world_(world), finger_(world), session_(std::move(order)) {
  game_log::Infof(
      "autoplay: playing (design {}, character {}{})", DesignList(session_.order()),
      session_.character(),
      session_.order().changeCharacter ? " first, then the next open one each play" : "");
  // Before the first scene is built nothing is active; that wait has its own name.
  sceneHandle_ = world_.scenes().GetActiveScene().handle;
  Wait("wait for the first scene", kWaitThroughSeconds);
}

AutoplayDriver::~AutoplayDriver() = default;

double AutoplayDriver::Now() const { return world_.time().unscaledTime(); }

std::string_view AutoplayDriver::stepName() const {
  switch (session_.outcome()) {
    case Outcome::Done:
      return "done";
    case Outcome::Stuck:
      return session_.stuckAt();
    case Outcome::Refused:
    case Outcome::Playing:
      break;
  }
  if (player_ && !player_->done()) return player_->stepName();
  return waitStep_;
}

void AutoplayDriver::BeforeFrame() {
  if (finished()) return;
  finger_.BeforeFrame();
  if (world_.scenes().GetActiveScene().handle != sceneHandle_) EnterScene();
  // Entering a scene may settle the run (the hub seeing the last play over): then no wait that
  // began before it may still run out.
  if (finished()) return;
  if (finger_.busy()) return;

  if (player_ && !player_->done()) {
    if (player_->outOfTime()) {
      GiveUp(player_->stepName(), player_->secondsInStep());
      return;
    }
    player_->Look();
    if (finished()) {
      Stop();
      return;
    }
    if (player_->done()) Wait(fmt::format("leave {}", sceneName_), kLeaveSeconds);
    return;
  }
  if (Now() - waitingSince_ > waitLimit_) GiveUp(waitStep_, Now() - waitingSince_);
}

void AutoplayDriver::EnterScene() {
  const engine::Scene& scene = world_.scenes().GetActiveScene();
  // A new scene: whatever the finger was doing was meant for the old one.
  finger_.Lift();
  player_.reset();
  sceneHandle_ = scene.handle;
  sceneName_ = scene.name;
  if (HasScenePlayer(sceneName_)) {
    game_log::Infof("autoplay: scene '{}': its player plays it", sceneName_);
    player_ = MakeScenePlayer(sceneName_, PlayerContext{world_, finger_, session_});
  }
  if (!player_) {
    game_log::Infof("autoplay: scene '{}' has no player; waiting for it to pass", sceneName_);
    Wait(fmt::format("wait through {}", sceneName_), kWaitThroughSeconds);
  }
  // A player may settle the run at once (the hub seeing the last play over).
  if (finished()) Stop();
}

void AutoplayDriver::Wait(std::string step, double limit) {
  waitStep_ = std::move(step);
  waitingSince_ = Now();
  waitLimit_ = limit;
}

void AutoplayDriver::GiveUp(std::string_view step, double seconds) {
  const std::string name(step);
  session_.MarkStuck(name);
  game_log::Errorf(
      "autoplay: stuck at '{}' (frame {}, scene '{}', {:.1f} s on this step); the bot stops here",
      name, world_.time().frameCount(), sceneName_, seconds);
  finger_.Lift();
}

void AutoplayDriver::Stop() {
  finger_.Lift();
  if (session_.outcome() == Outcome::Done)
    game_log::Infof("autoplay: done, {} play(s) over (design {}), frame {}", session_.playCount(),
                    DesignList(session_.order()), world_.time().frameCount());
}

}  // namespace autoplay
