// Registers the components of every game module before any test makes its world, so the scene
// files may name them.
#include <gtest/gtest.h>

#include "app/module_registrations.h"

namespace {

class GameComponents : public ::testing::Environment {
 public:
  void SetUp() override { app::RegisterGameModules(); }
};

// gtest owns the environment once added.
[[maybe_unused]] const ::testing::Environment* const kGameComponents =
    ::testing::AddGlobalTestEnvironment(new GameComponents);

}  // namespace
