// The desktop game: a window (or headless, offscreen on a simulated clock) running the frame
// loop over the desktop wiring of every service.
#include <cstdio>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/desktop_wiring.h"
#include "app/module_registrations.h"
#include "app/scene_screenshots.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<app::CommandLine> line = app::ParseCommandLine(argc, argv, exitCode);
  if (!line) return exitCode;

  app::RegisterGameModules();
  const auto assets = app::ResolveAssetsDir(*line, argv[0]);
  auto wiring = app::DesktopWiring::Make(*line, assets);
  if (!wiring) {
    std::fprintf(stderr, "game: cannot open the game's window%s\n",
                 line->headless ? "" : "; try --headless");
    return 1;
  }
  if (line->autoplay)
    game_log::Warn("game: --autoplay asked, but this build has no player bot yet");

  std::unique_ptr<app::SceneScreenshots> shots;
  if (!line->screenshots.empty())
    shots = std::make_unique<app::SceneScreenshots>(line->screenshots, wiring->world());
  if (!wiring->StartFirstScene())
    std::fprintf(stderr, "game: no scenes to play yet (no %s); running %d empty frame(s)\n",
                 (assets / "scenes" / "build.json").c_str(), line->frames);

  engine::World& world = wiring->world();
  render::Renderer& renderer = wiring->renderer();
  bool finalTaken = false;
  for (int frame = 1; line->frames == 0 || frame <= line->frames; ++frame) {
    if (!renderer.PollEvents()) break;
    world.Tick();
    const bool last = (line->frames != 0 && frame == line->frames) || wiring->QuitRequested();
    if (shots) {
      shots->AfterFrame(renderer);
      if (last) {
        shots->Final(renderer);
        finalTaken = true;
      }
    }
    renderer.Present();
    if (last) break;
  }
  if (shots && !finalTaken)
    game_log::Info("screenshots: the window was closed; no picture of the last frame");
  game_log::Infof("game: quit after {} frame(s)", world.time().frameCount());
  return 0;
}
