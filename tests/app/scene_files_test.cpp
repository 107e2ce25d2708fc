// Every scene file the game ships parses and builds: each reference resolves inside its file,
// each component type and field is known, and each picture it names exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/scene_file.h"
#include "platform/log/log.h"
#include "platform/testing/test_world.h"
#include "shipped_scenes.h"

namespace {

using app_test::kDataDir;
using app_test::SceneFiles;

class SceneFilesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneFilesTest, ParsesAndBuilds) {
  testing_support::TestWorld harness(testing_support::TestWorldOptions{.useSourceData = true});
  engine::World& world = harness.world();
  ASSERT_NO_FATAL_FAILURE(app_test::BuildScene(harness, GetParam()));
  EXPECT_GT(world.ObjectCount(), 0u) << "an empty scene is most likely a broken export";
  // A few frames run every behaviour's Start and first updates against the real layout.
  harness.Tick(5);
  for (const std::string& missing : world.resources().MissingPaths())
    ADD_FAILURE() << GetParam() << " names a resource that does not exist: " << missing;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& file) {
  std::string name = std::filesystem::path(file.param).stem().string();
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(DataScenes, SceneFilesTest, ::testing::ValuesIn(SceneFiles()), TestName);
// No scene files yet is not a failure of this test; the build list test below still runs.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SceneFilesTest);

TEST(SceneBuildListTest, EveryListedSceneHasAFile) {
  std::filesystem::path list = kDataDir / "scenes" / "build.json";
  if (!std::filesystem::exists(list)) GTEST_SKIP() << "no data/scenes/build.json yet";
  std::ifstream in(list);
  auto names = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(names.is_array()) << "build.json must be an array of scene names";
  for (auto& name : names) {
    ASSERT_TRUE(name.is_string()) << name.dump();
    EXPECT_TRUE(std::filesystem::exists(kDataDir / "scenes" / (name.get<std::string>() + ".json")))
        << name.get<std::string>() << " is in the build list but has no scene file";
  }
}

}  // namespace
