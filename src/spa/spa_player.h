#pragma once
// The bot's player of the hair spa "HairSpa": it plays whichever variant the design opened the
// way a child would. It waits for each tool to come, presses on it and draws its working end
// along the hair (over the bubbles, across the hair, over each tangle, from below onto a leaf,
// along the cut marks) until the tool has done its work and gone, and presses Next at the end.
// Once a run for each variant it first waits, hands off, for the hint to show the way.
#include <string>
#include <vector>

#include "platform/autoplay/scene_player.h"
#include "play/hint_look.h"

namespace spa {

class SpaPlayer final : public autoplay::ScenePlayer {
 public:
  explicit SpaPlayer(autoplay::PlayerContext context);

  /// Objects the player finds its way by, under the canvas.
  static constexpr const char* kCanvas = "Canvas";

 private:
  /// What a tool works on: screen points its contact area should pass, in order.
  using Targets = std::vector<engine::Vec2> (SpaPlayer::*)();
  struct ToolStep {
    std::string tool;     // path under the variant's root
    std::string contact;  // the contact area's name (a child of the tool)
    float arrivalScale;
    Targets targets;
    std::string picture;  // asked for once the tool has gone: what the child sees it did
    bool seen = false;
  };

  int variant_ = 0;
  play::HintLook hintLook_;
  std::vector<ToolStep> tools_;

  [[nodiscard]] std::string Root() const;
  [[nodiscard]] std::string InRoot(const std::string& path) const { return Root() + "/" + path; }
  bool FindVariant();
  /// Plays one tool: waits for it, rubs it along its targets until it has gone.
  bool UseTool(ToolStep& step);
  void AddToolStep(std::string name, std::string tool, std::string contact, float arrivalScale, Targets targets,
                   std::string picture, int onlyVariant = 0, double timeout = 40);
  /// A picture of this frame in the run's pictures ("HairSpa_<what>").
  void Picture(const std::string& what);

  std::vector<engine::Vec2> BubbleStroke();
  std::vector<engine::Vec2> AcrossTheHair();
  std::vector<engine::Vec2> OverTheTangles();
  std::vector<engine::Vec2> OntoALeaf();
  std::vector<engine::Vec2> AcrossTheStraightHair();
  std::vector<engine::Vec2> AlongTheMarks();
  /// A back-and-forth over the rectangle of the object at `path`, for about `seconds`.
  std::vector<engine::Vec2> ZigZagOver(const std::string& path, double seconds);
  [[nodiscard]] std::string CleanHairPath() const;
};

}  // namespace spa
