// The success feedback of the play scenes: which entry of a praise list plays, and what a scene
// whose list is short or has a hole is told.
#include "play/feedback_draw.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"

namespace {

class Praise final : public engine::Behaviour {
  GAME_COMPONENT(Praise)
};

struct DrawCase {
  const char* name;
  int entries;          // how many the scene's list holds
  int holes;            // entry 1 left empty when 1
  int count;            // how many the scene code draws among
  std::set<int> plays;  // the entries that must all play, and nothing else
  const char* warning;  // a fragment of the log line, or "" for none
};

class FeedbackDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(FeedbackDrawTest, PlaysWithinTheListAndSaysWhatTheSceneLacks) {
  const DrawCase& c = GetParam();
  testing_support::TestWorld tw;
  engine::GameObject& owner = tw.MakeObject("Canvas");
  const Praise& praise = owner.AddComponent<Praise>();
  std::vector<engine::Ref<engine::ParticleSystem>> list;
  std::vector<engine::ParticleSystem*> effects;
  for (int i = 0; i < c.entries; ++i) {
    auto& effect =
        tw.MakeObject("Sparkle" + std::to_string(i)).AddComponent<engine::ParticleSystem>();
    effects.push_back(&effect);
    list.emplace_back(c.holes == 1 && i == 1 ? nullptr : &effect);
  }

  std::set<int> played;
  for (int draw = 0; draw < 300; ++draw) {
    play::PlayRandom(praise, list, c.count, "TaskPArticles");
    for (int i = 0; i < c.entries; ++i)
      if (effects[static_cast<size_t>(i)]->isPlaying()) {
        played.insert(i);
        effects[static_cast<size_t>(i)]->Stop();
      }
  }

  EXPECT_EQ(played, c.plays);
  if (*c.warning == '\0') {
    EXPECT_FALSE(tw.Log().Contains("TaskPArticles"));
  } else {
    EXPECT_TRUE(tw.Log().Contains(c.warning));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FeedbackDrawTest,
    ::testing::Values(
        DrawCase{"Full", 4, 0, 4, {0, 1, 2, 3}, ""},
        DrawCase{"LongerThanTheDraw", 5, 0, 3, {0, 1, 2}, ""},
        // A short list still praises the child, from the entries it has, and the scene hears of it.
        DrawCase{"Short", 2, 0, 4, {0, 1}, "Canvas: TaskPArticles has 2 of its 4 entries"},
        DrawCase{"Empty", 0, 0, 4, {}, "Canvas: TaskPArticles is empty"},
        DrawCase{"Hole", 3, 1, 3, {0, 2}, "Canvas: TaskPArticles has no entry 1"}),
    [](const ::testing::TestParamInfo<DrawCase>& p) { return std::string(p.param.name); });

}  // namespace
