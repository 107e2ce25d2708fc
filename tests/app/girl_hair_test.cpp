// Her hair keeps the colour she has in the spa until the first spray: the back hair of the braid
// scene and of the decoration shows the picture of the girl playing, as the scene files lay it,
// whatever colours an earlier play sprayed.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"
#include "shipped_scenes.h"

namespace {

struct HairCase {
  const char* scene;
  const char* object;
  const char* picture;  // before the girl's number
};

class GirlHairTest : public ::testing::TestWithParam<HairCase> {};

std::string Shown(const engine::GameObject& o) {
  const engine::SpriteRef* sprite = nullptr;
  if (const auto* image = o.GetComponent<engine::Image>()) sprite = &image->sprite;
  if (const auto* s = o.GetComponent<engine::SpriteRenderer>()) sprite = &s->sprite;
  return sprite != nullptr && *sprite ? (*sprite)->path : "(none)";
}

TEST_P(GirlHairTest, TheBackHairIsTheGirlsOwn) {
  const HairCase& c = GetParam();
  for (int girl = 1; girl <= 6; ++girl) {
    SCOPED_TRACE(girl);
    testing_support::TestWorld harness(testing_support::TestWorldOptions{.useSourceData = true});
    core::GameManager::Instance().characterNum = girl;
    core::GameManager::Instance().DesignNo = 1;
    core::GameManager::Instance().HairColor = 3;  // the last play's sprays, kept in the game state
    core::GameManager::Instance().BriadColor = 5;
    ASSERT_NO_FATAL_FAILURE(app_test::BuildScene(harness, c.scene));
    harness.Tick(2);
    const engine::GameObject* hair = harness.world().Find(c.object);
    ASSERT_NE(hair, nullptr) << c.object << " does not show";
    EXPECT_EQ(Shown(*hair), c.picture + std::to_string(girl));
    EXPECT_TRUE(harness.world().resources().MissingPaths().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, GirlHairTest,
                         ::testing::Values(HairCase{"BraidScene.json", "DefaultHAir", "braid/back_hair_g"},
                                           HairCase{"BraidDecoration.json", "DefaultHaiir", "Cruller_hair/g"}),
                         [](const auto& p) { return std::filesystem::path(p.param.scene).stem().string(); });

}  // namespace
