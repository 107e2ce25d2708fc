#include "play/hint_hand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/autoplay/screen_point.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace play {
namespace {

// The picture is 170 x 250 pixels with the fingertip at (30, 14) from its top left
// (tools/art/play.py); drawn at that size, pivoted on the tip.
constexpr engine::Vec2 kHandSize{170, 250};
constexpr engine::Vec2 kTipPivot{30.0f / 170.0f, 1.0f - 14.0f / 250.0f};
// One tap: the hand rests on the point, presses and lifts.
constexpr float kTapSeconds = 1.3f;
// A drag: press, move at a slow finger's pace, hold at the end, lift (fade) and start again.
constexpr float kPressSeconds = 0.35f;
constexpr float kHoldSeconds = 0.35f;
constexpr float kLiftSeconds = 0.3f;
constexpr float kHandPace = 650.0f;
constexpr float kPressedScale = 0.84f;
// Nearer an edge than the hand is long, the hand turns round so all of it stays on screen.
constexpr float kRightEdge = engine::Camera::kDesignWidth - (1 - kTipPivot.x) * kHandSize.x;
constexpr float kBottomEdge = 0.6f * kHandSize.y;  // the cuff may go past the edge
// A tool rubbed onto the hair goes this far either side of the spot.
constexpr float kRub = 90.0f;

std::optional<engine::Vec2> VisiblePoint(const engine::GameObject* object) {
  if (object == nullptr || !object->activeInHierarchy()) return std::nullopt;
  const std::optional<engine::Vec2> at = autoplay::ScreenPointOf(*object);
  if (!at || !autoplay::OnScreen(*at)) return std::nullopt;
  return at;
}

float Length(const std::vector<engine::Vec2>& path) {
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += (path[i] - path[i - 1]).Length();
  return total;
}

/// The point `fraction` (0..1) of the way along the path.
engine::Vec2 Along(const std::vector<engine::Vec2>& path, float fraction) {
  const float total = Length(path);
  float left = std::clamp(fraction, 0.0f, 1.0f) * total;
  for (size_t i = 1; i < path.size(); ++i) {
    const engine::Vec2 step = path[i] - path[i - 1];
    const float length = step.Length();
    if (left <= length && length > 0) return path[i - 1] + step * (left / length);
    left -= length;
  }
  return path.back();
}

}  // namespace

std::optional<HintGesture> HintGesture::TapOn(std::string what, const engine::GameObject* target) {
  const std::optional<engine::Vec2> at = VisiblePoint(target);
  if (!at) return std::nullopt;
  if (const auto* button = target->GetComponent<engine::Button>();
      button != nullptr && (!button->interactable || !button->enabled()))
    return std::nullopt;
  return HintGesture{Kind::Tap, std::move(what), {*at}};
}

std::optional<HintGesture> HintGesture::TapOnFirst(std::string what,
                                                   const std::vector<const engine::GameObject*>& targets) {
  for (const engine::GameObject* target : targets)
    if (auto tap = TapOn(what, target)) return tap;
  return std::nullopt;
}

std::optional<HintGesture> HintGesture::TapOnFirstChild(std::string what, const engine::GameObject* parent) {
  if (parent == nullptr || !parent->activeInHierarchy()) return std::nullopt;
  std::vector<const engine::GameObject*> children;
  const engine::Transform& t = parent->transform();
  // Only buttons: a strip's board or glow behind them is no place to tap.
  for (int i = 0; i < t.childCount(); ++i)
    if (const engine::GameObject& child = t.GetChild(i).gameObject(); child.GetComponent<engine::Button>() != nullptr)
      children.push_back(&child);
  return TapOnFirst(std::move(what), children);
}

std::optional<HintGesture> HintGesture::DragOnto(std::string what, const engine::GameObject* tool,
                                                 const engine::GameObject* onto) {
  const std::optional<engine::Vec2> spot = VisiblePoint(onto);
  if (!spot) return std::nullopt;
  return DragAlong(std::move(what), tool,
                   {*spot, *spot + engine::Vec2{kRub, 0}, *spot - engine::Vec2{kRub, 0}, *spot});
}

std::optional<HintGesture> HintGesture::DragAlong(std::string what, const engine::GameObject* tool,
                                                  std::vector<engine::Vec2> along) {
  const std::optional<engine::Vec2> from = VisiblePoint(tool);
  if (!from || along.empty()) return std::nullopt;
  along.insert(along.begin(), *from);
  return HintGesture{Kind::Drag, std::move(what), std::move(along)};
}

HintHand* HintHand::Attach(engine::Behaviour& controller) {
  const auto* source = dynamic_cast<const HintSource*>(&controller);
  if (source == nullptr) {
    game_log::Errorf("{}: its controller says no gesture (it is not a HintSource); no hint in this scene",
                     controller.gameObject().Path());
    return nullptr;
  }
  engine::World& world = controller.world();
  engine::GameObject& root = world.CreateObject(kObjectName);
  root.transform().rectSize = {engine::Camera::kDesignWidth, engine::Camera::kDesignHeight};
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  engine::GameObject& hand = world.CreateObject("Hand", &root);
  hand.transform().rectSize = kHandSize;
  hand.transform().pivot = kTipPivot;
  auto& picture = hand.AddComponent<engine::Image>();
  picture.sprite = world.resources().LoadSprite(kPicture);
  // The hand is only a picture: a press goes through it to what it points at.
  picture.raycastTarget = false;
  hand.SetActive(false);
  HintHand& hint = root.AddComponent<HintHand>();
  hint.controller_ = engine::Ref<engine::Behaviour>(&controller);
  hint.source_ = source;
  hint.hand_ = hand;
  return &hint;
}

bool HintHand::showing() const {
  const engine::GameObject* hand = hand_.Get();
  return hand != nullptr && hand->activeSelf();
}

void HintHand::Update() {
  const engine::Input& input = world().input();
  if (input.GetMouseButtonDown(0) || input.GetMouseButton(0) || input.GetMouseButtonUp(0)) {
    // She is playing: the hand goes at once and the wait starts again after she lets go.
    if (showing()) {
      game_log::Infof("hint: gone at a touch ({})", gesture_ ? gesture_->what : "");
      Hide();
    }
    idle_ = 0;
    return;
  }
  std::optional<HintGesture> now = controller_.Get() != nullptr ? source_->CurrentHint() : std::nullopt;
  if (!now) {
    if (showing()) Hide();
    idle_ = 0;
    lastWhat_.clear();
    return;
  }
  if (now->what != lastWhat_) {
    // A new step is progress: its own wait starts now.
    lastWhat_ = now->what;
    idle_ = 0;
    if (showing()) Hide();
  }
  if (showing()) {
    // What it points at may move (a tool bobbing, a strip scrolling): follow it.
    gesture_ = std::move(now);
    shownFor_ += world().time().deltaTime();
    return;
  }
  idle_ += world().time().deltaTime();
  if (idle_ >= kIdleSeconds) Show(std::move(*now));
}

void HintHand::Show(HintGesture gesture) {
  engine::GameObject* hand = hand_.Get();
  if (hand == nullptr) return;
  game_log::Infof("hint: {}", gesture.what);
  cycle_ = gesture.kind == HintGesture::Kind::Tap
               ? kTapSeconds
               : kPressSeconds + Length(gesture.path) / kHandPace + kHoldSeconds + kLiftSeconds;
  facing_ = {1, 1};
  for (const engine::Vec2& p : gesture.path) {
    if (p.x > kRightEdge) facing_.x = -1;
    if (p.y < kBottomEdge) facing_.y = -1;
  }
  gesture_ = std::move(gesture);
  shownFor_ = 0;
  hand->SetActive(true);
  Place(0);
  const engine::Ref<HintHand> self(this);
  tween::Tween::Value(*hand, 0, 1, cycle_, [self](float phase) {
    if (HintHand* live = self.Get()) live->Place(phase);
  })
      .SetEase(tween::Ease::Linear)
      .SetLoops(-1);
}

void HintHand::Hide() {
  engine::GameObject* hand = hand_.Get();
  if (hand == nullptr) return;
  tween::Tween::KillAll(*hand);
  hand->SetActive(false);
}

void HintHand::Place(float phase) {
  engine::GameObject* hand = hand_.Get();
  if (hand == nullptr || !gesture_ || gesture_->path.empty()) return;
  const std::vector<engine::Vec2>& path = gesture_->path;
  float pressed = 0;  // 0 up, 1 pressed
  float alpha = 1;
  if (gesture_->kind == HintGesture::Kind::Tap) {
    tip_ = path.front();
    // Rests, presses down and lifts in the second half of each play.
    const float t = std::clamp((phase - 0.45f) / 0.35f, 0.0f, 1.0f);
    pressed = std::sin(t * std::numbers::pi_v<float>);
  } else {
    const float t = phase * cycle_;
    const float move = std::max(0.0f, cycle_ - kPressSeconds - kHoldSeconds - kLiftSeconds);
    if (t < kPressSeconds) {
      tip_ = path.front();
      pressed = t / kPressSeconds;
    } else if (t < kPressSeconds + move) {
      tip_ = Along(path, (t - kPressSeconds) / move);
      pressed = 1;
    } else {
      tip_ = path.back();
      pressed = 1;
      const float lift = t - kPressSeconds - move - kHoldSeconds;
      if (lift > 0) alpha = 1 - std::min(1.0f, lift / kLiftSeconds);
    }
  }
  const float scale = 1 - (1 - kPressedScale) * pressed;
  const engine::Vec2 onCanvas = engine::Canvas::ScreenToCanvas(tip_);
  hand->transform().SetLocalPosition({onCanvas.x, onCanvas.y, 0});
  hand->transform().SetLocalScale({scale * facing_.x, scale * facing_.y, 1});
  if (auto* picture = hand->GetComponent<engine::Image>()) picture->color.a = alpha;
}

}  // namespace play
