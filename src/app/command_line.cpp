#include "app/command_line.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
  CommandLine line;
  CLI::App cli{"Braid Salon Spa: the hair-salon game for children"};
  cli.add_flag("--headless", line.headless,
               "Run without a display (offscreen drawing, simulated clock)");
  cli.add_option("--frames", line.frames, "Stop after N frames (0: run until quit)")
      ->check(CLI::Range(0, 1000000000));
  CLI::Option* autoplay =
      cli.add_flag("--autoplay", line.autoplay, "Let the built-in player bot play the game");
  // The designs the game has: 11 was never made.
  const std::vector<int> designs{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15};
  cli.add_option("--design", line.designs,
                 "Design(s) the bot plays, one after another: N or a list like 5,1,13 "
                 "(1-10, 12-15; default 13)")
      ->delimiter(',')
      ->check(CLI::IsMember(designs))
      ->needs(autoplay);
  cli.add_option("--character", line.character, "The girl the bot picks (1-6; default 2)")
      ->check(CLI::Range(1, 6))
      ->needs(autoplay);
  cli.add_option("--screenshots", line.screenshots, "Write a PNG per scene entered into DIR");
  cli.add_option("--data-dir", line.dataDir, "The player's data folder (stored progress)");
  cli.add_option("--assets", line.assets, "The game's data/ folder (scenes, sprites, sounds)")
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--offline", line.offline, "Run as if there were no network");
  cli.add_option("--seed", line.seed, "Seed of the game's random numbers");
  cli.add_option("--width", line.width, "Window width in pixels")->check(CLI::Range(160, 7680));
  cli.add_option("--height", line.height, "Window height in pixels")->check(CLI::Range(90, 4320));
  cli.add_flag("--report-startup", line.reportStartup,
               "Print when the first frame was presented (for the start-up benchmark)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  }
  exitCode = 0;
  return line;
}

std::filesystem::path ResolveAssetsDir(const CommandLine& line,
                                       const std::filesystem::path& program) {
  if (!line.assets.empty()) return line.assets;
  std::error_code ec;
#ifdef GAME_SOURCE_DATA_DIR
  if (std::filesystem::is_directory(GAME_SOURCE_DATA_DIR, ec)) return GAME_SOURCE_DATA_DIR;
#endif
  const std::filesystem::path beside =
      std::filesystem::absolute(program, ec).parent_path() / "data";
  return beside;
}

}  // namespace app
