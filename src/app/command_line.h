#pragma once
// The game's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct CommandLine {
  /// No window and no sound card: offscreen drawing on a simulated clock.
  bool headless = false;
  /// Headless: draw every frame instead of only those something reads (scene pictures).
  bool drawEveryFrame = false;
  /// Stop after this many frames; 0 runs until the game or the window quits.
  int frames = 0;
  /// The built-in player bot plays the loop through the real input path.
  bool autoplay = false;
  /// What the bot plays: each design in turn (1-10, 12-15), with this girl (1-6), or with her
  /// first and then the next open girl each play (`--design all` changes the girl).
  std::vector<int> designs{13};
  int character = 2;
  bool changeCharacter = false;
  /// A PNG per scene entered (and one at the end) goes here; empty: none.
  std::filesystem::path screenshots;
  /// The player's data folder (the store, caches); empty: the XDG data folder.
  std::filesystem::path dataDir;
  /// Where photos saved to the gallery go (albums are its sub-folders); empty: the user's
  /// pictures folder (XDG_PICTURES_DIR, else ~/Pictures). The demo and the tests keep theirs
  /// apart from the player's own.
  std::filesystem::path picturesDir;
  /// The game's own data/ folder (scenes, sprites, sounds, config); empty: found by default.
  std::filesystem::path assets;
  /// The game sees no network.
  bool offline = false;
  /// `--online`: the game sees a network whatever the machine has. Nothing outside is reached
  /// by it: every address the game talks to is a setting, and the shipped ones are empty.
  bool online = false;
  /// The promotion panels download from this server (a loopback address in the demo) instead
  /// of the addresses in data/config/promo.json.
  std::string promoServer;
  /// Opens the ad test panels instead of the splash (for trying the ad layer by hand).
  bool testPanel = false;
  /// The publisher's in-process stand-in plays test ads (a splash ad at launch, interstitials
  /// and rewarded videos in play). Off, the desktop, which has no ad SDK, runs the publisher's
  /// no-ad channel: no ad is shown and a reward is granted at once.
  bool fakeAds = false;
  /// --families / --no-families over "familiesMode" of data/config/app.json; unset: the file's.
  std::optional<bool> families;
  uint64_t seed = 5489u;
  /// Window size in pixels (headless: the size of the screenshots).
  int width = 1280;
  int height = 720;
  /// Prints one line on stdout when the first frame has been presented: the steady clock's
  /// reading then (which other processes on this machine can compare with theirs) and the
  /// milliseconds since main() began. The start-up benchmark reads it.
  bool reportStartup = false;
  /// When the run ends, per-scene wall times of its frames' logic, drawing and loads are
  /// written here as JSON (the whole-run benchmark reads it); empty: not timed.
  std::filesystem::path reportFrames;
};

/// The designs of a --design text ("5,1,13"), in order; an empty list for "all". None, with
/// `error` saying what is wrong and what is allowed, for anything else.
[[nodiscard]] std::optional<std::vector<int>> ParseDesignList(std::string_view text, std::string& error);

/// Parses the arguments. None when the program should end now with `exitCode` (after --help,
/// or on a bad argument, which is reported on stderr).
[[nodiscard]] std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode);

/// The game's data/ folder: `--assets`, else the source tree's (development builds), else
/// data/ next to the program.
[[nodiscard]] std::filesystem::path ResolveAssetsDir(const CommandLine& line,
                                                     const std::filesystem::path& program);

}  // namespace app
