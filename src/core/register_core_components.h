#pragma once

namespace core {

/// Makes the core components known by name to every world made from now on, so scene files
/// can name them. Idempotent; call once at start-up.
void RegisterCoreComponents();

}  // namespace core
