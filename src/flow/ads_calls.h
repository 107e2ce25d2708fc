#pragma once
// The ad requests of the start-up, loading and menu scenes. The ads manager lives on the splash
// scene's kept object; a scene opened without it (tests, a scene started on its own in the
// editor) simply shows no ads.
namespace flow::ads_calls {

void Initialize_AdNetworks();
void ShowBanner();
void HideBanner();
void ShowMREC();
void HideMREC();

}  // namespace flow::ads_calls
