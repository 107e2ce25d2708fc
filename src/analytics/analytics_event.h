#pragma once
// An analytics event: a map from text keys to values that are text (possibly empty), unset,
// or a nested map of the same kind. Keys keep the order they were added in.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analytics {

/// Text that may be unset, which is not the same as empty: the game passes both.
using NullableText = std::optional<std::string_view>;

struct EventEntry;

class AnalyticsEvent {
 public:
  /// A map of one entry { key: value }; absent when the key is unset (a map cannot hold it).
  [[nodiscard]] static std::optional<AnalyticsEvent> Single(NullableText key, NullableText value);
  [[nodiscard]] static std::optional<AnalyticsEvent> Single(NullableText key,
                                                            AnalyticsEvent nested);

  [[nodiscard]] const std::vector<EventEntry>& entries() const { return entries_; }
  /// JSON-like text with every key and text escaped, unset shown as null:
  /// {"Hair Spa":"Completed"}, {"Intersitial Events":null}, {"a":{"b":""}}.
  [[nodiscard]] std::string ToString() const;
  bool operator==(const AnalyticsEvent& other) const;
  /// Unsets the value of every entry, at any depth, whose key `matches`; the keys stay, so
  /// the event keeps its shape. The number of values unset.
  int UnsetValuesWhere(const std::function<bool(std::string_view key)>& matches);

 private:
  std::vector<EventEntry> entries_;
};

struct EventValue {
  enum class Kind { Unset, Text, Map };
  Kind kind = Kind::Unset;
  std::string text;
  AnalyticsEvent map;

  [[nodiscard]] static EventValue From(NullableText value);
  bool operator==(const EventValue& other) const = default;
};

struct EventEntry {
  std::string key;
  EventValue value;
  bool operator==(const EventEntry& other) const = default;
};

}  // namespace analytics
