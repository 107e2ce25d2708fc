#include "ads/ab_testing_script.h"

#include "platform/engine/world.h"
#include "platform/store/key_value_store.h"

namespace ads {

void ABTestingScript::Start() {
  store::KeyValueStore& prefs = world().prefs();
  if (prefs.GetInt("GameLaunchMisWold", 0) != 0) return;
  // Both network states lead to scenario 0: the switch has one scenario today.
  prefs.SetInt("GameScenario", 0);
}

}  // namespace ads
