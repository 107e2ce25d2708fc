#pragma once

namespace spa {

/// Registers every component of the hair spa by the name scene files use (once per process).
void RegisterSpaComponents();

}  // namespace spa
