/*
 * Keeps the progress towards one offered girl in the store and mirrors it in a bar, a label and a
 * set of buttons. Showing the panel rebuilds the list of locked girls, settles which one is
 * offered and makes her claimable once the stored play time is high enough. Video rewards change
 * the stored values first and then refresh the panel, if it still exists. CharName stays empty
 * until a girl becomes claimable, and claiming depends on it.
 */
#include "dressup/char_free_panel.h"

#include <memory>
#include <string>

#include "analytics/send_events.h"
#include "core/stored_keys.h"
#include "dressup/hair_pins.h"
#include "dressup/reward_coins.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween.h"
#include "publisher/mine_sdk_manager.h"

namespace dressup {
namespace {

namespace keys = core::stored_keys;

void SetActive(const engine::ObjectRef& ref, bool active) {
  if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}
void SetActive(const engine::Ref<engine::Button>& button, bool active) {
  if (engine::Button* b = button.Get()) b->gameObject().SetActive(active);
}

/// A reward callback that pays at most once, however often the video side calls it.
std::function<void()> Once(std::function<void()> pay) {
  // The flag is shared on the heap because std::function may be copied; separate flags would let
  // each copy pay once.
  auto paid = std::make_shared<bool>(false);
  return [paid, pay = std::move(pay)] {
    if (*paid) {
      game_log::Warn("reward: the video reported its reward again; it was paid already");
      return;
    }
    *paid = true;
    // The flag is set before paying, so a report that arrives during the payment is refused too.
    pay();
  };
}

}  // namespace

CharFreePanel::~CharFreePanel() { instance.ClearIf(this); }

void CharFreePanel::OnEnable() {
  instance.Set(this);
  // The congratulation before it paid the completion's coins.
  paid_ = reward_coins::kCompletionCoins;
  ShowPaid();
  store::KeyValueStore& prefs = world().prefs();
  UnlockChar.clear();
  for (const engine::ObjectRef& ref : Characters)
    if (engine::GameObject* girl = ref.Get(); girl != nullptr && prefs.GetInt(girl->name) == 0)
      UnlockChar.push_back(ref);
  Invoke("NoTHanksTrue", 2.7f);
  // With no girl left there is nothing to draw, and OfferedIndex needs at least one entry, so the
  // offer's controls are hidden and the method ends here.
  if (UnlockChar.empty()) {
    SetActive(Text, true);
    SetActive(Frame, false);
    SetActive(FillBarBg, false);
    SetActive(Claim, false);
    SetActive(NoThanks, false);
    SetActive(DoubleCoins, false);
    return;
  }
  const float playTime = prefs.GetFloat(keys::kPlayTime);
  // A new girl is drawn only when the stored play time is exactly 1; at other values the stored
  // index stays in use.
  if (playTime == 1.0f) {
    CharNo = world().random().Range(0, static_cast<int>(UnlockChar.size()));
    prefs.SetInt(keys::kShowChar, CharNo);
  } else {
    game_log::Info("Else Of Playtime");
  }
  SetActive(UnlockChar[static_cast<size_t>(OfferedIndex())], true);
  // Five completions fill the bar: a play time of 3 moves it to 3 / 5 = 0.6 in 0.3 seconds.
  if (engine::Image* bar = FillBar.Get()) tween::Tween::FillAmount(*bar, playTime / 5.0f, 0.3f);
  if (playTime >= reward_coins::kPlaysForFreeCharacter) MakeClaimable();
}

// ShowChar is a position in UnlockChar, not in Characters. With three girls locked, 0 to 2 are
// valid and a stored 3 is replaced. UnlockChar must not be empty.
int CharFreePanel::OfferedIndex() {
  store::KeyValueStore& prefs = world().prefs();
  const int count = static_cast<int>(UnlockChar.size());
  int index = prefs.GetInt(keys::kShowChar);
  if (index < 0 || index >= count) {
    // Girls were unlocked elsewhere since the offer was drawn: offer another one.
    const int drawn = world().random().Range(0, count);
    game_log::Warnf("{}: ShowChar {} is not among the {} locked girls; offering girl {} instead",
                    gameObject().Path(), index, count, drawn);
    index = drawn;
    CharNo = drawn;
    prefs.SetInt(keys::kShowChar, drawn);
  }
  return index;
}

void CharFreePanel::MakeClaimable() {
  game_log::Info("Free Char Coming");
  SetActive(DoubleCoins, false);
  if (engine::GameObject* girl = UnlockChar[static_cast<size_t>(OfferedIndex())].Get()) CharName = girl->name;
  if (engine::Button* claim = Claim.Get()) claim->interactable = true;
  // Progress starts again from zero. Both callers have already copied the old value, so the bar
  // still moves to the full amount.
  world().prefs().SetFloat(keys::kPlayTime, 0.0f);
}

void CharFreePanel::NoTHanksTrue() {
  if (engine::Button* button = NoThanks.Get())
    tween::Tween::Scale(button->gameObject(), {1, 1, 1}, 0.3f).SetEase(tween::Ease::OutBounce);
}

void CharFreePanel::Ads1() { NoTHanksTrue(); }

void CharFreePanel::Ads() {
  const engine::Ref<CharFreePanel> self(this);
  engine::World* w = &world();
  publisher::MineSDKManager::Instance().ShowReward(Once([self, w] {
    // Paid outside the panel check, so the reward counts even after the panel is gone. The 5
    // equals the whole bar, against 1 for the No-thanks video.
    reward_coins::PayVideoReward(*w, 5.0f);
    if (CharFreePanel* panel = self.Get()) {
      // NoThanksClick reads this flag and then plays no further video.
      panel->isAds = false;
      panel->Paid(reward_coins::kVideoCoins);
      panel->AfterDoubleCoins();
    }
    analytics::SendEvents::IntersitialPlace = "Final Scene: 2x Double Reward";
  }));
}

void CharFreePanel::AfterDoubleCoins() {
  const float playTime = world().prefs().GetFloat(keys::kPlayTime);
  if (engine::Image* bar = FillBar.Get()) tween::Tween::FillAmount(*bar, playTime / 5.0f, 0.3f);
  if (playTime >= reward_coins::kPlaysForFreeCharacter && !UnlockChar.empty()) {
    MakeClaimable();
    // The video earned her: she is unlocked at once, claimed or not.
    if (!CharName.empty()) world().prefs().SetInt(CharName, 1);
  }
}

void CharFreePanel::Paid(int coins) {
  paid_ += coins;
  ShowPaid();
}

void CharFreePanel::ShowPaid() {
  if (engine::Text* label = PaidLabel.Get()) label->text = "+" + std::to_string(paid_);
}

void CharFreePanel::ClaimedChar() {
  if (CharName.empty()) {
    game_log::Warnf("{}: no girl is claimable yet; Claim does nothing", gameObject().Path());
    return;
  }
  // The key may already be 1 from AfterDoubleCoins; writing it again changes nothing.
  world().prefs().SetInt(CharName, 1);
  SetActive(CharactersPanel, true);
  // The new friend herself on the board: her portrait there is named by her stored key.
  if (engine::GameObject* panel = CharactersPanel.Get())
    if (engine::Transform* girl = panel->transform().Find("Board/" + CharName))
      girl->gameObject().SetActive(true);
  gameObject().SetActive(false);
}

void CharFreePanel::NoThanksClick() {
  if (isAds) {
    const engine::Ref<CharFreePanel> self(this);
    engine::World* w = &world();
    // The video may finish after the design menu has opened: then only the stored values change.
    publisher::MineSDKManager::Instance().ShowHiddenVideo(Once([self, w] {
      reward_coins::PayVideoReward(*w, 1.0f);
      if (CharFreePanel* panel = self.Get()) panel->AfterDoubleCoins();
      analytics::SendEvents::IntersitialPlace = "Final Scene: 2x Double Reward";
    }));
  }
  // Nothing here waits for the video: the pins go and the menu is requested in the same call.
  if (engine::GameObject* pins = FindHairPins(world())) world().Destroy(*pins);
  world().scenes().LoadScene("DesignSelection");
}

// UnlockChar, CharNo and CharName are left out because the code fills them while it runs.
void CharFreePanel::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, Characters);
  GAME_FIELD(v, FillBar);
  GAME_FIELD(v, FillBarBg);
  GAME_FIELD(v, Frame);
  GAME_FIELD(v, Text);
  GAME_FIELD(v, Claim);
  GAME_FIELD(v, NoThanks);
  GAME_FIELD(v, DoubleCoins);
  GAME_FIELD(v, CharactersPanel);
  GAME_FIELD(v, PaidLabel);
}

void CharFreePanel::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, NoTHanksTrue);
  GAME_METHOD(m, Ads1);
  GAME_METHOD(m, Ads);
  GAME_METHOD(m, AfterDoubleCoins);
  GAME_METHOD(m, ClaimedChar);
  GAME_METHOD(m, NoThanksClick);
}

}  // namespace dressup
