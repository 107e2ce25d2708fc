#pragma once

namespace ads {

/// Makes the ad layer's components known by name to every world made from now on, so scene
/// files can name them. Idempotent; call once at start-up.
void RegisterAdsComponents();

}  // namespace ads
