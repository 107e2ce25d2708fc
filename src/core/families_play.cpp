#include "core/families_play.h"

#include <string>
#include <vector>

#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace core {
namespace {

struct PlayState final : engine::WorldExtension {
  explicit PlayState(engine::World& /*world*/) {}
  int finished = 0;
  /// The scene load in which the last play was finished: a play's last scene stays "finished"
  /// for the rest of its visit, the next play scene starts a new play.
  int finishedInScene = -1;
};

}  // namespace

void FamiliesPlay::PlayFinished(engine::World& world) {
  PlayState& state = world.Extension<PlayState>();
  state.finished += 1;
  state.finishedInScene = world.scenes().GetActiveScene().handle;
}

int FamiliesPlay::playsFinished(engine::World& world) {
  return world.Extension<PlayState>().finished;
}

const char* FamiliesPlay::WhyNoFullScreenAd(engine::World& world) {
  const PlayState& state = world.Extension<PlayState>();
  if (state.finished == 0) return "no play finished yet";
  const engine::Scene& scene = world.scenes().GetActiveScene();
  if (IsPlayScene(scene.name))
    return scene.handle == state.finishedInScene ? nullptr : "in the middle of a play";
  // Another scene (the loading screen) between two steps is still inside the play: the last
  // menu or play scene before it decides.
  const std::vector<std::string>& history = world.scenes().history();
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    if (IsPlayScene(*it)) return "in the middle of a play";
    if (*it == "DesignSelection" || *it == "MainMenu") break;
  }
  return nullptr;
}

bool FamiliesPlay::IsPlayScene(std::string_view sceneName) {
  return sceneName == "HairSpa" || sceneName == "BraidScene" || sceneName == "BraidDecoration" ||
         sceneName == "DressUp";
}

}  // namespace core
