#pragma once

namespace flow {

/// Makes the splash, loading, menu and small visual behaviours known by name to every world
/// made from now on, so scene files can name them. Idempotent; the app and tests call it once.
void RegisterFlowComponents();

}  // namespace flow
