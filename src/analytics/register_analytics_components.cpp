/*
 * Hands the engine the list of this module's component types, so that scene files can name them. A
 * new component type needs its own Register line in this list.
 */
#include "analytics/register_analytics_components.h"

#include <mutex>

#include "analytics/app_metrica_calling_velkor.h"
#include "analytics/check_internet_connectivity_brelm.h"
#include "analytics/event_reporting.h"
#include "analytics/firebase_manager.h"
#include "analytics/ga_events.h"
#include "analytics/initialize_firebase_brelm.h"
#include "analytics/start_game_analytics.h"
#include "analytics/thread_dispatcher.h"
#include "platform/engine/component_registry.h"

namespace analytics {

void RegisterAnalyticsComponents() {
  static std::once_flag once;
  // A second caller waits until the first has finished, so the list has been handed over whenever
  // a call returns, and it is added only once.
  std::call_once(once, [] {
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      registry.Register<AppMetrica_Calling_Velkor>();
      registry.Register<CheckInternetConnectivity_Brelm>();
      registry.Register<EventReporting>();
      registry.Register<FirebaseManager>();
      registry.Register<GAEvents>();
      registry.Register<InitializeFirebase_Brelm>();
      registry.Register<StartGameAnalytics>();
      registry.Register<ThreadDispatcher>();
    });
  });
}

}  // namespace analytics
