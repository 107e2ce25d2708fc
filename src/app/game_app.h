#pragma once
// One run of the game: the desktop wiring, the frame loop, the player bot and the scene
// pictures. main() is a thin shell over RunGame; the end-to-end test makes a GameApp and
// ticks it in-process.
#include <filesystem>
#include <memory>

#include "app/command_line.h"

namespace engine {
class World;
}
namespace render {
class Frontend;
}

namespace app {

class AutoplayBot;
class DesktopWiring;
class FrameReport;
class SceneScreenshots;

class GameApp {
 public:
  /// Everything for one run: the game's components registered, the services wired, the bot
  /// and the pictures when asked for. The run's state lives in its world, so a second GameApp
  /// in the same process starts like a launch. Nullptr, with a line on stderr, when the window
  /// cannot be opened. `program` is argv[0] (it finds data/ next to an installed program).
  [[nodiscard]] static std::unique_ptr<GameApp> Make(const CommandLine& line,
                                                     const std::filesystem::path& program);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// Asks for the first scene of the build list; false (with a line on stderr) when there is
  /// none, and the run is then refused.
  bool Start();
  /// One frame: window events, the bot's finger, the world's tick, the pictures, present.
  /// False once the run is over (the --frames count reached, the window closed, the game quit);
  /// ticking after that does nothing.
  bool Tick();
  /// Ticks until the run is over; the program's exit code (with --autoplay, the bot's:
  /// AutoplayBot::exitCode).
  int Run();

  [[nodiscard]] engine::World& world();
  [[nodiscard]] render::Frontend& frontend();
  /// Nullptr without --autoplay / --screenshots.
  [[nodiscard]] const AutoplayBot* bot() const { return bot_.get(); }
  [[nodiscard]] const SceneScreenshots* screenshots() const { return shots_.get(); }
  /// The pictures are written by a thread of their own: Flush() before reading the folder
  /// mid-run (the run's last frame flushes by itself).
  [[nodiscard]] SceneScreenshots* screenshots() { return shots_.get(); }
  [[nodiscard]] int framesRun() const { return frame_; }
  /// The contact sheet written at the end of a bot's run with --screenshots; empty before, or
  /// when none was written.
  [[nodiscard]] const std::filesystem::path& contactSheet() const { return contactSheet_; }

  /// How long (the world's real seconds) a finished bot's run waits on for a test ad still on
  /// screen: a rewarded video pays when it closes, and the run's coins count it.
  static constexpr double kAdWaitSeconds = 30;

  /// When the process began its work (RunGame's first line); --report-startup measures from it.
  static void MarkProcessStart();

 private:
  GameApp() = default;
  CommandLine line_;
  std::unique_ptr<DesktopWiring> wiring_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<SceneScreenshots> shots_;
  std::unique_ptr<FrameReport> report_;
  int frame_ = 0;
  int lastLookId_ = 0;
  std::filesystem::path contactSheet_;
  bool over_ = false;
  bool finalTaken_ = false;

  void Finish();
  [[nodiscard]] bool BotRunOver() const;
  void WriteContactSheet();
};

/// The whole program: the command line, one run, its exit code.
[[nodiscard]] int RunGame(int argc, char** argv);

}  // namespace app
