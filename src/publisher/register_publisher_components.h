#pragma once

namespace publisher {

/// Makes the publisher components known by name to every world made from now on (scene
/// files name them). Idempotent; call once at start-up.
void RegisterPublisherComponents();

}  // namespace publisher
