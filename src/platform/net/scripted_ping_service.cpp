/*
 * Gives tests pings whose outcome is fixed in advance. Start records the address and copies the
 * current settings into the new ping, so later SetReply or SetNeverAnswers calls leave pings
 * already started unchanged. The mutex guards the service's settings and targets; the pings
 * themselves take no lock.
 */
#include "platform/net/ping.h"

namespace net {
namespace {

class ScriptedPing final : public Ping {
 public:
  ScriptedPing(int timeMs, int polls, bool never) : timeMs_(timeMs), pollsLeft_(polls), never_(never) {}

  [[nodiscard]] bool isDone() override {
    if (never_) return false;
    // Stops at zero, so further polls stay done; with 2 polls the first call gives false and the
    // second true.
    if (pollsLeft_ > 0) --pollsLeft_;
    return pollsLeft_ <= 0;
  }
  [[nodiscard]] int time() const override { return (!never_ && pollsLeft_ <= 0) ? timeMs_ : -1; }

 private:
  int timeMs_;
  int pollsLeft_;
  bool never_;
};

}  // namespace

std::unique_ptr<Ping> ScriptedPingService::Start(std::string_view address) {
  std::lock_guard lock(mutex_);
  targets_.emplace_back(address);
  if (address.empty()) return std::make_unique<ScriptedPing>(-1, 0, false);  // as on the device
  return std::make_unique<ScriptedPing>(timeMs_, polls_, never_);
}

void ScriptedPingService::SetReply(int timeMs, int polls) {
  std::lock_guard lock(mutex_);
  timeMs_ = timeMs;
  polls_ = polls;
  // Ends the effect of an earlier SetNeverAnswers.
  never_ = false;
}

void ScriptedPingService::SetNeverAnswers() {
  std::lock_guard lock(mutex_);
  never_ = true;
}

std::vector<std::string> ScriptedPingService::Targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

}  // namespace net
