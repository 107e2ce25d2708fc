#pragma once
// The scene files the game ships: data/scenes/*.json but the build list, sorted by name.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene_file.h"
#include "platform/testing/test_world.h"

namespace app_test {

inline const std::filesystem::path kDataDir = GAME_SOURCE_DATA_DIR;

inline std::vector<std::string> SceneFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(kDataDir / "scenes", ec))
    if (entry.path().extension() == ".json" && entry.path().filename() != "build.json")
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// Builds scene file `file` into the harness's world (which gives it what the game gives it:
/// stored settings, device services); a failure is the test's.
inline void BuildScene(testing_support::TestWorld& harness, const std::string& file) {
  std::string error;
  auto doc = engine::SceneDocument::Parse(kDataDir / "scenes" / file, error);
  ASSERT_NE(doc, nullptr) << error;
  ASSERT_TRUE(doc->Build(harness.world(), error)) << error;
}

}  // namespace app_test
