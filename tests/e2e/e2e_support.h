#pragma once
// Helpers of the end-to-end runs: the game's command line as a script would give it, the
// game's data with one change, and what the game state held each time the loading scene opened.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "core/game_manager.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace e2e {

namespace fs = std::filesystem;

/// Headless, seeing a network that reaches nothing outside, small pictures, with its own player data.
inline app::CommandLine HeadlessLine(const fs::path& dataDir, int frames) {
  app::CommandLine line;
  line.headless = true;
  line.autoplay = true;
  line.online = true;
  line.dataDir = dataDir;
  // The bot saves its photos to the gallery: never into the pictures of whoever runs the tests.
  line.picturesDir = dataDir / "pictures";
  line.frames = frames;
  line.width = 480;
  line.height = 270;
  return line;
}

/// The same through the parser, from the arguments a script passes.
inline std::optional<app::CommandLine> ParsedLine(const fs::path& dataDir,
                                                  std::vector<std::string> args) {
  args.insert(args.begin(), {"game", "--headless", "--autoplay", "--online", "--width", "480",
                             "--height", "270", "--data-dir", dataDir.string(),
                             "--pictures-dir", (dataDir / "pictures").string()});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  int exitCode = 0;
  return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), exitCode);
}

struct LoadingEntry {
  int designNo = 0;
  int characterNum = 0;
  std::string scenetoLoad;
  bool operator==(const LoadingEntry&) const = default;
};

/// Records the game state each time the loading scene opens from the design menu (a play's
/// design and girl); the loading scene a play scene opens on its way on is part of that play.
[[nodiscard]] inline engine::Subscription RecordLoadingEntries(app::GameApp& game,
                                                               std::vector<LoadingEntry>& entries) {
  return game.world().scenes().sceneLoaded.Subscribe([&entries, &game](const engine::Scene& scene) {
    const std::vector<std::string>& history = game.world().scenes().history();
    if (scene.name != "Loading" || history.size() < 2 || history[history.size() - 2] != "DesignSelection")
      return;
    const core::GameManager& state = core::GameManager::Instance();
    entries.push_back(LoadingEntry{state.DesignNo, state.characterNum, state.ScenetoLoad});
  });
}

/// The game's data with one change to the design menu's scene file; everything else is linked.
/// Empty when `find` is not in the file.
inline fs::path DataWithChangedMenu(const fs::path& root, const std::string& find,
                                    const std::string& replace) {
  const fs::path source = GAME_SOURCE_DATA_DIR;
  const fs::path data = root / "data";
  fs::create_directories(data / "scenes");
  for (const fs::directory_entry& entry : fs::directory_iterator(source))
    if (entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), data / entry.path().filename());
  for (const fs::directory_entry& entry : fs::directory_iterator(source / "scenes"))
    fs::copy_file(entry.path(), data / "scenes" / entry.path().filename());
  const fs::path menu = data / "scenes" / "DesignSelection.json";
  std::stringstream text;
  text << std::ifstream(menu).rdbuf();
  std::string json = text.str();
  const size_t at = json.find(find);
  if (at == std::string::npos) return {};
  json.replace(at, find.size(), replace);
  std::ofstream(menu, std::ios::trunc) << json;
  return data;
}

/// A menu whose Character2, the bot's default girl, is hidden: the bot cannot pick her.
inline fs::path DataWithHiddenCharacter2(const fs::path& root) {
  return DataWithChangedMenu(root, R"("name": "Character2",)",
                             R"("name": "Character2", "active": false,)");
}

}  // namespace e2e
