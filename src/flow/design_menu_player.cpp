#include "flow/design_menu_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "flow/lock_objects.h"
#include "platform/autoplay/play_session.h"
#include "platform/autoplay/screen_point.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/world.h"

namespace flow {
namespace {

constexpr std::string_view kScrollPath = "Canvas/DesignScroll";
constexpr std::string_view kStripPath = "Canvas/DesignScroll/DesignStrip";
constexpr std::string_view kNextPath = "Canvas/NextButton";
constexpr std::string_view kPrevPath = "Canvas/PrevButton";
// A lock object is a child of the item it covers, named with its stored key ("style3btnLock").
constexpr std::string_view kLockSuffix = "Lock";

// The strip slides in for 2 s after the menu opens and only then takes the finger.
constexpr double kStripIntroSeconds = 2.0;
// A swipe of 300 units, under one 620-unit page, quick enough to count as a swipe.
constexpr float kSwipeLength = 300.0f;
// A page button whose centre is further than this from the view's centre is still moving.
constexpr float kCentredTolerance = 6.0f;
constexpr int kSwipePages = 2;
// The girls of the character row.
constexpr int kCharacters = 6;

std::string DesignPath(int design) { return fmt::format("{}/style{}btn", kStripPath, design); }
std::string CharacterPath(int character) {
  return fmt::format("Canvas/CharacterRow/Character{}", character);
}

}  // namespace

DesignMenuPlayer::DesignMenuPlayer(autoplay::PlayerContext context) : ScenePlayer(context) {
  // The menu showing again is what ends a play.
  session().EndPlay();
  if (session().finished()) return;
  design_ = *session().design();
  if (session().order().changeCharacter && session().playIndex() > 0) ChooseNextCharacter();
  character_ = session().character();
  enteredAt_ = Now();

  AddStep(fmt::format("look at design {} and character {}", design_, character_), 5,
          [this] { return RefuseWhatIsLocked(); });
  AddStep("wait for the design strip", 10, [this] { return WaitForStrip(); });
  AddStep("swipe the strip forward", 10, [this] {
    if (!PageTowards(false)) return false;
    targetPage_ = startPage_;
    return true;
  });
  AddStep("swipe the strip back", 10, [this] { return PageTowards(false); });
  AddStep(fmt::format("pick character {}", character_), 5, [this] { return PickCharacter(); });
  AddStep(fmt::format("page to design {}", design_), 30, [this] { return PageToDesign(); });
  AddStep(fmt::format("press design {}", design_), 8, [this] { return PressDesign(); });
}

void DesignMenuPlayer::ChooseNextCharacter() {
  // Round the row from the girl after the last one: the first whose button is there and whose
  // lock is open in the store. She may be the last one again when nobody else is open.
  const int last = session().character();
  for (int step = 1; step <= kCharacters; ++step) {
    const int girl = (last - 1 + step) % kCharacters + 1;
    if (Find(CharacterPath(girl)) != nullptr && ClosedLockOn(CharacterPath(girl)) == nullptr) {
      session().SetCharacter(girl);
      return;
    }
  }
}

bool DesignMenuPlayer::RefuseWhatIsLocked() {
  // Both must exist before anything is judged; a missing one is complained about until the
  // step runs out.
  if (Need(DesignPath(design_)) == nullptr || Need(CharacterPath(character_)) == nullptr)
    return false;
  const std::string which =
      session().playCount() > 1
          ? fmt::format(" (play {} of {})", session().playIndex() + 1, session().playCount())
          : std::string();
  if (const engine::GameObject* lock = ClosedLockOn(DesignPath(design_))) {
    Refuse(fmt::format(
        "design {}{} is locked: its lock '{}' is not open in the store; the bot plays as a child "
        "would and unlocks nothing",
        design_, which, lock->name));
    return false;
  }
  if (const engine::GameObject* lock = ClosedLockOn(CharacterPath(character_))) {
    Refuse(fmt::format(
        "character {} is locked: her lock '{}' is not open in the store; the bot plays as a "
        "child would and unlocks nothing",
        character_, lock->name));
    return false;
  }
  return true;
}

const engine::GameObject* DesignMenuPlayer::ClosedLockOn(const std::string& path) {
  const engine::GameObject* item = Find(path);
  if (item == nullptr) return nullptr;
  const engine::Transform& children = item->transform();
  for (int i = 0; i < children.childCount(); ++i) {
    const engine::GameObject& child = children.GetChild(i).gameObject();
    if (child.name.ends_with(kLockSuffix) && !lock_objects::IsUnlocked(child)) return &child;
  }
  return nullptr;
}

bool DesignMenuPlayer::WaitForStrip() {
  engine::GameObject* scroll = Need(kScrollPath);
  const auto* view = scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
  if (view == nullptr || !view->enabled() || Now() - enteredAt_ < kStripIntroSeconds)
    return false;
  const std::optional<int> page = CentredPage();
  if (!page) return false;
  startPage_ = *page;
  targetPage_ = std::min(*page + kSwipePages, PageCount() - 1);
  return true;
}

bool DesignMenuPlayer::PickCharacter() {
  const std::string character = CharacterPath(character_);
  engine::GameObject* tick = Need(character + "/Tick");
  if (tick == nullptr) return false;
  // At least one press of our own, even when she was already the chosen one.
  if (gesturesInStep() > 0 && tick->activeInHierarchy()) return true;
  Press(character, 0.3);
  return false;
}

bool DesignMenuPlayer::PageToDesign() {
  const std::optional<int> page = PageOfDesign(design_);
  if (!page) return false;
  targetPage_ = *page;
  return PageTowards(true);
}

bool DesignMenuPlayer::PressDesign() {
  // Pressed again only if the menu is still here a second later (a press lost on the way);
  // leaving the menu ends this player.
  if (Press(DesignPath(design_), 1.0)) session().BeginPlay();
  return false;
}

std::optional<int> DesignMenuPlayer::CentredPage() {
  engine::GameObject* scroll = Need(kScrollPath);
  engine::GameObject* strip = Need(kStripPath);
  if (scroll == nullptr || strip == nullptr) return std::nullopt;
  const std::optional<engine::Vec2> centre = autoplay::ScreenPointOf(*scroll);
  if (!centre) return std::nullopt;
  const engine::Transform& pages = strip->transform();
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < pages.childCount(); ++i) {
    const std::optional<engine::Vec2> at = autoplay::ScreenPointOf(pages.GetChild(i).gameObject());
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

int DesignMenuPlayer::PageCount() {
  engine::GameObject* strip = Need(kStripPath);
  return strip ? strip->transform().childCount() : 0;
}

std::optional<int> DesignMenuPlayer::PageOfDesign(int design) {
  engine::GameObject* button = Need(DesignPath(design));
  if (button == nullptr) return std::nullopt;
  return button->transform().GetSiblingIndex();
}

bool DesignMenuPlayer::PageTowards(bool withButtons) {
  const std::optional<int> page = CentredPage();
  if (!page) return false;  // still snapping
  if (*page == targetPage_) return true;
  const bool forward = *page < targetPage_;
  if (withButtons) {
    // A child taps the arrow as often as she needs without waiting for each snap to end; the
    // pager steps one page per tap.
    Press(forward ? kNextPath : kPrevPath, 0.4, std::abs(targetPage_ - *page));
    return false;
  }
  engine::GameObject* scroll = Need(kScrollPath);
  const std::optional<engine::Vec2> centre =
      scroll ? autoplay::ScreenPointOf(*scroll) : std::nullopt;
  if (!centre) return false;
  // Forward pages show what lies to the right: the finger pulls the strip to the left.
  const float direction = forward ? -1.0f : 1.0f;
  const engine::Vec2 from{centre->x - direction * kSwipeLength / 2, centre->y};
  const engine::Vec2 to{centre->x + direction * kSwipeLength / 2, centre->y};
  Swipe(fmt::format("{} {}", kScrollPath, forward ? "forward" : "back"), from, to, 0.4);
  return false;
}

}  // namespace flow
