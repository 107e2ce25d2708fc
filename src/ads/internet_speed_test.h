#pragma once
// The ping-based connection test: tells the ads manager whether the connection is good enough
// to try the mediation network first.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/net/ping.h"

namespace ads {

class InternetSpeedTest final : public engine::Behaviour {
  GAME_COMPONENT(InternetSpeedTest)
 public:
  using Result = std::function<void(bool pingIsFine)>;

  /// Real seconds a ping may take before the test gives up.
  float Timeout = 1.5f;
  /// The ping in flight, or none.
  std::unique_ptr<net::Ping> m_Ping;

  /// The address pinged: the remote-settings flag shared with the connectivity ping; empty
  /// unless configured, and an empty target fails at once.
  [[nodiscard]] static std::string pingIP();

  /// Cancels a check in flight (its `result` is never called), then pings and later calls
  /// `result` once: true for a round trip of 1 ms up to below MediationPings, false for a
  /// failed ping or one up to AdmobPings; no call at all for a slower reply or none within
  /// Timeout ("Poor Internet Connections!" is shown then).
  void CheckPings(Result result);

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Task PingTask(Result result);
};

}  // namespace ads
