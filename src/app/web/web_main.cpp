// The game in a web page: the same run as the desktop's (GameApp over the same wiring), with
// the browser driving the frame loop. The page's script turns its address into the command
// line (?autoplay&design=5,1,13&character=3&fast) and mounts the player's store (IndexedDB)
// before main() runs.
//
// The player's store is SQLite in the page's file system, over IndexedDB: after every frame in
// which a store file changed (a committed write), the page flushes the folder to IndexedDB, so
// a tab closed a moment later keeps what the game acknowledged.
//
// The page brings the menus' files before main() and each play scene's after the splash, in a
// package of its own: the scene loader asks the page whether a scene's files are here before
// it reads one, and a scene reached early waits for them on the loading screen.
//
// One browser frame is one game frame. With `fast` (the command line's --headless: the
// simulated clock) a browser frame runs as many game frames as fit in about 10 ms (longer when
// pictures are dear, below), as the desktop's headless mode runs as fast as the machine
// allows, and shows the last of them on the canvas: only that one is drawn, as headless draws
// only the frames something looks at.
#include <emscripten/emscripten.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/frontend.h"
#include "platform/render/rgba_image.h"
#include "platform/store/key_value_store.h"

// clang-format off
EM_JS(void, game_page_frame_done, (int frame, double workMs), {
  if (Module.onGameFrame) Module.onGameFrame(frame, workMs);
});
// The picture of a `fast` browser frame onto the canvas (which nothing else draws on then).
EM_JS(void, game_page_show, (const uint8_t* pixels, int width, int height), {
  var canvas = Module.canvas;
  if (!canvas) return;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    canvas.style.objectFit = "contain";  // letterboxed in the window, as the game draws itself
  }
  var context = Module.fastContext || (Module.fastContext = canvas.getContext("2d"));
  if (!context) return;
  var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
  context.putImageData(image, 0, 0);
});
EM_JS(void, game_page_over, (int status), {
  if (Module.onGameOver) Module.onGameOver(status);
});
EM_JS(void, game_page_scene, (const char* name, int frame), {
  if (Module.onGameScene) Module.onGameScene(UTF8ToString(name), frame);
});
// Whether a scene's files have come with the page's packages: 0 here, 1 still downloading,
// 2 their download failed (the page says so and tries again).
EM_JS(int, game_page_scene_files, (const char* name), {
  return Module.sceneFiles ? Module.sceneFiles(UTF8ToString(name)) : 0;
});
EM_JS(void, game_page_persist, (), {
  if (Module.persistStore) Module.persistStore();
});
// clang-format on

namespace {

/// Notices a write to the store's files: their sizes and change times, and the folder's own
/// (a file made or removed there, a photo saved in the album).
class StoreWatch {
 public:
  explicit StoreWatch(const std::string& folder)
      : paths_{folder, folder + "/prefs.db", folder + "/prefs.db-wal", folder + "/prefs.db-journal",
               folder + "/Pictures"} {
    Changed();
  }
  /// True when anything differs from the last look.
  bool Changed() {
    bool changed = false;
    for (size_t i = 0; i < paths_.size(); ++i) {
      struct stat info {};
      const Seen now = stat(paths_[i].c_str(), &info) == 0
                           ? Seen{static_cast<long long>(info.st_size),
                                  static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL +
                                      info.st_mtim.tv_nsec,
                                  true}
                           : Seen{};
      if (now.size != seen_[i].size || now.changed != seen_[i].changed || now.exists != seen_[i].exists)
        changed = true;
      seen_[i] = now;
    }
    return changed;
  }

 private:
  struct Seen {
    long long size = -1;
    long long changed = 0;
    bool exists = false;
  };
  std::array<std::string, 5> paths_;
  std::array<Seen, 5> seen_{};
};

struct PageRun {
  std::unique_ptr<app::GameApp> game;
  std::unique_ptr<StoreWatch> store;
  bool fast = false;
  int status = 0;
  /// The scene of the last frame run, told to the page when it changes (its load timings).
  std::string scene;
  /// How long the last `fast` picture took to draw and show (ms).
  double lastShowMs = 0;
};

PageRun& Run() {
  static PageRun run;
  return run;
}

/// One game frame; the page hears of each scene's first frame.
bool Tick(PageRun& run) {
  const bool going = run.game->Tick();
  if (const std::string& now = run.game->world().scenes().GetActiveScene().name; now != run.scene) {
    run.scene = now;
    game_page_scene(now.c_str(), run.game->framesRun());
  }
  return going;
}

/// The scene as the last game frame left it, on the canvas; how long that took (ms).
double ShowLastFrame(PageRun& run) {
  const double began = emscripten_get_now();
  const render::RgbaImage picture = run.game->frontend().screen().CaptureScreen();
  if (!picture.empty()) game_page_show(picture.pixels.data(), picture.width, picture.height);
  return emscripten_get_now() - began;
}

void Frame() {
  PageRun& run = Run();
  const double began = emscripten_get_now();
  bool going = true;
  if (run.fast) {
    // Without a GPU one picture costs several game frames' worth of time: the game runs on
    // for at least four times the last picture's cost, so that drawing takes no more than a
    // fifth of the run (at most 100 ms a browser frame, so the page still answers).
    const double budget = std::clamp(4 * run.lastShowMs, 10.0, 100.0);
    do {
      going = Tick(run);
    } while (going && emscripten_get_now() - began < budget);
    if (going) run.lastShowMs = ShowLastFrame(run);
  } else {
    going = Tick(run);
  }
  if (run.store && run.store->Changed()) game_page_persist();
  game_page_frame_done(run.game->framesRun(), emscripten_get_now() - began);
  if (going) return;
  emscripten_cancel_main_loop();
  run.status = run.game->bot() != nullptr ? run.game->Run() : 0;
  // What the run stored reaches IndexedDB before the page reports the end.
  run.game.reset();
  game_page_persist();
  std::printf("game: over (status %d)\n", run.status);
  std::fflush(stdout);
  game_page_over(run.status);
}

}  // namespace

// What the browser tests ask the running game (through Module.ccall): whether an object is
// shown, whether the finger is held down, the game's seconds, and a stored int read and written through the player's store, as the game's own code
// does. Before the game runs, or for an object the scene does not have, they answer -1.
extern "C" {
EMSCRIPTEN_KEEPALIVE int game_page_shows(const char* path) {
  if (!Run().game) return -1;
  const engine::GameObject* object = Run().game->world().FindByPath(path);
  if (object == nullptr) return -1;
  return object->activeInHierarchy() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int game_page_finger_held() {
  if (!Run().game) return -1;
  return Run().game->world().input().GetMouseButton(0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE double game_page_game_seconds() {
  return Run().game ? Run().game->world().time().unscaledTime() : -1;
}
EMSCRIPTEN_KEEPALIVE int game_page_stored_int(const char* key) {
  if (!Run().game) return -1;
  return Run().game->world().prefs().GetInt(key, -1);
}
EMSCRIPTEN_KEEPALIVE void game_page_store_int(const char* key, int value) {
  if (Run().game) Run().game->world().prefs().SetInt(key, value);
}
}

int main(int argc, char** argv) {
  app::GameApp::MarkProcessStart();
  int exitCode = 0;
  const std::optional<app::CommandLine> line = app::ParseCommandLine(argc, argv, exitCode);
  if (!line) {
    game_page_over(exitCode);
    return exitCode;
  }
  PageRun& run = Run();
  run.fast = line->headless;
  run.game = app::GameApp::Make(*line, argv[0]);
  if (!run.game) {
    game_page_over(1);
    return 1;
  }
  // The play scenes' files come in packages of their own after the menus: a scene reached
  // before its package waits for it.
  run.game->world().scenes().SetSceneFilesQuery([](std::string_view scene) {
    switch (game_page_scene_files(std::string(scene).c_str())) {
      case 0: return engine::SceneFiles::Here;
      case 2: return engine::SceneFiles::Failed;
      default: return engine::SceneFiles::Coming;
    }
  });
  run.store = std::make_unique<StoreWatch>(line->dataDir.empty() ? std::string("/store")
                                                                   : line->dataDir.string());
  run.game->Start();
  // 0 fps: the browser's own frame rate (requestAnimationFrame); main returns and the page
  // keeps the run going.
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
