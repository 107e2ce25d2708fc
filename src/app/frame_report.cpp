/*
 * Turns the screen's running totals of drawing and showing time into times for one frame, filed
 * under the scene that is active when the frame ends. BeforeTick takes a snapshot of the totals,
 * and AfterTick and AfterFrame subtract it, so the three must run in that order in every frame.
 * The samples stay in memory, one list per kind and scene, until Write boils them down to
 * percentiles and sums.
 */
#include "app/frame_report.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

#include "platform/device/safe_file.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/screen.h"

namespace app {
namespace {

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// An empty list gives zeros throughout; the 0.0 start makes the floats add up in double.
nlohmann::json Summary(const std::vector<float>& ms) {
  const auto max = ms.empty() ? 0.0f : *std::max_element(ms.begin(), ms.end());
  return {{"count", ms.size()},
          {"p50_ms", FrameReport::Percentile(ms, 50)},
          {"p99_ms", FrameReport::Percentile(ms, 99)},
          {"max_ms", max},
          {"total_ms", std::accumulate(ms.begin(), ms.end(), 0.0)}};
}

}  // namespace

// The handler just raises a flag: the frame's times are not complete until AfterFrame, which reads
// it.
FrameReport::FrameReport(std::filesystem::path file, engine::World& world, render::Screen& screen)
    : file_(std::move(file)), world_(world), screen_(screen) {
  sceneLoaded_ =
      world_.scenes().sceneLoaded.Subscribe([this](const engine::Scene&) { loaded_ = true; });
}

FrameReport::~FrameReport() = default;

// `values` is a copy because nth_element reorders it. For 10 values, percent 99 gives rank 10, so
// index 9, the largest; percent 50 gives index 4. The clamp lifts percent 0 to rank 1.
double FrameReport::Percentile(std::vector<float> values, double percent) {
  if (values.empty()) return 0.0;
  const double rank = std::ceil(percent / 100.0 * static_cast<double>(values.size()));
  const size_t at =
      static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

void FrameReport::BeforeTick() {
  loaded_ = false;
  drawnAtStart_ = screen_.drawingSeconds();
  presentedAtStart_ = screen_.presentingSeconds();
  drawsAtStart_ = screen_.framesDrawn();
  tickStart_ = Clock::now();
  if (frames_ == 0) first_ = tickStart_;
}

void FrameReport::AfterTick() {
  // Drawing done inside the tick is taken out: a 12 ms tick with 4 ms of drawing leaves 8 ms of
  // logic.
  const double drawnMs = (screen_.drawingSeconds() - drawnAtStart_) * 1000.0;
  logicMs_ = std::max(0.0, Ms(Clock::now() - tickStart_) - drawnMs);
}

void FrameReport::AfterFrame() {
  last_ = Clock::now();
  ++frames_;
  // Read again, since drawing after the tick counts too. The frame's time is summed from its
  // parts, so other work done between them stays out of it.
  const double drawnMs = (screen_.drawingSeconds() - drawnAtStart_) * 1000.0;
  const double presentedMs = (screen_.presentingSeconds() - presentedAtStart_) * 1000.0;
  Scene& scene = scenes_[world_.scenes().GetActiveScene().name];
  if (loaded_) {
    // The frame that built the scene stands for its load.
    scene.loadMs.push_back(static_cast<float>(logicMs_ + drawnMs + presentedMs));
  } else {
    scene.logicMs.push_back(static_cast<float>(logicMs_));
    scene.frameMs.push_back(static_cast<float>(logicMs_ + drawnMs + presentedMs));
  }
  // A frame drawn more than once (a photo, then its scene picture) counts as one drawing.
  if (screen_.framesDrawn() != drawsAtStart_) {
    scene.drawMs.push_back(static_cast<float>(drawnMs));
    if (screen_.drawsEveryFrame()) scene.presentMs.push_back(static_cast<float>(presentedMs));
  }
}

bool FrameReport::Write() const {
  nlohmann::json scenes = nlohmann::json::array();
  std::vector<float> loads;
  std::string heaviest;
  double heaviestP99 = -1;
  for (const auto& [name, s] : scenes_) {
    loads.insert(loads.end(), s.loadMs.begin(), s.loadMs.end());
    const double p99 = Percentile(s.logicMs, 99);
    // A scene with nothing but load frames has no logic samples and cannot win. Starting at -1
    // lets a percentile of 0 win, and a tie keeps the name that sorts first.
    if (!s.logicMs.empty() && p99 > heaviestP99) {
      heaviestP99 = p99;
      heaviest = name;
    }
    scenes.push_back({{"name", name},
                      {"logic", Summary(s.logicMs)},
                      {"frame", Summary(s.frameMs)},
                      {"draw", Summary(s.drawMs)},
                      {"present", Summary(s.presentMs)},
                      {"load", Summary(s.loadMs)}});
  }
  const double wall = frames_ > 0 ? Ms(last_ - first_) / 1000.0 : 0.0;
  const double game = world_.time().unscaledTime();
  nlohmann::json run = {{"frames", frames_},
                        {"frames_drawn", screen_.framesDrawn()},
                        {"game_seconds", game},
                        {"wall_seconds", wall},
                        {"game_seconds_per_wall_second", wall > 0 ? game / wall : 0.0},
                        {"load", Summary(loads)}};
  if (!heaviest.empty()) {
    const Scene& s = scenes_.at(heaviest);
    run["heaviest_scene"] = {
        {"name", heaviest}, {"logic", Summary(s.logicMs)}, {"frame", Summary(s.frameMs)}};
  }
  const std::string text = nlohmann::json{{"run", run}, {"scenes", scenes}}.dump(2) + "\n";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (!device::WriteFileReplacing(file_, {bytes, text.size()})) return false;
  game_log::Infof("frame report: {}", file_.string());
  return true;
}

}  // namespace app
