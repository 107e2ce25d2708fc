/*
 * Times one ping and reports through a callback whether it was fast enough. CheckPings drops the
 * previous attempt and starts PingTask, which polls m_Ping once a frame until it is done or
 * Timeout has passed. The limits come from the ads settings record when the reply arrives.
 */
#include "ads/internet_speed_test.h"

#include "ads/ads_remote_settings.h"
#include "ads/mobile_toast.h"
#include "analytics/check_internet_connectivity_brelm.h"
#include "platform/device/device_locator.h"
#include "platform/engine/fields.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace ads {
namespace {

// A ping that cannot even start (no target, no ping service) is a failed one.
class FailedPing final : public net::Ping {
 public:
  [[nodiscard]] bool isDone() override { return true; }
  // A negative time fails the `t >= 1` test in PingTask, so the callback gets false.
  [[nodiscard]] int time() const override { return -1; }
};

}  // namespace

std::string InternetSpeedTest::pingIP() {
  device::DeviceServices* services = device::CurrentDeviceServices();
  return services != nullptr ? services->remoteFlags.GetString(analytics::CheckInternetConnectivity_Brelm::kPingTargetFlag)
                             : std::string();
}

void InternetSpeedTest::CheckPings(Result result) {
  // The old coroutine is stopped before its ping is destroyed, because PingTask dereferences
  // m_Ping on every pass.
  StopAllCoroutines();
  m_Ping.reset();
  StartCoroutine(PingTask(std::move(result)));
}

engine::Task InternetSpeedTest::PingTask(Result result) {
  co_await engine::WaitForEndOfFrame{};
  const std::string target = pingIP();
  device::DeviceServices* services = device::CurrentDeviceServices();
  if (target.empty() || services == nullptr || !services->ping) {
    game_log::Warn("InternetSpeedTest: no ping target or ping service; counted as a failed ping");
    m_Ping = std::make_unique<FailedPing>();
  } else {
    m_Ping = services->ping->Start(target);
  }
  float elapsed = 0;
  for (;;) {
    if (m_Ping->isDone()) {
      const int t = m_Ping->time();
      m_Ping.reset();
      const AdsRemoteSettings& settings = AdsRemoteSettings::Instance();
      if (t > settings.AdmobPings) co_return;  // too slow for any network: no answer
      // With limits of 250 and 600: 100 ms gives true, 250 to 600 gives false, 601 makes no call.
      if (result) result(t >= 1 && t < settings.MediationPings);
      co_return;
    }
    // Unscaled time keeps the timeout running while the game clock is stopped.
    elapsed += world().time().unscaledDeltaTime();
    if (elapsed > Timeout) {
      m_Ping.reset();
      MobileToast::Show(MobileToast::kPoorInternet, true);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void InternetSpeedTest::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, Timeout); }

}  // namespace ads
