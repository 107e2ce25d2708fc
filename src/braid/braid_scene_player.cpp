#include "braid/braid_scene_player.h"

#include <string>

#include "platform/autoplay/finger.h"
#include "platform/autoplay/play_session.h"
#include "platform/autoplay/step_pictures.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace braid {
namespace {

constexpr const char* kBrush = "Canvas/Brush";
constexpr const char* kTip = "Canvas/Brush/BrushColl";
constexpr const char* kBand = "Canvas/Band";
constexpr const char* kBandTarget = "Canvas/BandCol";
constexpr const char* kNext = "Canvas/NextBtn";
// A guide traced this many times without going away is not being counted: the bot is stuck.
constexpr int kTriesPerGuide = 4;

}  // namespace

BraidScenePlayer::BraidScenePlayer(autoplay::PlayerContext context) : ScenePlayer(context) {
  design_ = session().design().value_or(0);
  AddStep("look at the hint", 15, [this] { return hintLook_.Done(world(), session(), "BraidScene"); });
  // Design 10, the longest, has 40 guides of about a second each.
  AddStep("braid along every guide", 240, [this] { return Braid(); });
  AddStep("press Next", 20, [this] { return PressNext(); });
}

std::string BraidScenePlayer::Base() const {
  return "Canvas/Head/Design" + std::to_string(design_);
}

std::optional<int> BraidScenePlayer::CurrentGuide() const {
  for (int n = 1;; ++n) {
    const engine::GameObject* guide = Find(Base() + "/Arrows/Arrow" + std::to_string(n));
    if (guide == nullptr) return std::nullopt;
    if (guide->activeSelf()) return n;
  }
}

std::vector<engine::Vec2> BraidScenePlayer::DotsOf(int n) const {
  // The guide waits at scale 0 until the brush is held: its dots lie where its own place plus
  // their places inside it say (canvas units are screen units).
  const std::string path = Base() + "/Arrows/Arrow" + std::to_string(n);
  std::vector<engine::Vec2> out;
  const engine::GameObject* guide = Find(path);
  const std::optional<engine::Vec2> origin = ScreenPoint(path);
  if (guide == nullptr || !origin || guide->transform().childCount() == 0) return out;
  const engine::Transform& dots = guide->transform().GetChild(0);
  for (int d = 0; d < dots.childCount(); ++d) {
    const engine::Vec3 local = dots.GetChild(d).localPosition();
    out.push_back({origin->x + local.x, origin->y + local.y});
  }
  return out;
}

void BraidScenePlayer::PictureNewSides() {
  int shown = 0;
  for (int k = 1;; ++k) {
    const engine::GameObject* side = Find(Base() + "/Sides/Side" + std::to_string(k));
    if (side == nullptr) break;
    if (side->activeSelf()) ++shown;
  }
  if (shown > sidesShown_) {
    world().Extension<autoplay::StepPictures>().Request(
        "BraidScene_design" + std::to_string(design_) + "_side" + std::to_string(shown));
    sidesShown_ = shown;
  }
}

bool BraidScenePlayer::Braid() {
  if (design_ == 0) {
    Refuse("the braid scene was entered with no design to play");
    return false;
  }
  PictureNewSides();
  if (Shows(kNext)) return true;
  if (Shows(kBand) && !Shows(kBrush)) {
    const std::optional<engine::Vec2> target = ScreenPoint(kBandTarget);
    if (target) DragObject(kBand, {*target}, 0.6);
    return false;
  }
  const std::optional<int> guide = CurrentGuide();
  const std::optional<engine::Vec2> brush = Touchable(kBrush);
  const std::optional<engine::Vec2> tip = ScreenPoint(kTip);
  if (!guide || !brush || !tip) {
    Complain("no guide to trace and no Next yet");
    return false;
  }
  triesOfGuide_ = *guide == lastTraced_ ? triesOfGuide_ + 1 : 0;
  lastTraced_ = *guide;
  if (triesOfGuide_ >= kTriesPerGuide) {
    Complain("guide " + std::to_string(*guide) + " does not count its dots");
    return false;
  }
  // Press the brush in its middle (its tip comes under the finger), wait a moment for the guide
  // to pop up, then slide the finger over each dot in turn.
  std::vector<engine::Vec2> path{*brush, *brush + engine::Vec2{0, 25},
                                 *brush + engine::Vec2{0, 50}};
  for (const engine::Vec2& dot : DotsOf(*guide)) path.push_back(dot);
  Drag("the brush along guide " + std::to_string(*guide), path, 0.45);
  return false;
}

bool BraidScenePlayer::PressNext() {
  if (looksInStep() == 0) {
    // A moment to look at the finished hairstyle while the brush goes home.
    PictureNewSides();
    finger().Rest(2.0);
    return false;
  }
  if (gesturesInStep() == 0)
    world().Extension<autoplay::StepPictures>().Request("BraidScene_design" +
                                                        std::to_string(design_) + "_done");
  Press(kNext, 1.0);
  return false;  // the scene changing ends the player
}

}  // namespace braid
