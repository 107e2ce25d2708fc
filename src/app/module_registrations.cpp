/*
 * Makes the components of every game module listed here known in one call, before any scene is
 * loaded.
 */
#include "app/module_registrations.h"

#include "ads/register_ads_components.h"
#include "analytics/register_analytics_components.h"
#include "braid/register_braid_components.h"
#include "core/register_core_components.h"
#include "dressup/register_dressup_components.h"
#include "flow/register_flow_components.h"
#include "gate/register_gate_components.h"
#include "photo/register_photo_components.h"
#include "promo/register_promo_components.h"
#include "publisher/register_publisher_components.h"
#include "spa/register_spa_components.h"

namespace app {

// GameApp::Make calls this first, ahead of building the world, and does so for each GameApp, so a
// second run in the same process repeats every registration below.
void RegisterGameModules() {
  core::RegisterCoreComponents();
  flow::RegisterFlowComponents();
  gate::RegisterGateComponents();
  analytics::RegisterAnalyticsComponents();
  publisher::RegisterPublisherComponents();
  ads::RegisterAdsComponents();
  spa::RegisterSpaComponents();
  braid::RegisterBraidComponents();
  dressup::RegisterDressupComponents();
  photo::RegisterPhotoComponents();
  promo::RegisterPromoComponents();
}

}  // namespace app
