#pragma once
// Scene players by scene name. A game module registers the player of each of its scenes once,
// from its own registration, and nothing central changes:
//
//   autoplay::RegisterScenePlayer<DesignMenuPlayer>("DesignSelection");
//
// The bot's driver makes a fresh player each time the scene becomes the active one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/autoplay/scene_player.h"

namespace autoplay {

using ScenePlayerFactory = std::function<std::unique_ptr<ScenePlayer>(PlayerContext)>;

/// Registers the player of `sceneName` (thread-safe). A second registration for one scene is a
/// mistake: it is logged as an error, and the first player stays.
bool RegisterScenePlayer(std::string sceneName, ScenePlayerFactory factory);

template <class Player>
bool RegisterScenePlayer(std::string sceneName) {
  return RegisterScenePlayer(std::move(sceneName), [](PlayerContext context) {
    return std::unique_ptr<ScenePlayer>(new Player(context));
  });
}

/// A new player of `sceneName`, or nullptr when the scene has none.
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeScenePlayer(std::string_view sceneName,
                                                           PlayerContext context);
[[nodiscard]] bool HasScenePlayer(std::string_view sceneName);
/// The scenes that have a player, sorted.
[[nodiscard]] std::vector<std::string> ScenesWithPlayers();

}  // namespace autoplay
