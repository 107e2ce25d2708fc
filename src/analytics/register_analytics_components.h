#pragma once

namespace analytics {

/// Makes the analytics components known by name to every world made from now on (scene
/// files name them). Idempotent; call once at start-up.
void RegisterAnalyticsComponents();

}  // namespace analytics
