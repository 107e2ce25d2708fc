#include "app/autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/screen_point.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace app {

namespace {

constexpr std::string_view kMenuScene = "DesignSelection";
constexpr std::string_view kLoadingScene = "Loading";
constexpr std::string_view kScrollPath = "Canvas/DesignScroll";
constexpr std::string_view kStripPath = "Canvas/DesignScroll/DesignStrip";
constexpr std::string_view kNextPath = "Canvas/NextButton";
constexpr std::string_view kPrevPath = "Canvas/PrevButton";

// The strip slides in for 2 s after the menu opens and only then takes the finger.
constexpr double kStripIntroSeconds = 2.0;
// A tap: the finger stays down this many frames.
constexpr int kTapFrames = 4;
// Taps in a row start this many frames apart.
constexpr int64_t kTapInterval = 10;
// A swipe: down, this many moves one frame apart, up. Quick enough (well under 0.3 s at 60
// frames a second) and long enough (300 units, under one 620-unit page) to count as a swipe.
constexpr int kSwipeMoves = 8;
constexpr float kSwipeLength = 300.0f;
// A page button whose centre is further than this from the view's centre is still moving.
constexpr float kCentredTolerance = 6.0f;
constexpr int kSwipePages = 2;

struct StepInfo {
  std::string_view name;
  double timeoutSeconds;
};

const StepInfo& Info(int step) {
  // fmt rather than string '+': GCC 12 at -O3 sees a false overlap in the concatenations.
  static const std::string characterStep =
      fmt::format("pick character {}", AutoplayBot::kCharacter);
  static const std::string pageStep = fmt::format("page to design {}", AutoplayBot::kDesign);
  static const std::string pressStep = fmt::format("press design {}", AutoplayBot::kDesign);
  static const StepInfo steps[] = {
      {"wait for the design menu", 30},
      {"wait for the design strip", 10},
      {"swipe the strip forward", 10},
      {"swipe the strip back", 10},
      {characterStep, 5},
      {pageStep, 30},
      {pressStep, 8},
      {"done", 0},
  };
  return steps[step];
}

std::string DesignPath(int design) { return fmt::format("{}/style{}btn", kStripPath, design); }

}  // namespace

AutoplayBot::AutoplayBot(engine::World& world) : world_(world) {
  game_log::Infof("autoplay: playing (design {}, character {})", kDesign, kCharacter);
  EnterStep(Step::WaitForMenu);
}

std::string_view AutoplayBot::stepName() const { return Info(static_cast<int>(step_)).name; }

double AutoplayBot::Now() const { return world_.time().unscaledTime(); }
int64_t AutoplayBot::Frame() const { return world_.time().frameCount(); }
std::string_view AutoplayBot::ActiveScene() const { return world_.scenes().GetActiveScene().name; }

void AutoplayBot::BeforeFrame() {
  if (outcome_ != Outcome::Playing) return;
  engine::Input& input = world_.input();
  while (!finger_.empty() && finger_.front().frame <= Frame()) {
    const FingerEvent e = finger_.front();
    finger_.pop_front();
    switch (e.kind) {
      case FingerEvent::Kind::Down:
        input.PushPointerDown(e.at);
        fingerDown_ = true;
        break;
      case FingerEvent::Kind::Move:
        input.PushPointerMove(e.at);
        break;
      case FingerEvent::Kind::Up:
        input.PushPointerUp(e.at);
        fingerDown_ = false;
        break;
    }
    lastFingerPoint_ = e.at;
    if (finger_.empty()) restUntil_ = Now() + restSeconds_;
  }
  if (!finger_.empty() || Now() < restUntil_) return;
  if (step_ != Step::Done &&
      Now() - stepStartedAt_ > Info(static_cast<int>(step_)).timeoutSeconds) {
    GiveUp();
    return;
  }
  Play();
}

void AutoplayBot::EnterStep(Step step) {
  step_ = step;
  stepStartedAt_ = Now();
  lastComplaint_.clear();
  pressesInStep_ = 0;
  historyAtStep_ = world_.scenes().history().size();
  if (step == Step::Done) {
    outcome_ = Outcome::Done;
    game_log::Infof("autoplay: done, reached {} (frame {})", kLoadingScene, Frame());
    return;
  }
  game_log::Infof("autoplay: step '{}'", stepName());
}

void AutoplayBot::GiveUp() {
  outcome_ = Outcome::Stuck;
  game_log::Errorf(
      "autoplay: stuck at '{}' (frame {}, scene '{}', {:.1f} s on this step); the bot stops here",
      stepName(), Frame(), ActiveScene(), Now() - stepStartedAt_);
  finger_.clear();
  // A finger left down would hold whatever it pressed for the rest of the run.
  if (fingerDown_ && lastFingerPoint_) world_.input().PushPointerUp(*lastFingerPoint_);
  fingerDown_ = false;
}

void AutoplayBot::Play() {
  if (step_ == Step::PressDesign && EnteredSinceStepBegan(kLoadingScene)) {
    EnterStep(Step::Done);
    return;
  }
  const std::string_view scene = ActiveScene();
  if (step_ != Step::WaitForMenu && scene != kMenuScene)
    return;  // out of the menu before its time: the step's limit decides
  switch (step_) {
    case Step::WaitForMenu:
      if (scene == kMenuScene) {
        menuEnteredAt_ = Now();
        EnterStep(Step::WaitForStrip);
      }
      return;
    case Step::WaitForStrip: {
      engine::GameObject* scroll = Need(kScrollPath);
      const auto* view = scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
      if (view == nullptr || !view->enabled() || Now() - menuEnteredAt_ < kStripIntroSeconds)
        return;
      const std::optional<int> page = CentredPage();
      if (!page) return;
      startPage_ = *page;
      targetPage_ = std::min(*page + kSwipePages, PageCount() - 1);
      EnterStep(Step::SwipeForward);
      return;
    }
    case Step::SwipeForward:
      if (PageTowards(false)) {
        targetPage_ = startPage_;
        EnterStep(Step::SwipeBack);
      }
      return;
    case Step::SwipeBack:
      if (PageTowards(false)) EnterStep(Step::PickCharacter);
      return;
    case Step::PickCharacter: {
      const std::string character = fmt::format("Canvas/CharacterRow/Character{}", kCharacter);
      engine::GameObject* tick = Need(fmt::format("{}/Tick", character));
      if (tick == nullptr) return;
      // At least one press of our own, even when she was already the chosen one.
      if (pressesInStep_ > 0 && tick->activeInHierarchy()) {
        EnterStep(Step::PageToDesign);
        return;
      }
      Press(character, 0.3);
      return;
    }
    case Step::PageToDesign: {
      const std::optional<int> page = PageOfDesign(kDesign);
      if (!page) return;
      targetPage_ = *page;
      if (PageTowards(true)) EnterStep(Step::PressDesign);
      return;
    }
    case Step::PressDesign:
      // Pressed again only if the menu is still here a second later (a press lost on the way).
      Press(DesignPath(kDesign), 1.0);
      return;
    case Step::Done:
      return;
  }
}

bool AutoplayBot::EnteredSinceStepBegan(std::string_view scene) const {
  // The history, not the active scene: a scene may come and go between two looks.
  const std::vector<std::string>& history = world_.scenes().history();
  for (size_t i = historyAtStep_; i < history.size(); ++i)
    if (history[i] == scene) return true;
  return false;
}

engine::GameObject* AutoplayBot::Need(std::string_view path) {
  engine::GameObject* object = world_.FindByPath(path);
  if (object == nullptr) Complain(fmt::format("no object '{}' in scene '{}'", path, ActiveScene()));
  return object;
}

void AutoplayBot::Complain(const std::string& what) {
  if (what == lastComplaint_) return;
  lastComplaint_ = what;
  game_log::Warnf("autoplay: {} (step '{}')", what, stepName());
}

std::optional<int> AutoplayBot::CentredPage() {
  engine::GameObject* scroll = Need(kScrollPath);
  engine::GameObject* strip = Need(kStripPath);
  if (scroll == nullptr || strip == nullptr) return std::nullopt;
  const std::optional<engine::Vec2> centre = ScreenPointOf(*scroll);
  if (!centre) return std::nullopt;
  const engine::Transform& pages = strip->transform();
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < pages.childCount(); ++i) {
    const std::optional<engine::Vec2> at = ScreenPointOf(pages.GetChild(i).gameObject());
    if (!at) continue;
    const float d = std::fabs(at->x - centre->x);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  if (best < 0 || bestDistance > kCentredTolerance) return std::nullopt;
  return best;
}

int AutoplayBot::PageCount() {
  engine::GameObject* strip = Need(kStripPath);
  return strip ? strip->transform().childCount() : 0;
}

std::optional<int> AutoplayBot::PageOfDesign(int design) {
  engine::GameObject* button = Need(DesignPath(design));
  if (button == nullptr) return std::nullopt;
  return button->transform().GetSiblingIndex();
}

std::optional<engine::Vec2> AutoplayBot::Touchable(std::string_view path) {
  engine::GameObject* object = Need(path);
  if (object == nullptr) return std::nullopt;
  if (!object->activeInHierarchy()) {
    Complain(fmt::format("'{}' is hidden", path));
    return std::nullopt;
  }
  const std::optional<engine::Vec2> at = ScreenPointOf(*object);
  if (!at) return std::nullopt;
  if (at->x < 0 || at->y < 0 || at->x > engine::Camera::kDesignWidth ||
      at->y > engine::Camera::kDesignHeight) {
    Complain(fmt::format("'{}' is off screen", path));
    return std::nullopt;
  }
  return at;
}

bool AutoplayBot::Press(std::string_view path, double restSeconds, int taps) {
  const std::optional<engine::Vec2> at = Touchable(path);
  if (!at) return false;
  const int64_t now = Frame();
  for (int i = 0; i < taps; ++i) {
    ++pressesInStep_;
    game_log::Infof("autoplay: press {} at ({:.0f}, {:.0f})", path, at->x, at->y);
    const int64_t down = now + static_cast<int64_t>(i) * kTapInterval;
    finger_.push_back({FingerEvent::Kind::Down, down, *at});
    finger_.push_back({FingerEvent::Kind::Up, down + kTapFrames, *at});
  }
  restSeconds_ = restSeconds;
  return true;
}

bool AutoplayBot::Swipe(bool forward, double restSeconds) {
  engine::GameObject* scroll = Need(kScrollPath);
  if (scroll == nullptr) return false;
  const std::optional<engine::Vec2> centre = ScreenPointOf(*scroll);
  if (!centre) return false;
  // Forward pages show what lies to the right: the finger pulls the strip to the left.
  const float direction = forward ? -1.0f : 1.0f;
  const engine::Vec2 from{centre->x - direction * kSwipeLength / 2, centre->y};
  const engine::Vec2 to{centre->x + direction * kSwipeLength / 2, centre->y};
  game_log::Infof("autoplay: swipe {} {} from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", kScrollPath,
                  forward ? "forward" : "back", from.x, from.y, to.x, to.y);
  const int64_t now = Frame();
  finger_.push_back({FingerEvent::Kind::Down, now, from});
  for (int i = 1; i <= kSwipeMoves; ++i) {
    const float t = static_cast<float>(i) / kSwipeMoves;
    finger_.push_back({FingerEvent::Kind::Move, now + i, from + (to - from) * t});
  }
  finger_.push_back({FingerEvent::Kind::Up, now + kSwipeMoves + 1, to});
  restSeconds_ = restSeconds;
  return true;
}

bool AutoplayBot::PageTowards(bool withButtons) {
  const std::optional<int> page = CentredPage();
  if (!page) return false;  // still snapping
  if (*page == targetPage_) return true;
  const bool forward = *page < targetPage_;
  // A child taps the arrow as often as she needs without waiting for each snap to end; the
  // pager steps one page per tap.
  if (withButtons)
    Press(forward ? kNextPath : kPrevPath, 0.4, std::abs(targetPage_ - *page));
  else
    Swipe(forward, 0.4);
  return false;
}

}  // namespace app
