/*
 * Plays the girl-picking panel in a small object tree built by hand, with no scene file. The
 * fixture leaves the panel closed, so each test first arranges stored keys or the chosen girl and
 * then activates the panel, which is the moment the list reads them. Results that come with the
 * opening are checked before any tick, and the slide only after time has passed. The last test
 * puts a different component on a panel of its own and expects the same slide from it.
 */
#include "flow/character_list.h"

#include <gtest/gtest.h>

#include "flow/charaters_move.h"
#include "flow_test_support.h"
#include "platform/store/key_value_store.h"
#include "play/scale_object.h"

namespace {

// Three girls, of whom the first is free and the other two start locked: button disabled and a
// lock object on top.
class CharacterListTest : public flow_test::FlowTest {
 protected:
  CharacterListTest() {
    panel = &tw.MakeObject("Panel");
    // Closed before the list component is added, so that a test's own SetActive(true) is the first
    // opening.
    panel->SetActive(false);
    list = &panel->AddComponent<flow::CharacterList>();
    scroller = &tw.MakeObject("Content", panel);
    list->Scroller = scroller->ref();
    for (int i = 0; i < 3; ++i) {
      auto& button = tw.MakeObject("Girl" + std::to_string(i + 1), scroller).AddComponent<engine::Button>();
      engine::GameObject& tick = tw.MakeObject("Tick", &button.gameObject());
      tick.SetActive(false);
      list->Charbtn.push_back(button.gameObject().ref());
      list->Ticks.push_back(tick.ref());
      girls.push_back(&button);
    }
    // Lock names double as the stored keys: index 1 gives "girl2Lock", index 2 gives "girl3Lock".
    // The first girl has no lock, so AllChars is one entry shorter than Charbtn and AllChars[0]
    // belongs to Charbtn[1].
    for (int i : {1, 2}) {
      girls[static_cast<size_t>(i)]->SetEnabled(false);
      engine::GameObject& lock = tw.MakeObject("girl" + std::to_string(i + 1) + "Lock", &girls[static_cast<size_t>(i)]->gameObject());
      list->AllChars.push_back(lock.ref());
      locks.push_back(&lock);
    }
    RegisterScene("DesignSelection", 0);
  }

  // Gives zero-based positions, while characterNum counts from 1: girl 2 chosen reads as {1}.
  [[nodiscard]] std::vector<int> TicksShown() const {
    std::vector<int> out;
    for (size_t i = 0; i < list->Ticks.size(); ++i)
      if (list->Ticks[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }

  engine::GameObject* panel = nullptr;
  engine::GameObject* scroller = nullptr;
  flow::CharacterList* list = nullptr;
  std::vector<engine::Button*> girls;
  // Offset by one from girls: locks[0] lies on girls[1], locks[1] on girls[2].
  std::vector<engine::GameObject*> locks;
};

TEST_F(CharacterListTest, OpeningSlidesInTicksTheGirlAndOpensStoredLocks) {
  tw.Prefs().SetInt("girl2Lock", 1);
  core::GameManager::Instance().characterNum = 2;
  panel->SetActive(true);
  // The opening itself puts the strip at its start, 142, with no tick needed; 0.55 seconds later
  // it must have travelled the 404 units down to exactly -262.
  EXPECT_EQ(scroller->transform().localPosition().y, 142);
  EXPECT_EQ(TicksShown(), std::vector<int>{1});
  EXPECT_FALSE(locks[0]->activeSelf());
  EXPECT_TRUE(girls[1]->enabled());
  EXPECT_NE(girls[1]->GetComponent<play::ScaleObject>(), nullptr);
  EXPECT_TRUE(locks[1]->activeSelf()) << "an absent key keeps the lock";
  EXPECT_FALSE(girls[2]->enabled());
  EXPECT_EQ(girls[2]->GetComponent<play::ScaleObject>(), nullptr);
  tw.TickSeconds(0.55f);
  EXPECT_EQ(scroller->transform().localPosition().y, -262);
}

TEST_F(CharacterListTest, EachOpeningRereadsTheKeysWithoutStackingPulses) {
  panel->SetActive(true);
  tw.Tick();
  panel->SetActive(false);
  tw.Prefs().SetInt("girl3Lock", 1);  // unlocked elsewhere meanwhile
  panel->SetActive(true);
  EXPECT_FALSE(locks[1]->activeSelf());
  EXPECT_TRUE(girls[2]->enabled());
  // The key is still set on this third opening, so the list meets a button that already pulses; a
  // second ScaleObject on it would make the count 2.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(girls[2]->gameObject().GetComponents<play::ScaleObject>().size(), 1u);
}

TEST_F(CharacterListTest, PickingMovesTheTickAndNextOpensTheDesignMenu) {
  panel->SetActive(true);
  // Called by name with a text argument, which has to arrive as the number 3 and so move the tick
  // to position 2.
  list->CallMethod("SelectChar", "3");
  EXPECT_EQ(core::GameManager::Instance().characterNum, 3);
  EXPECT_EQ(TicksShown(), std::vector<int>{2});
  list->SelectChar(0);  // wrongly bound: ignored
  EXPECT_EQ(core::GameManager::Instance().characterNum, 3);
  list->CallMethod("NextMove");
  // The scene change asked for by NextMove is looked for only after a tick.
  tw.Tick();
  EXPECT_EQ(ActiveScene(), "DesignSelection");
}

TEST_F(CharacterListTest, CharatersMoveSlidesItsPanelInOnEveryOpening) {
  engine::GameObject& other = tw.MakeObject("OtherPanel");
  other.SetActive(false);
  engine::GameObject& content = tw.MakeObject("Content", &other);
  other.AddComponent<flow::CharatersMove>().Scroller = content.ref();
  // The second round starts from a strip left at -262, so it passes only if the opening puts it
  // back at 142 first.
  for (int opening = 0; opening < 2; ++opening) {
    other.SetActive(true);
    EXPECT_EQ(content.transform().localPosition().y, 142);
    tw.TickSeconds(0.55f);
    EXPECT_EQ(content.transform().localPosition().y, -262);
    other.SetActive(false);
  }
}

}  // namespace
