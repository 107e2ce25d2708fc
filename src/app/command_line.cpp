/*
 * Turns the program's arguments into a CommandLine and finds the data folder. CLI11 writes
 * straight into the fields, so an option that isn't given keeps its default from the struct.
 * Numbers pass a strict decimal check before CLI11 converts them. The design list is parsed
 * afterwards, inside the same try block, so its errors reach the user the way CLI11's own do.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/design_unlocks.h"

namespace app {
namespace {

constexpr std::string_view kAllDesigns = "all";

// CLI11 reads "010" as octal 8 and "0x10" as 16, and wraps "-1" into a huge unsigned seed. A
// person (or a script) typing a number means decimal digits, so each number is checked as that,
// range included, before CLI11 converts it.
template <class T>
CLI::Validator WholeNumber(T lowest, T highest) {
  // Both texts are built once here: range goes into the lambda for its error message, brackets
  // into the validator's description.
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  const std::string brackets = "[" + std::to_string(lowest) + " - " + std::to_string(highest) + "]";
  return CLI::Validator(
      [lowest, highest, range](std::string& text) -> std::string {
        const char* first = text.data();
        const char* last = first + text.size();
        // "0" passes as a single digit, while "", "010", "-1" and "0x10" all fail.
        const bool plainDigits =
            !text.empty() && (text.size() == 1 || text.front() != '0') &&
            std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; });
        T value{};
        // from_chars reports overflow through error and stops at the first character it can't use,
        // so a number too big for T is refused instead of wrapping.
        const auto [end, error] = std::from_chars(first, last, value);
        if (!plainDigits || error != std::errc() || end != last || value < lowest ||
            value > highest) {
          return "Value " + text + " is not a whole number from " + range +
                 " (decimal digits, no sign, no leading zero)";
        }
        // In CLI11 an empty string from a validator means the text is accepted; any other text is
        // the error message.
        return {};
      },
      "in " + brackets);
}

// At most nine digits, so the largest value, 999999999, fits an int and the std::stoi in
// ParseDesignList can't go out of range.
bool IsPlainNumber(std::string_view text) {
  return !text.empty() && text.size() <= 9 && (text.size() == 1 || text.front() != '0') &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only letters of `a` are lowered, so `b` must already be in lower case, as kAllDesigns is.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == y;
         });
}

}  // namespace

// Splits the text at commas first, then checks the entries from left to right and stops at the
// first bad one. Order and repeats are kept: "5,1,5" gives {5, 1, 5}. Since an empty list stands
// for all, an empty text has to be an error and not an empty result.
std::optional<std::vector<int>> ParseDesignList(std::string_view text, std::string& error) {
  const auto refuse = [&error](std::string why) -> std::optional<std::vector<int>> {
    // The allowed numbers are spelled out here and in the --design help, while the check itself
    // uses kDesigns; a change to that table needs both texts changed too.
    error = std::move(why) + "; the designs are 1-10 and 12-15, or all";
    return std::nullopt;
  };
  std::vector<std::string_view> entries;
  // Each pass adds the piece up to the next comma, or the rest of the text. "5,,13" gives "5", ""
  // and "13", "5," ends with an empty piece, and an empty text gives one empty piece, so the loop
  // below sees each gap.
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    entries.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  std::vector<int> designs;
  for (const std::string_view entry : entries) {
    const std::string shown(entry);
    if (entry.empty()) return refuse("\"" + std::string(text) + "\" has an empty entry");
    if (entry == kAllDesigns) {
      // entries holds the whole split, so "all,5" and "5,all" are both refused.
      if (entries.size() > 1) return refuse("all stands alone (it plays every design already)");
      return designs;
    }
    // Checked before the number test so that "ALL" gets a hint about lower case instead of being
    // called a bad number.
    if (EqualsNoCase(entry, kAllDesigns)) return refuse("\"" + shown + "\" is not a choice (write all in lower case)");
    if (!IsPlainNumber(entry))
      return refuse("\"" + shown + "\" is not a design number (decimal digits, no sign, no leading zero)");
    const int number = std::stoi(shown);
    // A well-formed number can still name no design, such as 11, so it is looked up in the table
    // of designs.
    const auto& known = core::design_unlocks::kDesigns;
    if (std::find(known.begin(), known.end(), number) == known.end())
      return refuse("design " + shown + " does not exist");
    designs.push_back(number);
  }
  return designs;
}

// The options bind to locals by reference, so `line`, designText and the two families flags must
// outlive cli.parse. exitCode is set on both ways out.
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
  // The designs the game has (11 was never made), or "all" of them in an order the unlocks
  // allow; the list is read after parsing, as one text, so an empty entry is seen too.
  std::string designText;
  // Bound to a text, not to line.designs, so that ParseDesignList sees it whole. needs(autoplay)
  // makes the option an error without --autoplay.
  CLI::Option* design =
      cli.add_option("--design", designText,
                     "Design(s) the bot plays, one after another: N, a list like 5,1,13, or all "
                     "(every design, each locked one after the design that opens it, the girl "
                     "changing between plays; 1-10, 12-15; default 13)")
          ->needs(autoplay);
  cli.add_option("--character", line.character, "The girl the bot picks (1-6; default 2)")
      ->check(WholeNumber(1, 6))
      ->needs(autoplay);
  cli.add_option("--screenshots", line.screenshots, "Write a PNG per scene entered into DIR");
  cli.add_option("--data-dir", line.dataDir, "The player's data folder (stored progress)");
  cli.add_option("--pictures-dir", line.picturesDir,
                 "Where gallery photos are saved (default: the user's pictures folder)");
  cli.add_option("--assets", line.assets, "The game's data/ folder (scenes, sprites, sounds)")
      ->check(CLI::ExistingDirectory);
  auto* offline = cli.add_flag("--offline", line.offline,
                               "Run as if there were no network (the game waits behind its "
                               "no-internet panel)");
  cli.add_flag("--online", line.online,
               "Run as if there were a network, whatever this machine has (only the addresses "
               "set in the settings are reached)")
      ->excludes(offline);
  cli.add_option("--promo-server", line.promoServer,
                 "Download the promotion descriptors from this server (e.g. http://127.0.0.1:8080)");
  cli.add_flag("--test-panel", line.testPanel, "Open the ad test panels instead of the splash");
  cli.add_flag("--fake-ads", line.fakeAds,
               "Show the publisher stand-in's test ads (without it no ad is shown and rewards "
               "come at once)");
  // line.families has three states, and unset means the config file decides. Two plain flags keep
  // "not given" apart from "given as false".
  bool families = false, noFamilies = false;
  CLI::Option* familiesOn = cli.add_flag(
      "--families", families,
      "Families mode: no ads at launch or mid-play, child-directed ads, no identifiers, a "
      "grown-up's gate before every link out (over familiesMode in data/config/app.json)");
  cli.add_flag("--no-families", noFamilies, "The default mode, whatever data/config/app.json says")
      ->excludes(familiesOn);
  // The type is named because the seed is 64 bits wide. The upper limit is the type's own maximum,
  // so only the overflow error of from_chars can catch a larger number.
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
    // Without --design the struct's default list stays in place.
    if (design->count() > 0) {
      std::string error;
      const std::optional<std::vector<int>> designs = ParseDesignList(designText, error);
      // ValidationError is a CLI::ParseError, so the catch below reports a bad list like any other
      // bad argument.
      if (!designs) throw CLI::ValidationError("--design", error);
      // Here the empty list for "all" becomes real designs, in an order that respects the unlocks;
      // this is also the one case that changes the girl between plays.
      if (designs->empty()) {
        line.designs = core::design_unlocks::PlayableOrderOfAll();
        line.changeCharacter = true;
      } else {
        line.designs = *designs;
      }
    }
  } catch (const CLI::ParseError& e) {
    // exit prints the help or the error and returns the matching code, which is 0 for --help.
    exitCode = cli.exit(e);
    return std::nullopt;
  }
  // The two flags exclude each other, so at most one of these assignments runs.
  if (families) line.families = true;
  if (noFamilies) line.families = false;
  exitCode = 0;
  return line;
}

std::filesystem::path ResolveAssetsDir(const CommandLine& line,
                                       const std::filesystem::path& program) {
  // An explicit folder wins outright; ParseCommandLine has already required it to exist.
  if (!line.assets.empty()) return line.assets;
  std::error_code ec;
#ifdef GAME_SOURCE_DATA_DIR
  // The compiled-in path counts only if it is a directory on this machine; otherwise the search
  // falls through to the program's own folder. The error_code overload reports failure without
  // throwing.
  if (std::filesystem::is_directory(GAME_SOURCE_DATA_DIR, ec)) return GAME_SOURCE_DATA_DIR;
#endif
  // A relative program path is resolved against the current directory: "bin/game" started in /opt
  // gives /opt/bin/data. The result is returned without checking that it exists.
  const std::filesystem::path beside =
      std::filesystem::absolute(program, ec).parent_path() / "data";
  return beside;
}

}  // namespace app
