#pragma once

namespace dressup {

/// Registers the dress-up and reward components by the names scene files use (once per process).
void RegisterDressupComponents();

}  // namespace dressup
