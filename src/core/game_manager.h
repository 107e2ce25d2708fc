#pragma once
// The game state of one run: what the player picked and the counters later scenes keep.
// Lives in memory only; every launch starts from the same values.
#include <string>

#include "platform/engine/per_world.h"
#include "platform/engine/world.h"

namespace core {

class GameManager final : public engine::WorldExtension {
 public:
  /// Made by the world on first use, with the launch values (see Instance).
  explicit GameManager(engine::World& /*world*/) {}
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  /// The game state of the current world: one per run, made with the launch values on first
  /// use and kept across every scene load; a new world (a restart, the next test) starts from
  /// the launch values again. Main thread only.
  [[nodiscard]] static GameManager& Instance();

  /// Selected character, 1-based (scenes index their per-character arrays with it minus 1).
  int characterNum = 1;
  /// Selected hair design; 1 until the player picks one.
  int DesignNo = 1;
  /// The scene the loading scene loads next.
  std::string ScenetoLoad = "MainMenu";
  /// Sound toggle of the menus; deliberately not stored, so every launch starts with sound.
  bool SoundOn = true;
  int LayerNo = 1;
  int StepNo = 1;
  int BriadColor = 8;
  int HairColor = 8;
  /// Closes of the unlock pop-up since the last special offer.
  int SpecialInt = 0;

 private:
  friend class engine::NoWorld;  // its copy at the launch values when no world runs
  GameManager() = default;
  GameManager(GameManager&&) = default;
  GameManager& operator=(GameManager&&) = default;
};

}  // namespace core
