#pragma once
// The full-screen ad a play scene asks for at a named moment (home, next, after thirty seconds).

namespace play {

/// Asks the ads manager for an interstitial at `placement`; a scene without an ads manager (a
/// test scene) asks nothing.
void ShowInterstitial(const char* placement);

}  // namespace play
