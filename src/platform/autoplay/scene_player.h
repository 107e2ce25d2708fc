#pragma once
// A scene player: the part of the bot that plays one scene, as a child would. It looks at the
// scene (objects by path, where they are on screen, whether they show) and acts only through
// the finger; it never calls the game's behaviours. It plays a list of named steps, each with a
// time limit; a step that runs out stops the bot with "autoplay: stuck at '<step>'".
//
//   class WashPlayer final : public autoplay::ScenePlayer {
//    public:
//     explicit WashPlayer(autoplay::PlayerContext context) : ScenePlayer(context) {
//       AddStep("wait for the shower", 10, [this] { return Shows("Canvas/Shower"); });
//       AddStep("scrub the hair", 20, [this] {
//         const std::optional<engine::Vec2> hair = ScreenPoint("Girl/Hair");
//         if (hair) DragObject("Canvas/Shower", {*hair + engine::Vec2{-80, 0},
//                                                *hair + engine::Vec2{80, 0}});
//         return Shows("Canvas/NextButton");  // the scene shows Next once she is clean
//       });
//       AddStep("press Next", 10, [this] {
//         Press("Canvas/NextButton", 1.0);  // again each second until the scene changes
//         return false;
//       });
//     }
//   };
//   // once, in the module's register_<module>_components.cpp:
//   autoplay::RegisterScenePlayer<WashPlayer>("HairWash");
//
// A step's function runs whenever the finger is free (not touching, not resting) and returns
// true once the step is over; the next step begins then, and after the last one the player is
// done (the bot then waits for the scene to change). The scene changing ends the player,
// whatever step it is in: a step that presses a scene's way out can simply keep pressing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace autoplay {

class Finger;
class PlaySession;

/// What a scene player plays with: the world it looks at, the finger it acts through and the
/// run's session (what to play, which play is under way).
struct PlayerContext {
  engine::World& world;
  Finger& finger;
  PlaySession& session;
};

class ScenePlayer {
 public:
  explicit ScenePlayer(PlayerContext context);
  virtual ~ScenePlayer();
  ScenePlayer(const ScenePlayer&) = delete;
  ScenePlayer& operator=(const ScenePlayer&) = delete;

  /// Driver side: plays the current step once (call only while the finger is free).
  void Look();
  /// Every step is over.
  [[nodiscard]] bool done() const { return current_ >= steps_.size(); }
  /// The current step's name ("done" after the last).
  [[nodiscard]] std::string_view stepName() const;
  /// Real seconds the current step has been played.
  [[nodiscard]] double secondsInStep() const;
  /// The current step has run past its time limit.
  [[nodiscard]] bool outOfTime() const;

 protected:
  /// Adds a step after the others. `play` runs whenever the finger is free during the step
  /// and returns true once it is over; `timeoutSeconds` (real time) is its limit.
  void AddStep(std::string name, double timeoutSeconds, std::function<bool()> play);

  [[nodiscard]] engine::World& world() const { return context_.world; }
  [[nodiscard]] Finger& finger() const { return context_.finger; }
  [[nodiscard]] PlaySession& session() const { return context_.session; }
  /// Real seconds since the world started.
  [[nodiscard]] double Now() const;
  /// Looks the current step has had before this one (0 on its first).
  [[nodiscard]] int looksInStep() const { return looks_; }
  /// Gestures the current step has made so far (each tap of Press counts).
  [[nodiscard]] int gesturesInStep() const { return gestures_; }

  // Looking. Paths are slash paths from a root ("Canvas/NextButton").
  /// The object at `path` (shown or not), or nullptr.
  [[nodiscard]] engine::GameObject* Find(std::string_view path) const;
  /// The same, said once a step in the log when it is missing.
  engine::GameObject* Need(std::string_view path);
  /// Whether the object at `path` exists and shows (it and all its parents active).
  [[nodiscard]] bool Shows(std::string_view path) const;
  /// Screen point of the object at `path` (shown or not), or none.
  [[nodiscard]] std::optional<engine::Vec2> ScreenPoint(std::string_view path) const;
  /// Screen point of the object at `path` when a finger can touch it: it shows and is on the
  /// screen. Else none, said once a step ("'<path>' is hidden" / "is off screen").
  [[nodiscard]] std::optional<engine::Vec2> Touchable(std::string_view path);

  // Acting: each logs "autoplay: <gesture> <what> ..." and queues on the finger, which rests
  // `restSeconds` after it. False (nothing queued) when the object cannot be touched.
  bool Press(std::string_view path, double restSeconds = 0.3, int taps = 1);
  bool Hold(std::string_view path, double seconds, double restSeconds = 0.3);
  /// Drags what is at `path` along `to` (screen points), starting on the object.
  bool DragObject(std::string_view path, const std::vector<engine::Vec2>& to,
                  double restSeconds = 0.3);
  /// A swipe or a drag between screen points; `what` names it in the log.
  void Swipe(std::string_view what, engine::Vec2 from, engine::Vec2 to, double restSeconds = 0.3);
  void Drag(std::string_view what, const std::vector<engine::Vec2>& path,
            double restSeconds = 0.3);

  /// A warning line, said once a step: why the step cannot go on yet.
  void Complain(const std::string& what);
  /// Stops the bot: what it was asked to play cannot be played as a child would.
  void Refuse(std::string why);

 private:
  struct Step {
    std::string name;
    double timeoutSeconds;
    std::function<bool()> play;
  };
  PlayerContext context_;
  std::vector<Step> steps_;
  size_t current_ = 0;
  double stepStartedAt_ = 0;
  int looks_ = 0;
  int gestures_ = 0;
  std::string lastComplaint_;

  void BeginStep(size_t index);
};

}  // namespace autoplay
