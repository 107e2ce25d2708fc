/*
 * Turns the object's lifecycle steps into publisher ad calls. Each step hands its own pair of
 * lists to Run, which goes through them with ShowAds and HidenAds. Those two are static and keep
 * no state, so what is on screen is known only to the publisher's SDK manager.
 */
#include "ads/ui_show_ads.h"

#include "platform/engine/fields.h"
#include "publisher/mine_sdk_manager.h"

namespace ads::Gorbleton {

void UIShowAds::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, StartShowList);
  GAME_FIELD(v, StartHidenList);
  GAME_FIELD(v, OnEnableShowList);
  GAME_FIELD(v, OnEnableHidenList);
  GAME_FIELD(v, OnDestroyShowList);
  GAME_FIELD(v, OnDestroyHidenList);
  GAME_FIELD(v, OnDisableShowList);
  GAME_FIELD(v, OnDisableHidenList);
}

void UIShowAds::Run(const std::vector<adsType>& show, const std::vector<adsType>& hide) {
  // Shows come first, each list in its own order, so a format in both lists ends hidden: Banner in
  // both is shown, then hidden.
  for (adsType a : show) ShowAds(a);
  for (adsType a : hide) HidenAds(a);
}

void UIShowAds::Start() { Run(StartShowList, StartHidenList); }
void UIShowAds::OnEnable() { Run(OnEnableShowList, OnEnableHidenList); }
void UIShowAds::OnDisable() { Run(OnDisableShowList, OnDisableHidenList); }
void UIShowAds::OnDestroy() { Run(OnDestroyShowList, OnDestroyHidenList); }

void UIShowAds::ShowAds(adsType ads) {
  publisher::MineSDKManager& sdk = publisher::MineSDKManager::Instance();
  // A value outside the enumeration matches no case and does nothing.
  switch (ads) {
    case adsType::Banner: sdk.ShowBanner("0"); break;
    case adsType::Inters: sdk.ShowInters(); break;
    case adsType::BigNative: sdk.ShowBigNative(); break;
  }
}

void UIShowAds::HidenAds(adsType ads) {
  publisher::MineSDKManager& sdk = publisher::MineSDKManager::Instance();
  switch (ads) {
    case adsType::Banner: sdk.HidenBanner(); break;
    case adsType::Inters: break;  // an interstitial closes itself
    case adsType::BigNative: sdk.HidenBigNative(); break;
  }
}

}  // namespace ads::Gorbleton
