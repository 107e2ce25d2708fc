/*
 * Rotates through the ad-unit ids of one ad type and passes ad events on to the publisher's result
 * handlers. Init copies the ids, loads once and starts a repeating timer; loadAD picks the next id
 * unless an ad is loaded or too many loads have failed. The platform reports back through OnLoad,
 * OnShow and OnClose, whose isload and failnum decide whether the next loadAD does anything.
 */
#include "publisher/qorr_ad_interface.h"

#include "platform/engine/component.h"
#include "platform/engine/handles.h"
#include "platform/engine/world_static.h"
#include "platform/log/log.h"
#include "publisher/zelt_sdk_interface.h"

namespace publisher {

ZeltAdConfig& ZeltAdConfig::Shared() {
  static engine::WorldStatic<ZeltAdConfig> config{};
  return config.Get();
}

QorrAdInterface::QorrAdInterface(ZeltSDKInterface& results, ZeltAdConfig& config)
    : results_(results), config_(config) {}

// The lists are copied, so later changes to the configuration are not seen until Init runs again.
// adtype has to be set before the timer starts, since each reload reads it.
void QorrAdInterface::Init(int type, engine::Behaviour& host) {
  adtype = type;
  bannerAdvertId = config_.bannerAdvertId;
  intersAdvertId = config_.intersAdvertId;
  incentiveVideoAdvertId = config_.incentiveVideoAdvertId;
  nativeBannerAdvertId = config_.nativeBannerAdvertId;
  nativeIntersAdvertId = config_.nativeIntersAdvertId;
  nativeBigPictureAdvertId = config_.nativeBigPictureAdvertId;
  floatIconAdvertId = config_.floatIconAdvertId;
  loadAD(type);
  ScheduleReload(host);
}

// Each run arms the next one. The chain goes on even while loadAD declines, so loading resumes by
// itself once the failure count is reset.
void QorrAdInterface::ScheduleReload(engine::Behaviour& host) {
  // A delayed call of the host stops with the host; the handle covers this side.
  host.Invoke(reload_.Guard([this, &host] {
    loadAD(adtype);
    ScheduleReload(host);
  }),
              kReloadSeconds);
}

const std::vector<std::string>* QorrAdInterface::ListFor(int type) const {
  switch (type) {
    case 1:
      return &bannerAdvertId;
    case 2:
      return &intersAdvertId;
    case 3:
    case 4:
      return &incentiveVideoAdvertId;
    case 5:
      return &nativeBigPictureAdvertId;
    case 6:
      return &floatIconAdvertId;
    case 8:
      return &nativeBannerAdvertId;
    case 9:
      return &nativeIntersAdvertId;
    default:
      return nullptr;
  }
}

// While an answer is pending isload is still false, so the next tick asks for the following id.
void QorrAdInterface::loadAD(int type) {
  if (isload || failnum > kMaxFailedLoads) return;
  const std::vector<std::string>* list = ListFor(type);
  if (list != nullptr && !list->empty()) {
    // Type 4 shares its list with type 3 but runs one ahead: with three ids and nextnum 2, type 3
    // takes index 2 and type 4 takes 3 % 3 = 0.
    const int k = type == 4 ? nextnum + 1 : nextnum;
    const auto n = static_cast<long long>(list->size());
    // A negative remainder would index before the list; nextnum only grows, but wraps.
    const long long index = ((static_cast<long long>(k) % n) + n) % n;
    adid = (*list)[static_cast<std::size_t>(index)];
    game_log::Debugf("{} load {} (type {})", TAG, game_log::Untrusted(adid), type);
    LoadPlatformAd(adid);
  }
  ++nextnum;
}

void QorrAdInterface::OnLoad(bool loaded, const std::string& msg) {
  isload = loaded;
  // The tenth failure in a row makes this 10, which is above kMaxFailedLoads, and loadAD then
  // stops asking until a success, a show or a close sets it to 0.
  failnum = loaded ? 0 : failnum + 1;
  if (!loaded) game_log::Debugf("{} load failed ({}): {}", TAG, failnum, game_log::Untrusted(msg));
}

void QorrAdInterface::OnShow(bool shown, const std::string& /*msg*/) {
  isShow = shown;
  failnum = 0;
}

void QorrAdInterface::OnClose() {
  failnum = 0;
  // Must be cleared before loadAD, which returns at once while an ad counts as loaded.
  isload = false;
  isShow = false;
  loadAD(adtype);
}

void QorrAdInterface::AdCallback(const std::string& id, int adStatus, int adType) {
  AdParams params;
  params.platform = "weixin";
  params.adCode = id;
  params.adSource = std::to_string(adType);
  params.adType = adType;
  params.adStatus = adStatus;
  // Counted before the handler runs, so a handler that reads the count sees this close included.
  if (adType == AdParams::AD_TYPE_BANNER && adStatus == AdParams::AD_CLOSE)
    ++config_.bannerCloseCount;
  if (ZeltSDKInterface::AdResult* slot = results_.ResultHandlerFor(adType)) {
    // Called through a copy because the handler may request another ad, which replaces the slot
    // while it is still running.
    const ZeltSDKInterface::AdResult handler = *slot;
    if (handler) handler(params);
  }
  // The publisher's analytics (TrackAdEvent) would get it here; none is attached.
  game_log::Debugf("{} ad event {} status {} type {}", TAG, game_log::Untrusted(id), adStatus,
                   adType);
}

void QorrAdInterface::RewardCallBack(const std::string& code) {
  const ZeltSDKInterface::TextResult handler = results_.OnRewardVideo;
  if (handler) handler(code);
}

}  // namespace publisher
