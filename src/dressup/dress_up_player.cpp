#include "dressup/dress_up_player.h"

#include <fmt/format.h>

#include <string_view>

#include "gate/parental_gate.h"
#include "platform/autoplay/finger.h"
#include "platform/autoplay/play_session.h"
#include "platform/autoplay/step_pictures.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"

namespace dressup {
namespace {

constexpr const char* kNext = "Canvas/NextBtn";
constexpr const char* kBlackCover = "Canvas/BlackBg";
constexpr const char* kMakeUpPanel = "Canvas/MakeUpPanel";
constexpr const char* kPhotoStage = "Canvas/PhotoSession";
constexpr const char* kFlip = "Canvas/PhotoSession/CharFlip";
constexpr const char* kCamera = "Canvas/PhotoSession/Camera";
constexpr const char* kFrames = "Canvas/FramesPopUps";
constexpr const char* kPreview = "Canvas/PanelForCapture";
constexpr const char* kPermissionPanel = "Canvas/PermissionPanel";
constexpr const char* kPopup = "Canvas/SelectCharPop/Holder/Popup";
constexpr const char* kNewFriend = "Canvas/CharactersPanel";

// Categories and items count from 1: Item(2, 3) gives "Canvas/SubGrid/Scroller2/Content/Item3".
std::string Category(int k) { return fmt::format("Canvas/DressUpGrid/Category{}", k); }
std::string Grid(int k) { return fmt::format("Canvas/SubGrid/Scroller{}", k); }
std::string Item(int k, int i) { return fmt::format("{}/Content/Item{}", Grid(k), i); }
std::string MakeUpCategory(int k) { return fmt::format("Canvas/MakeUpPanel/MakeupScroller/Bar/MakeUp{}", k); }
std::string MakeUpGrid(int k) { return fmt::format("Canvas/SubGridMakeUp/MakeUpItem{}", k); }
std::string MakeUpItem(int k, int i) { return fmt::format("{}/Content/Item{}", MakeUpGrid(k), i); }

}  // namespace

DressUpPlayer::DressUpPlayer(autoplay::PlayerContext context) : ScenePlayer(context) {
  AddStep("wait for the dress-up", 10, [this] { return Shows(Category(1)) && looksInStep() > 30; });
  AddStep("look at the hint", 15, [this] { return stageHint_.Done(world(), session(), "DressUp"); });
  for (int k = 1; k <= kAccessoryCategories; ++k) {
    AddStep(fmt::format("open accessories {}", k), 8, [this, k] { return OpenUntil(Category(k), Grid(k)); });
    AddStep(fmt::format("put on accessory {}", k), 8, [this, k] { return PressOnce(Item(k, ItemFor(k))); });
  }
  AddStep("look at the dressed girl", 3, [this] {
    world().Extension<autoplay::StepPictures>().Request("DressUp_dressed");
    finger().Rest(0.5);
    return true;
  });
  AddStep("next to the make-over", 8, [this] {
    if (Shows(kMakeUpPanel) && !Shows(kBlackCover) && looksInStep() > 0) return true;
    if (!Shows(kMakeUpPanel)) Press(kNext, 0.5);
    return false;
  });
  AddStep("wait for the make-up bar", 4, [this] { return looksInStep() > 40; });  // it slides in
  for (int k = 1; k <= kMakeUpCategories; ++k) {
    AddStep(fmt::format("open make-up {}", k), 8, [this, k] { return OpenUntil(MakeUpCategory(k), MakeUpGrid(k)); });
    AddStep(fmt::format("put on make-up {}", k), 8, [this, k] { return PressOnce(MakeUpItem(k, ItemFor(k))); });
  }
  AddStep("look at her make-up", 3, [this] {
    world().Extension<autoplay::StepPictures>().Request("DressUp_makeup");
    finger().Rest(0.5);
    return true;
  });
  AddStep("next to the photo", 8, [this] { return OpenUntil(kNext, kPhotoStage); });
  AddStep("turn her round", 6, [this] { return PressOnce(kFlip); });
  AddStep("look at her braids", 3, [this] {
    if (looksInStep() < 20) return false;  // she turns in a twentieth of a second
    world().Extension<autoplay::StepPictures>().Request("DressUp_back");
    return true;
  });
  AddStep("turn her back", 6, [this] { return PressOnce(kFlip); });
  AddStep("press the camera", 6, [this] { return OpenUntil(kCamera, kFrames); });
  AddStep("pick a frame", 6, [this] { return PressOnce(fmt::format("{}/Frame{}", kFrames, ItemFor(1))); });
  AddStep("wait for the photo", 10, [this] {
    if (!Shows(kPreview)) return false;
    world().Extension<autoplay::StepPictures>().Request("DressUp_photo");
    return true;
  });
  AddStep("share the photo", 6, [this] { return PressOnce(fmt::format("{}/Share", kPreview)); });
  // Families mode: sharing asks for a grown-up; the child closes the gate and plays on.
  AddStep("close the parental gate", 6, [this] {
    if (!Shows(gate::ParentalGate::kObjectName)) return true;
    Press(fmt::format("{}/Panel/Close", gate::ParentalGate::kObjectName), 0.5);
    return false;
  });
  AddStep("save the photo to the gallery", 6, [this] { return PressOnce(fmt::format("{}/Save", kPreview)); });
  // Asked once per player: the gallery's permission panel (a grown-up's gate in families mode).
  AddStep("allow the gallery", 6, [this] {
    if (!Shows(kPermissionPanel)) return true;
    Press(fmt::format("{}/Board/Allow", kPermissionPanel), 0.5);
    return false;
  });
  AddStep("pass the parental gate as a grown-up", 10, [this] { return PassGate(); });
  // The buttons hide while the photo is taken and come back once it is saved.
  AddStep("wait for the saved photo", 6, [this] {
    if (!Shows(fmt::format("{}/Done", kPreview))) return false;
    world().Extension<autoplay::StepPictures>().Request("DressUp_saved");
    return true;
  });
  AddStep("close the photo", 6, [this] {
    if (!Shows(kPreview)) return true;
    Press(fmt::format("{}/Done", kPreview), 0.5);
    return false;
  });
  AddStep("finish the look", 8, [this] { return OpenUntil(kNext, kPopup); });
  AddStep("look at the reward", 4, [this] {
    if (looksInStep() < 40) return false;  // the pop-up grows in
    world().Extension<autoplay::StepPictures>().Request("DressUp_reward");
    return true;
  });
  AddStep("look at the reward's hint", 15,
          [this] { return rewardHint_.Done(world(), session(), "DressUp_reward"); });
  if (session().playIndex() % 2 == 0) {
    AddStep("watch the double reward", 60, [this] {
      const std::string button = fmt::format("{}/DoubleCoins", kPopup);
      // Gone once the video paid (she is then claimable), or never there (all girls are free).
      if (!Shows(button)) {
        // The label then reads what was paid with the video's coins.
        if (gesturesInStep() > 0) world().Extension<autoplay::StepPictures>().Request("DressUp_double_reward");
        return true;
      }
      // Again after a while: a video asked for while another ad still shows is refused, and
      // a child whose video did not come taps once more.
      Press(button, 8.0);
      return false;
    });
  }
  AddStep("leave the reward", 20, [this] { return LeaveTheReward(); });
}

bool DressUpPlayer::LeaveTheReward() {
  // A girl she has won is taken at once: the gift, then home from the new friend's board.
  if (Shows(kNewFriend)) {
    if (!newFriendSeen_) {
      newFriendSeen_ = true;
      world().Extension<autoplay::StepPictures>().Request("DressUp_new_friend");
    }
    Press(fmt::format("{}/Home", kNewFriend), 1.0);
    return false;
  }
  const std::string claim = fmt::format("{}/Claim", kPopup);
  if (const engine::GameObject* gift = Find(claim); gift != nullptr && gift->activeInHierarchy())
    if (const auto* button = gift->GetComponent<engine::Button>();
        button != nullptr && button->interactable) {
      Press(claim, 0.6);
      return false;
    }
  // With every girl free the offer is gone and its own Next leads home; otherwise No-thanks,
  // which grows in a moment after the pop-up. Pressed again until the scene changes.
  const std::string allFree = fmt::format("{}/AllUnlocked", kPopup);
  Press(Shows(allFree) ? allFree + "/Next" : fmt::format("{}/NoThanks", kPopup), 1.0);
  return false;
}

bool DressUpPlayer::PassGate() {
  if (gateKeys_.empty()) {
    if (!Shows(gate::ParentalGate::kObjectName)) return true;  // the default mode asks nothing
    // The words a grown-up reads: "seven, two, nine, four".
    engine::GameObject* prompt = Need(fmt::format("{}/Panel/Prompt", gate::ParentalGate::kObjectName));
    const auto* text = prompt ? prompt->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr) return false;
    std::string_view words = text->text;
    while (!words.empty()) {
      const size_t comma = words.find(", ");
      const int digit = gate::ParentalGate::DigitOf(words.substr(0, comma));
      if (digit == 0) {
        Complain(fmt::format("cannot read the gate's challenge '{}'", text->text));
        gateKeys_.clear();
        return false;
      }
      gateKeys_.push_back(digit);
      words = comma == std::string_view::npos ? std::string_view() : words.substr(comma + 2);
    }
    world().Extension<autoplay::StepPictures>().Request("DressUp_parental_gate");
  }
  if (gatePressed_ < gateKeys_.size()) {
    const std::string key = fmt::format("{}/Panel/Keys/Key{}", gate::ParentalGate::kObjectName,
                                        gateKeys_[gatePressed_]);
    if (Press(key, 0.4)) ++gatePressed_;
    return false;
  }
  return !Shows(gate::ParentalGate::kObjectName);
}

// Each play shifts the choice by two and the remainder wraps it into 1 to kItems. Play 0, category
// 1 gives 1; play 1, category 5 gives (2 + 4) % 6 + 1 = 1. The pattern repeats every three plays.
int DressUpPlayer::ItemFor(int category) const {
  return (session().playIndex() * 2 + category - 1) % kItems + 1;
}

// A target that already shows doesn't end the step by itself: a gesture must have been made in
// this step too, so the button is pressed at least once.
bool DressUpPlayer::OpenUntil(const std::string& open, const std::string& shows) {
  if (Shows(shows) && gesturesInStep() > 0) return true;
  Press(open, 0.6);  // the grids slide in for half a second
  return false;
}

// Success means that a gesture was made, not that the scene reacted; use OpenUntil where the
// result can be seen.
bool DressUpPlayer::PressOnce(const std::string& path) {
  if (gesturesInStep() > 0) return true;
  Press(path, 0.4);
  return false;
}

}  // namespace dressup
