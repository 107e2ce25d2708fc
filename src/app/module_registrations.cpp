#include "app/module_registrations.h"

// The build defines GAME_HAS_<MODULE> for each module library it links (src/app/CMakeLists.txt).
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

namespace app {

void RegisterGameModules() {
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

}  // namespace app
