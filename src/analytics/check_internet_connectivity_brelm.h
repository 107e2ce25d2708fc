#pragma once
// The one-shot connectivity ping of the start-up: pings the configured address and answers
// whether the round trip was short enough.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/instance_slot.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace analytics {

class CheckInternetConnectivity_Brelm final : public engine::Behaviour {
  GAME_COMPONENT(CheckInternetConnectivity_Brelm)
 public:
  /// resp: the connection is good; ping: the round trip in ms (-1 for a failed ping).
  using Callback = std::function<void(bool resp, int ping)>;

  /// The remote-settings flag that holds the address to ping (shared with the ad layer's
  /// connection test); empty by default, which makes every ping fail.
  static constexpr std::string_view kPingTargetFlag = "PingTarget";
  /// A round trip up to this many ms is a good connection.
  static constexpr int kGoodPingMs = 119;

  ~CheckInternetConnectivity_Brelm() override;

  /// The first component of this kind that was created (while it lives).
  [[nodiscard]] static CheckInternetConnectivity_Brelm* instance() { return _instance.Get(); }

  /// Pings the configured target and later calls `action` once; while a check runs, a new
  /// request is dropped and its `action` never called.
  void CheckInternetConnection(Callback action);
  /// The same with a given address and without the busy guard.
  void CheckPing(std::string ip, Callback action);

  /// Seconds of frame time the check may take (each 0.05 s wait adds one frame's time).
  float timeOut = 1.0f;
  float tempTime = 0.0f;
  bool busy = false;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Task PingTask(std::string ip, Callback action);
  static std::string PingTarget();

  static inline engine::InstanceSlot<CheckInternetConnectivity_Brelm> _instance;
};

}  // namespace analytics
