/*
 * Runs a list of steps one at a time and turns what a step asks for into gestures queued on the
 * finger. Look calls the current step's function and moves on once it returns true. Gestures aimed
 * at an object by path first go through Touchable, which gives a screen point or logs why there is
 * none. The step's clock, counters and last complaint start afresh with each step.
 */
#include "platform/autoplay/scene_player.h"

#include <fmt/format.h>

#include <utility>

#include "platform/autoplay/finger.h"
#include "platform/autoplay/play_session.h"
#include "platform/autoplay/screen_point.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace autoplay {

ScenePlayer::ScenePlayer(PlayerContext context) : context_(context) {
  stepStartedAt_ = Now();
}

ScenePlayer::~ScenePlayer() = default;

double ScenePlayer::Now() const { return world().time().unscaledTime(); }

// Only the first step begins here, so its time limit already runs while later steps are being
// added; those are just stored until Look reaches them.
void ScenePlayer::AddStep(std::string name, double timeoutSeconds, std::function<bool()> play) {
  steps_.push_back(Step{std::move(name), timeoutSeconds, std::move(play)});
  if (steps_.size() == 1) BeginStep(0);
}

// The index may be one past the last step: with 3 steps, BeginStep(3) makes done() true, and there
// is no name left to log.
void ScenePlayer::BeginStep(size_t index) {
  current_ = index;
  stepStartedAt_ = Now();
  looks_ = 0;
  gestures_ = 0;
  lastComplaint_.clear();
  if (!done()) game_log::Infof("autoplay: step '{}'", steps_[current_].name);
}

std::string_view ScenePlayer::stepName() const {
  return done() ? std::string_view("done") : std::string_view(steps_[current_].name);
}

double ScenePlayer::secondsInStep() const { return Now() - stepStartedAt_; }

bool ScenePlayer::outOfTime() const {
  return !done() && secondsInStep() > steps_[current_].timeoutSeconds;
}

void ScenePlayer::Look() {
  if (done()) return;
  // The step may add steps or refuse; take what it needs before calling it.
  const size_t index = current_;
  const bool over = steps_[index].play();
  // Counted after the call, so the step's function sees 0 looks on its first run.
  ++looks_;
  // A step that refused ends here, before a next step could begin and be logged.
  if (session().finished()) return;
  if (over && current_ == index) BeginStep(index + 1);
}

engine::GameObject* ScenePlayer::Find(std::string_view path) const {
  return world().FindByPath(path);
}

engine::GameObject* ScenePlayer::Need(std::string_view path) {
  engine::GameObject* object = Find(path);
  if (object == nullptr)
    Complain(fmt::format("no object '{}' in scene '{}'", path,
                         world().scenes().GetActiveScene().name));
  return object;
}

bool ScenePlayer::Shows(std::string_view path) const {
  const engine::GameObject* object = Find(path);
  return object != nullptr && object->activeInHierarchy();
}

// Unlike Touchable, this accepts an object that is hidden or off screen and logs nothing.
std::optional<engine::Vec2> ScenePlayer::ScreenPoint(std::string_view path) const {
  const engine::GameObject* object = Find(path);
  if (object == nullptr) return std::nullopt;
  return ScreenPointOf(*object);
}

std::optional<engine::Vec2> ScenePlayer::Touchable(std::string_view path) {
  engine::GameObject* object = Need(path);
  if (object == nullptr) return std::nullopt;
  if (!object->activeInHierarchy()) {
    Complain(fmt::format("'{}' is hidden", path));
    return std::nullopt;
  }
  const std::optional<engine::Vec2> at = ScreenPointOf(*object);
  // Only an object outside any canvas can get here without a point, since canvas objects need no
  // camera.
  if (!at) {
    Complain(fmt::format("'{}' has no place on screen (no main camera)", path));
    return std::nullopt;
  }
  if (!OnScreen(*at)) {
    Complain(fmt::format("'{}' is off screen", path));
    return std::nullopt;
  }
  return at;
}

bool ScenePlayer::Press(std::string_view path, double restSeconds, int taps) {
  const std::optional<engine::Vec2> at = Touchable(path);
  if (!at) return false;
  // One log line for each tap, though the finger gets them all in a single call and rests once
  // after the last.
  for (int i = 0; i < taps; ++i)
    game_log::Infof("autoplay: press {} at ({:.0f}, {:.0f})", path, at->x, at->y);
  finger().Tap(*at, taps);
  finger().Rest(restSeconds);
  gestures_ += taps;
  return true;
}

bool ScenePlayer::Hold(std::string_view path, double seconds, double restSeconds) {
  const std::optional<engine::Vec2> at = Touchable(path);
  if (!at) return false;
  game_log::Infof("autoplay: hold {} at ({:.0f}, {:.0f}) for {:.1f} s", path, at->x, at->y,
                  seconds);
  finger().Hold(*at, seconds);
  finger().Rest(restSeconds);
  ++gestures_;
  return true;
}

// The object's own point goes in front of the path, so an empty `to` still presses and releases on
// the object.
bool ScenePlayer::DragObject(std::string_view path, const std::vector<engine::Vec2>& to,
                             double restSeconds) {
  const std::optional<engine::Vec2> at = Touchable(path);
  if (!at) return false;
  std::vector<engine::Vec2> points{*at};
  points.insert(points.end(), to.begin(), to.end());
  Drag(path, points, restSeconds);
  return true;
}

void ScenePlayer::Swipe(std::string_view what, engine::Vec2 from, engine::Vec2 to,
                        double restSeconds) {
  game_log::Infof("autoplay: swipe {} from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", what, from.x,
                  from.y, to.x, to.y);
  finger().Swipe(from, to);
  finger().Rest(restSeconds);
  ++gestures_;
}

void ScenePlayer::Drag(std::string_view what, const std::vector<engine::Vec2>& path,
                       double restSeconds) {
  // front() and back() below need at least one point.
  if (path.empty()) return;
  game_log::Infof("autoplay: drag {} from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) through {} point(s)",
                  what, path.front().x, path.front().y, path.back().x, path.back().y,
                  path.size());
  // Goes at the finger's default pace: 900 units a second is 15 units in a frame of 1/60 s.
  finger().Drag(path);
  finger().Rest(restSeconds);
  ++gestures_;
}

// Compares with the latest text only: the same complaint on every look gives one line, a different
// one gives another. BeginStep clears the text, so the next step can log it again.
void ScenePlayer::Complain(const std::string& what) {
  if (what == lastComplaint_) return;
  lastComplaint_ = what;
  game_log::Warnf("autoplay: {} (step '{}')", what, stepName());
}

void ScenePlayer::Refuse(std::string why) { session().Refuse(std::move(why)); }

}  // namespace autoplay
