/*
 * Passes received settings text on to the shared settings record.
 */
#include "ads/fetch_ads_remote_settings.h"

#include "ads/ads_remote_settings.h"
#include "platform/engine/fields.h"

namespace ads {

void FetchAdsRemoteSettings::ParseData(const std::string& data) {
  // An empty object, "{}", has two characters and is dropped here too.
  if (data.size() < 3) return;
  AdsRemoteSettings::Instance().Save(data);
}

void FetchAdsRemoteSettings::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, Initialize);
  GAME_METHOD(m, ParseData);
}

}  // namespace ads
