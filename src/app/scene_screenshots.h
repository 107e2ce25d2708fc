#pragma once
// `--screenshots DIR`: a PNG a few frames after each scene is entered, and one at the end. A
// scene left before its picture was due (a loading scene whose next scene fails at once) gets
// a picture of its last frame instead, so every scene entered has its own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}
namespace render {
class Renderer;
struct RgbaImage;
}  // namespace render

namespace app {

class SceneScreenshots {
 public:
  /// Frames after a scene load before its picture is taken (its entry animations have begun).
  static constexpr int64_t kFramesAfterLoad = 5;

  /// Makes `dir` (logged when it cannot be made) and watches `world`'s scene loads.
  SceneScreenshots(std::filesystem::path dir, engine::World& world);

  /// After the frame's tick, before it is shown: writes the shots that are due.
  void AfterFrame(render::Renderer& renderer);
  /// The picture of the last frame, before it is shown.
  void Final(render::Renderer& renderer);
  [[nodiscard]] int written() const { return written_; }

  /// "scene_<index>_<name>.png", the name cut to letters, digits, '_' and '-': scene names
  /// come from data files and must not steer where a file goes.
  [[nodiscard]] static std::string FileName(int index, std::string_view name);

 private:
  struct Due {
    std::string name;
    int handle;  // which load of the scene
    int64_t frame;
    int framesSeen = 0;
    std::shared_ptr<render::RgbaImage> lastFrame;  // kept until the picture is due
  };
  std::filesystem::path dir_;
  engine::World& world_;
  std::vector<Due> due_;
  int next_ = 0;
  int written_ = 0;

  void Write(render::Renderer& renderer, std::string_view name);
  void WriteKept(const Due& due);
};

}  // namespace app
