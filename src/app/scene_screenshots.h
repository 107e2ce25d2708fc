#pragma once
// `--screenshots DIR`: a PNG of each scene once its entry animations have played, and one at
// the end. A scene left before its picture was due (a loading scene whose next scene fails at
// once) gets a picture of how it stood when it was left instead, so every scene entered has
// its own. The pictures show the game's own frame: no toasts, no overlays (the ad stand-in's
// covers all). Headless, these are the only frames drawn. The pictures are encoded and written
// by a thread of their own while the game plays on (a few are waited for at most).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/subscription.h"

namespace engine {
class World;
}
namespace render {
class Screen;
struct RgbaImage;
}  // namespace render

namespace app {

class SceneScreenshots {
 public:
  /// Game seconds (unscaled) from a scene load to its picture: the design menu's strip takes
  /// 2 s to slide its cards in. 150 frames at the headless 60 a second.
  static constexpr double kSecondsAfterLoad = 2.5;

  /// Makes `dir` (logged when it cannot be made) and watches `world`'s scene loads and changes;
  /// pictures are taken of `screen`. Both may outlive this.
  SceneScreenshots(std::filesystem::path dir, engine::World& world, render::Screen& screen);
  ~SceneScreenshots();
  SceneScreenshots(const SceneScreenshots&) = delete;
  SceneScreenshots& operator=(const SceneScreenshots&) = delete;

  /// After the frame's tick, before it is shown: writes the pictures that are due.
  void AfterFrame();
  /// The picture of the last frame, before it is shown; returns once every picture is written.
  void Final();
  /// Waits until every picture asked for is written (or failed, logged).
  void Flush();
  /// Pictures written so far (those still being written count once Flush returned).
  [[nodiscard]] int written() const { return written_; }

  /// "scene_<index>_<name>.png", the name cut to letters, digits, '_' and '-': scene names
  /// come from data files and must not steer where a file goes.
  [[nodiscard]] static std::string FileName(int index, std::string_view name);

 private:
  struct Due {
    std::string name;
    int handle;   // which load of the scene
    double time;  // unscaled game time the picture is due at
    int framesSeen = 0;
    std::shared_ptr<render::RgbaImage> lastFrame;  // taken as the scene was left
  };
  std::filesystem::path dir_;
  engine::World& world_;
  render::Screen& screen_;
  engine::Subscription sceneLoaded_;
  engine::Subscription sceneLeft_;
  std::vector<Due> due_;
  int next_ = 0;
  int written_ = 0;

  // The writer: pictures waiting to be encoded, and the outcomes the main thread logs.
  struct Job {
    std::shared_ptr<const render::RgbaImage> picture;
    std::filesystem::path file;
  };
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::vector<std::pair<std::filesystem::path, bool>> outcomes_;
  int busy_ = 0;  // jobs taken by the writer and not finished
  bool stopping_ = false;
  std::thread writer_;

  void WriterLoop();
  /// Logs and counts the pictures the writer finished.
  void TakeOutcomes();

  /// The active scene is about to be left: the pictures of it not due yet keep how it stands.
  void BeforeSceneChange();
  void Write(std::string_view name);
  void WriteKept(const Due& due);
  void WritePicture(std::shared_ptr<const render::RgbaImage> picture, std::string_view name);
};

}  // namespace app
