/*
 * Stands in for the activity in tests: Invoke records the call, runs the hook, and only then works
 * out the answer.
 */
#include "platform/device/test/recording_activity_bridge.h"

namespace device {

void RecordingActivityBridge::SetAnswer(std::string method, ActivityValue value) {
  answers_.insert_or_assign(std::move(method), std::move(value));
}

void RecordingActivityBridge::ClearAnswer(const std::string& method) { answers_.erase(method); }

std::vector<ActivityCall> RecordingActivityBridge::CallsTo(std::string_view method) const {
  std::vector<ActivityCall> matching;
  for (const ActivityCall& call : calls_)
    if (call.method == method) matching.push_back(call);
  return matching;
}

std::optional<ActivityValue> RecordingActivityBridge::Invoke(std::string_view method, std::span<const ActivityArg> args,
                                                             ActivityReturn expected) {
  calls_.push_back({std::string(method), {args.begin(), args.end()}, expected});
  // The hook may record more calls; copy first so the reference it gets stays valid.
  if (hook_) {
    const ActivityCall call = calls_.back();
    hook_(call);
  }
  // Tested after the recording and the hook, so calls made while detached still show up in Calls.
  if (!attached_) return std::nullopt;
  const auto it = answers_.find(method);
  // A scripted answer comes before the default for Void and is returned as it is, without
  // comparing its type with `expected`.
  if (it != answers_.end()) return it->second;
  if (expected == ActivityReturn::Void) return ActivityValue{};
  return std::nullopt;
}

}  // namespace device
