#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace app {
namespace {

// CLI11 reads "010" as octal 8 and "0x10" as 16, and wraps "-1" into a huge unsigned seed. A
// person (or a script) typing a number means decimal digits, so each number is checked as that,
// range included, before CLI11 converts it.
template <class T>
CLI::Validator WholeNumber(T lowest, T highest) {
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  const std::string brackets = "[" + std::to_string(lowest) + " - " + std::to_string(highest) + "]";
  return CLI::Validator(
      [lowest, highest, range](std::string& text) -> std::string {
        const char* first = text.data();
        const char* last = first + text.size();
        const bool plainDigits =
            !text.empty() && (text.size() == 1 || text.front() != '0') &&
            std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; });
        T value{};
        const auto [end, error] = std::from_chars(first, last, value);
        if (!plainDigits || error != std::errc() || end != last || value < lowest ||
            value > highest) {
          return "Value " + text + " is not a whole number from " + range +
                 " (decimal digits, no sign, no leading zero)";
        }
        return {};
      },
      "in " + brackets);
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
  CommandLine line;
  CLI::App cli{"Braid Salon Spa: the hair-salon game for children"};
  cli.add_flag("--headless", line.headless,
               "Run without a display (offscreen drawing, simulated clock)");
  cli.add_flag("--draw-every-frame", line.drawEveryFrame,
               "Headless: draw every frame, not only those a picture is taken of");
  cli.add_option("--frames", line.frames, "Stop after N frames (0: run until quit)")
      ->check(WholeNumber(0, 1000000000));
  CLI::Option* autoplay =
      cli.add_flag("--autoplay", line.autoplay, "Let the built-in player bot play the game");
  // The designs the game has: 11 was never made.
  const std::vector<int> designs{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15};
  cli.add_option("--design", line.designs,
                 "Design(s) the bot plays, one after another: N or a list like 5,1,13 "
                 "(1-10, 12-15; default 13)")
      ->delimiter(',')
      ->check(WholeNumber(1, 15))
      ->check(CLI::IsMember(designs))
      ->needs(autoplay);
  cli.add_option("--character", line.character, "The girl the bot picks (1-6; default 2)")
      ->check(WholeNumber(1, 6))
      ->needs(autoplay);
  cli.add_option("--screenshots", line.screenshots, "Write a PNG per scene entered into DIR");
  cli.add_option("--data-dir", line.dataDir, "The player's data folder (stored progress)");
  cli.add_option("--assets", line.assets, "The game's data/ folder (scenes, sprites, sounds)")
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--offline", line.offline, "Run as if there were no network");
  cli.add_option("--promo-server", line.promoServer,
                 "Download the promotion descriptors from this server (e.g. http://127.0.0.1:8080)");
  cli.add_flag("--test-panel", line.testPanel, "Open the ad test panels instead of the splash");
  cli.add_flag("--fake-ads", line.fakeAds,
               "Show the publisher stand-in's test ads (without it no ad is shown and rewards "
               "come at once)");
  cli.add_option("--seed", line.seed, "Seed of the game's random numbers")
      ->check(WholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max()));
  cli.add_option("--width", line.width, "Window width in pixels")->check(WholeNumber(160, 7680));
  cli.add_option("--height", line.height, "Window height in pixels")->check(WholeNumber(90, 4320));
  cli.add_flag("--report-startup", line.reportStartup,
               "Print when the first frame was presented (for the start-up benchmark)");
  cli.add_option("--report-frames", line.reportFrames,
                 "When the run ends, write per-scene frame and load times to FILE (JSON)");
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
