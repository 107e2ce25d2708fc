#pragma once
// `--report-frames FILE`: how long the frames of a run took on the wall, per scene, written as
// JSON when the run ends. Read-only: it times the frames and changes nothing the game does.
//
// Per scene: the game's logic of each frame (the world's tick without drawing: what a phone
// spends on the game itself), the whole frame's work (logic, drawing and showing it; a
// window's wait for the display's pace left out), each drawing (the scene and its overlays),
// each showing of a frame to the display (apart, since with vsync it is mostly the wait for
// the display), and each load (the frame that
// builds the scene, its awake, start and first update included; that frame is counted as the
// load, not among the scene's frames). For the run: its frames, game and wall seconds from the
// first frame to the end of the last (pictures written included), every load together, and
// the scene whose logic has the highest 99th percentile.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/subscription.h"

namespace engine {
class World;
}
namespace render {
class Screen;
}

namespace app {

class FrameReport {
 public:
  /// Watches `world`'s scene loads; `screen` says how long it drew. Both may outlive this.
  FrameReport(std::filesystem::path file, engine::World& world, render::Screen& screen);
  ~FrameReport();
  FrameReport(const FrameReport&) = delete;
  FrameReport& operator=(const FrameReport&) = delete;

  /// Around the world's tick.
  void BeforeTick();
  void AfterTick();
  /// After the frame is shown (and its pictures written): the frame is over.
  void AfterFrame();
  /// Writes the report (replaced whole); false, logged, when it cannot be written.
  bool Write() const;

  /// Nearest-rank percentile (0-100) of `values`; 0 for none.
  [[nodiscard]] static double Percentile(std::vector<float> values, double percent);

 private:
  using Clock = std::chrono::steady_clock;
  struct Scene {
    std::vector<float> logicMs;
    std::vector<float> frameMs;
    std::vector<float> drawMs;
    std::vector<float> presentMs;
    std::vector<float> loadMs;
  };
  std::filesystem::path file_;
  engine::World& world_;
  render::Screen& screen_;
  engine::Subscription sceneLoaded_;
  std::map<std::string, Scene> scenes_;
  Clock::time_point first_{};
  Clock::time_point last_{};
  Clock::time_point tickStart_{};
  double logicMs_ = 0;       // of the frame being run
  double drawnAtStart_ = 0;  // the screen's drawing seconds as the frame began
  double presentedAtStart_ = 0;  // and its presenting seconds
  int64_t drawsAtStart_ = 0;
  bool loaded_ = false;  // a scene was built in this frame
  int64_t frames_ = 0;
};

}  // namespace app
