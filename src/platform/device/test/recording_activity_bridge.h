#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device/activity_bridge.h"

namespace device {

struct ActivityCall {
  std::string method;
  std::vector<ActivityArg> args;
  ActivityReturn expected;
};

/// Records every call and answers from a script. A command (Void) succeeds unless the bridge
/// is detached; a query succeeds only with a scripted answer, as a missing method would fail.
class RecordingActivityBridge final : public ActivityBridge {
 public:
  /// Answers `method` with `value` from now on.
  void SetAnswer(std::string method, ActivityValue value);
  void ClearAnswer(const std::string& method);
  /// Detached: every call fails, like a phone with no current activity.
  void SetAttached(bool attached) { attached_ = attached; }
  /// Runs after each call is recorded, so a test can answer the way the native side would
  /// (for instance deliver a reward message). It runs before the answer is looked up, so it
  /// may SetAnswer for this very call.
  void OnCall(std::function<void(const ActivityCall&)> hook) { hook_ = std::move(hook); }

  [[nodiscard]] const std::vector<ActivityCall>& Calls() const { return calls_; }
  /// Calls of one method only.
  [[nodiscard]] std::vector<ActivityCall> CallsTo(std::string_view method) const;
  void ClearCalls() { calls_.clear(); }

 protected:
  [[nodiscard]] std::optional<ActivityValue> Invoke(std::string_view method, std::span<const ActivityArg> args,
                                                    ActivityReturn expected) override;

 private:
  std::map<std::string, ActivityValue, std::less<>> answers_;
  std::vector<ActivityCall> calls_;
  std::function<void(const ActivityCall&)> hook_;
  bool attached_ = true;
};

}  // namespace device
