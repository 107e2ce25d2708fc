#pragma once

namespace play {

/// Registers the kit's components (the small looping effects) under their scene-file names.
/// Every module whose scenes use them calls it; it registers once.
void RegisterPlayComponents();

}  // namespace play
