#include "spa/spa_player.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/autoplay/finger.h"
#include "platform/autoplay/screen_point.h"
#include "platform/autoplay/step_pictures.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace spa {
namespace {

constexpr int kBubbles = 40;
// A tool whose scale is this close to its arrival scale has come in (it bounces through it on
// the way, so a drag may come a moment early: the step simply tries again).
constexpr float kArrived = 0.5f;
// Far enough below a leaf to come up onto it without brushing the others.
constexpr float kBelowLeaf = 260;

}  // namespace

SpaPlayer::SpaPlayer(autoplay::PlayerContext context) : ScenePlayer(context) {
  AddStep("find the spa's variant", 10, [this] { return FindVariant(); });
  // Once a run for each variant, the demo lets the hint come before the first step is played.
  AddStep("look at the hint", 15,
          [this] { return hintLook_.Done(world(), session(), fmt::format("HairSpa{}", variant_)); });
  AddStep("open the hair clip", 10, [this] {
    if (variant_ != 1) return true;
    // One tap; then the clip flies off and the open hair shows.
    if (gesturesInStep() == 0) {
      Press(InRoot("Clip"), 0.5);
      return false;
    }
    if (Shows(InRoot("Clip"))) return false;
    Picture("open");
    return true;
  });
  AddToolStep("pluck the leaves", "Tools/tuser", "tusercoll", 103, &SpaPlayer::OntoALeaf, "leaves_picked", 2, 90);
  AddStep("turn her round", 15, [this] {
    if (variant_ != 2) return true;
    if (gesturesInStep() == 0) {
      Press(InRoot("TurnBtn"), 0.5);
      return false;
    }
    if (Shows(InRoot("TurnBtn"))) return false;
    Picture("turned");
    return true;
  });
  AddToolStep("shampoo the hair", "Tools/shampo", "ShampoColl", 89, &SpaPlayer::BubbleStroke, "shampooed");
  AddToolStep("shower the foam off", "Tools/shower", "ShowerColl", 89, &SpaPlayer::BubbleStroke, "showered");
  AddToolStep("dry the hair", "Tools/Dryer", "DryerColl", 89, &SpaPlayer::AcrossTheHair, "dried");
  AddToolStep("comb the tangles out", "Tools/Comb", "CombColl", 89, &SpaPlayer::OverTheTangles, "combed");
  AddToolStep("straighten the hair", "Tools/straightner", "straightColl", 92.89856f,
              &SpaPlayer::AcrossTheStraightHair, "straightened", 3);
  AddToolStep("cut along the marks", "CutLine/Scissor", "ScissorColl", 106.144f, &SpaPlayer::AlongTheMarks, "cut", 3);
  AddStep("press Next", 20, [this] {
    const std::string next = std::string(kCanvas) + "/NextBtn";
    if (Shows(next)) Press(next, 1.0);
    return false;  // the scene changing ends the player
  });
}

std::string SpaPlayer::Root() const { return fmt::format("{}/SpaScene{}", kCanvas, variant_); }

bool SpaPlayer::FindVariant() {
  for (int v = 1; v <= 3; ++v)
    if (Shows(fmt::format("{}/SpaScene{}", kCanvas, v))) {
      variant_ = v;
      return true;
    }
  Complain("no spa variant shows yet");
  return false;
}

void SpaPlayer::Picture(const std::string& what) {
  world().Extension<autoplay::StepPictures>().Request(fmt::format("HairSpa{}_{}", variant_, what));
}

void SpaPlayer::AddToolStep(std::string name, std::string tool, std::string contact, float arrivalScale,
                            Targets targets, std::string picture, int onlyVariant, double timeout) {
  tools_.push_back({std::move(tool), std::move(contact), arrivalScale, targets, std::move(picture)});
  const size_t index = tools_.size() - 1;
  AddStep(std::move(name), timeout, [this, index, onlyVariant] {
    if (onlyVariant != 0 && variant_ != onlyVariant) return true;
    return UseTool(tools_[index]);
  });
}

bool SpaPlayer::UseTool(ToolStep& step) {
  const std::string tool = InRoot(step.tool);
  engine::GameObject* object = Need(tool);
  if (object == nullptr) return false;
  if (!object->activeInHierarchy()) {
    if (!step.seen) return false;
    // It came, worked and went: the hair shows what it did.
    Picture(step.picture);
    return true;
  }
  step.seen = true;
  if (std::abs(object->transform().localScale().x - step.arrivalScale) > kArrived) return false;
  const std::optional<engine::Vec2> grip = ScreenPoint(tool);
  const std::optional<engine::Vec2> end = ScreenPoint(tool + "/" + step.contact);
  if (!grip || !end) {
    Complain(fmt::format("'{}' has no contact area '{}'", tool, step.contact));
    return false;
  }
  // The finger presses the tool's middle; the press puts its contact area under the finger.
  std::vector<engine::Vec2> path;
  for (const engine::Vec2& target : (this->*step.targets)()) path.push_back(target);
  if (path.empty()) return false;
  DragObject(tool, path, 0.4);
  return false;
}

std::vector<engine::Vec2> SpaPlayer::BubbleStroke() {
  // Bubble by bubble in the order they are laid out: the layout makes that one stroke.
  std::vector<engine::Vec2> points;
  for (int i = 0; i < kBubbles; ++i)
    if (auto at = ScreenPoint(InRoot(fmt::format("Bubble/Bubble{}", i)))) points.push_back(*at);
  return points;
}

std::string SpaPlayer::CleanHairPath() const {
  return variant_ == 3 ? InRoot("DryHair/CleanHair") : InRoot("CleanHair");
}

std::vector<engine::Vec2> SpaPlayer::ZigZagOver(const std::string& path, double seconds) {
  engine::GameObject* object = Find(path);
  const std::optional<engine::Vec2> centre = ScreenPoint(path);
  if (object == nullptr || !centre) return {};
  const engine::Vec3 scale = object->transform().lossyScale();
  const engine::Vec2 rect = object->transform().rectSize;
  // Over her head and the hair beside it: the upper part of the picture.
  const engine::Vec2 half{rect.x * scale.x * 0.3f, rect.y * scale.y * 0.18f};
  std::vector<engine::Vec2> points;
  // Strokes across the hair and back, a little lower each time, at the finger's pace.
  const int strokes = std::max(2, static_cast<int>(seconds * autoplay::Finger::kDragPace / (2 * half.x)));
  for (int i = 0; i <= strokes; ++i) {
    const float y = centre->y + half.y * (1.6f - 1.2f * static_cast<float>(i % 5) / 4.0f);
    points.push_back({centre->x + (i % 2 == 0 ? -half.x : half.x), y});
  }
  return points;
}

std::vector<engine::Vec2> SpaPlayer::AcrossTheHair() { return ZigZagOver(CleanHairPath(), 3.0); }

std::vector<engine::Vec2> SpaPlayer::AcrossTheStraightHair() { return ZigZagOver(InRoot("StraightHair"), 3.0); }

std::vector<engine::Vec2> SpaPlayer::OverTheTangles() {
  // Each tangle from below, the way a comb goes through hair, down again between them.
  std::vector<engine::Vec2> points;
  engine::GameObject* hair = Find(CleanHairPath());
  if (hair == nullptr) return points;
  for (int i = 0; i < hair->transform().childCount(); ++i) {
    engine::GameObject& part = hair->transform().GetChild(i).gameObject();
    if (!part.CompareTag("CombHair")) continue;
    const std::optional<engine::Vec2> at = autoplay::ScreenPointOf(part);
    if (!at || !autoplay::OnScreen(*at)) continue;  // combed out already
    points.push_back({at->x, at->y - 120});
    points.push_back(*at);
    points.push_back({at->x, at->y - 120});
  }
  return points;
}

std::vector<engine::Vec2> SpaPlayer::OntoALeaf() {
  engine::GameObject* leaves = Find(InRoot("Leaves"));
  if (leaves == nullptr || leaves->transform().childCount() == 0) return {};
  // The leaves still in her hair are the children left under "Leaves".
  const std::optional<engine::Vec2> at = autoplay::ScreenPointOf(leaves->transform().GetChild(0).gameObject());
  if (!at) return {};
  return {{at->x, at->y - kBelowLeaf}, *at, *at};
}

std::vector<engine::Vec2> SpaPlayer::AlongTheMarks() {
  std::vector<engine::Vec2> points;
  for (int i = 0; i < 7; ++i)
    if (auto at = ScreenPoint(InRoot(fmt::format("StraightHair/Marks/Mark{}", i)))) points.push_back(*at);
  return points;
}

}  // namespace spa
