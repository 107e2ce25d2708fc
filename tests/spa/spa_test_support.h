#pragma once
// A small hair spa built in code, laid out like the game's: a camera whose world units are
// design pixels, one canvas at the origin holding the hair, bubbles and tools of all three
// variants, the controller on its own object, and the sound objects the tools look up by name.
// Tests play it through the real pointer path: press on a tool, drag its contact area along
// the hair, let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"
#include "spa/hair_spa.h"
#include "spa/hair_spa2.h"
#include "spa/hair_spa3.h"

namespace spa_test {

/// Where the parts sit (world = canvas units).
inline constexpr engine::Vec3 kHairCentre{0, 100, 0};
inline constexpr engine::Vec3 kToolsAt{600, 300, 0};

struct SpaScene {
  engine::GameObject* controller = nullptr;
  spa::HairSpa* hub = nullptr;
  spa::HairSpa2* v2 = nullptr;
  spa::HairSpa3* v3 = nullptr;
  engine::Button* home = nullptr;
  engine::Button* next = nullptr;
  engine::Button* clip = nullptr;
  engine::Button* turn = nullptr;
};

class SpaTest : public ::testing::Test {
 public:
  SpaTest();
  ~SpaTest() override;

  /// Builds the scene for `design` and girl `character` and runs its first two frames.
  void Build(int design, int character = 1);
  /// Builds without running a frame (tests that break the layout first).
  void BuildOnly(int design, int character = 1);

  // --- gestures -------------------------------------------------------------------------
  /// World offset from the tool's centre to its contact area.
  [[nodiscard]] engine::Vec3 ContactOffset(const engine::GameObject& tool) const;
  /// Press on the tool, move its contact area over each point (a few frames each, along the
  /// way), release where the last point is. `release` false keeps holding.
  void Rub(engine::GameObject& tool, const std::vector<engine::Vec3>& contactPoints, bool release = true,
           int framesAtEach = 2);
  /// Holds the tool's contact area on one point for `seconds`, wiggling a little.
  void HoldOn(engine::GameObject& tool, engine::Vec3 contactPoint, float seconds);
  /// Ticks until `done` holds or `seconds` pass; false when it never held.
  bool WaitFor(const std::function<bool()>& done, float seconds = 10);
  /// Ticks until the tool has arrived (its drag behaviour started).
  bool WaitForDraggable(const engine::GameObject& tool, float seconds = 10);

  // --- the chains, played as a child would ----------------------------------------------
  void PlayShampoo(spa::SpaVariant& v);
  void PlayShower(spa::SpaVariant& v);
  void PlayDryer(spa::SpaVariant& v);
  void PlayComb(spa::SpaVariant& v, int parts);
  void PlayLeaves(spa::HairSpa2& v);
  void PlayStraightener(spa::HairSpa3& v);
  void PlayScissors(spa::HairSpa3& v);

  [[nodiscard]] float Fill() const;
  [[nodiscard]] bool NextShown() const;
  [[nodiscard]] std::vector<engine::Vec3> BubblePoints(const spa::SpaVariant& v) const;
  [[nodiscard]] std::vector<engine::Vec3> CombPartPoints(const spa::SpaVariant& v, int parts) const;
  [[nodiscard]] int LogCount(std::string_view text) { return tw.Log().Count(text); }

  engine::World& world() { return tw.world(); }

  testing_support::TestWorld tw;
  SpaScene scene;
  engine::AudioClipRef clip;
};

}  // namespace spa_test
