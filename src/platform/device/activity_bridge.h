#pragma once
// The bridge to the current activity on the phone's native side: the game calls its methods by
// name ("ReciveMessageFromVantor" with a message type and a text, flag queries such as
// "getIntersFlag"). On the desktop the publisher's in-process stand-in answers them.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace device {

/// An argument of an activity method.
using ActivityArg = std::variant<int, std::string>;
/// What an activity method returned: nothing (monostate), a bool, an int, a 64-bit int or text.
using ActivityValue = std::variant<std::monostate, bool, int, std::int64_t, std::string>;
/// The return type the caller expects, so a native side can tell a query from a command.
enum class ActivityReturn { Void, Bool, Int, Long, String };

/// Main thread only. A failed call (no activity, no such method, the method threw) is an
/// absent result, never an exception; the caller logs it in its own words.
class ActivityBridge {
 public:
  virtual ~ActivityBridge() = default;
  ActivityBridge(const ActivityBridge&) = delete;
  ActivityBridge& operator=(const ActivityBridge&) = delete;

  /// Calls a method for its effect, e.g. Call("ReciveMessageFromVantor", 3, ""); false when
  /// the call failed.
  template <class... A>
  bool Call(std::string_view method, A&&... args) {
    return Run(method, ActivityReturn::Void, std::forward<A>(args)...).has_value();
  }
  /// Queries; absent when the call failed or answered another type (that is logged here).
  template <class... A>
  [[nodiscard]] std::optional<bool> CallBool(std::string_view method, A&&... args) {
    return As<bool>(method, Run(method, ActivityReturn::Bool, std::forward<A>(args)...));
  }
  template <class... A>
  [[nodiscard]] std::optional<int> CallInt(std::string_view method, A&&... args) {
    return As<int>(method, Run(method, ActivityReturn::Int, std::forward<A>(args)...));
  }
  /// An int answer widens to 64 bits.
  template <class... A>
  [[nodiscard]] std::optional<std::int64_t> CallLong(std::string_view method, A&&... args) {
    auto value = Run(method, ActivityReturn::Long, std::forward<A>(args)...);
    if (value && std::holds_alternative<int>(*value)) return std::get<int>(*value);
    return As<std::int64_t>(method, std::move(value));
  }
  template <class... A>
  [[nodiscard]] std::optional<std::string> CallString(std::string_view method, A&&... args) {
    return As<std::string>(method, Run(method, ActivityReturn::String, std::forward<A>(args)...));
  }

 protected:
  ActivityBridge() = default;

  /// The one operation a native side implements: run `method` with `args`; absent on failure.
  /// `expected` says what the caller will read (a command expects Void and ignores the value).
  [[nodiscard]] virtual std::optional<ActivityValue> Invoke(std::string_view method, std::span<const ActivityArg> args,
                                                            ActivityReturn expected) = 0;

 private:
  template <class... A>
  std::optional<ActivityValue> Run(std::string_view method, ActivityReturn expected, A&&... args) {
    const std::array<ActivityArg, sizeof...(A)> packed{ToArg(std::forward<A>(args))...};
    return Invoke(method, packed, expected);
  }
  static ActivityArg ToArg(int value) { return value; }
  static ActivityArg ToArg(std::string_view text) { return std::string(text); }
  template <class T>
  std::optional<T> As(std::string_view method, std::optional<ActivityValue> value) {
    if (!value) return std::nullopt;
    if (T* typed = std::get_if<T>(&*value)) return std::move(*typed);
    ReportWrongType(method, value->index());
    return std::nullopt;
  }
  void ReportWrongType(std::string_view method, std::size_t index);
};

}  // namespace device
