#pragma once

namespace gate {

/// Makes the parental gate's behaviour known by name to every world made from now on.
/// Idempotent; the app and tests call it once.
void RegisterGateComponents();

}  // namespace gate
