// Registers the components of every game module linked into this test, before any test makes
// its world, so the scene files may name them.
#include <gtest/gtest.h>

#if GAME_HAS_CORE
#include "core/register_core_components.h"
#endif
#if GAME_HAS_CORE_FLOW
#include "core/flow/register_flow_components.h"
#endif
#if GAME_HAS_ANALYTICS
#include "analytics/register_analytics_components.h"
#endif
#if GAME_HAS_PUBLISHER
#include "publisher/register_publisher_components.h"
#endif
#if GAME_HAS_ADS
#include "ads/register_ads_components.h"
#endif

namespace {

class GameComponents : public ::testing::Environment {
 public:
  void SetUp() override {
#if GAME_HAS_CORE
    core::RegisterCoreComponents();
#endif
#if GAME_HAS_CORE_FLOW
    core::RegisterFlowComponents();
#endif
#if GAME_HAS_ANALYTICS
    analytics::RegisterAnalyticsComponents();
#endif
#if GAME_HAS_PUBLISHER
    publisher::RegisterPublisherComponents();
#endif
#if GAME_HAS_ADS
    ads::RegisterAdsComponents();
#endif
  }
};

// gtest owns the environment once added.
[[maybe_unused]] const ::testing::Environment* const kGameComponents =
    ::testing::AddGlobalTestEnvironment(new GameComponents);

}  // namespace
