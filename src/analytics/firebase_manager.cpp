/*
 * Resets the current world's flag to false and starts nothing.
 */
#include "analytics/firebase_manager.h"

namespace analytics {

void FirebaseManager::Initialize() { hasInitialized = false; }

}  // namespace analytics
