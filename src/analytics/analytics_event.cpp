/*
 * Builds analytics events as ordered key-value entries and writes them as JSON text. A value is
 * unset, a text or a nested event, so writing and clearing both recurse through the nesting. The
 * Single factories make one-entry events and refuse a null key, while a null text value is kept as
 * unset and written as null.
 */
#include "analytics/analytics_event.h"

#include <fmt/format.h>

namespace analytics {
namespace {

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Declared ahead because AppendValue and AppendMap call each other.
void AppendMap(std::string& out, const AnalyticsEvent& map);

void AppendValue(std::string& out, const EventValue& value) {
  switch (value.kind) {
    case EventValue::Kind::Unset:
      out += "null";
      break;
    case EventValue::Kind::Text:
      AppendQuoted(out, value.text);
      break;
    case EventValue::Kind::Map:
      AppendMap(out, value.map);
      break;
  }
}

void AppendMap(std::string& out, const AnalyticsEvent& map) {
  out += '{';
  bool first = true;
  // Entries are written in stored order, and a repeated key would be written twice.
  for (const EventEntry& entry : map.entries()) {
    if (!first) out += ',';
    first = false;
    AppendQuoted(out, entry.key);
    out += ':';
    AppendValue(out, entry.value);
  }
  out += '}';
}

}  // namespace

EventValue EventValue::From(NullableText value) {
  EventValue v;
  if (value) {
    v.kind = Kind::Text;
    v.text = std::string(*value);
  }
  return v;
}

std::optional<AnalyticsEvent> AnalyticsEvent::Single(NullableText key, NullableText value) {
  if (!key) return std::nullopt;
  AnalyticsEvent event;
  event.entries_.push_back(EventEntry{std::string(*key), EventValue::From(value)});
  return event;
}

std::optional<AnalyticsEvent> AnalyticsEvent::Single(NullableText key, AnalyticsEvent nested) {
  if (!key) return std::nullopt;
  AnalyticsEvent event;
  EventValue value;
  value.kind = EventValue::Kind::Map;
  value.map = std::move(nested);
  event.entries_.push_back(EventEntry{std::string(*key), std::move(value)});
  return event;
}

std::string AnalyticsEvent::ToString() const {
  std::string out;
  AppendMap(out, *this);
  return out;
}

int AnalyticsEvent::UnsetValuesWhere(const std::function<bool(std::string_view key)>& matches) {
  int unset = 0;
  for (EventEntry& entry : entries_) {
    if (matches(entry.key)) {
      // Counts only values that were still set, so a second pass with the same test returns 0. The
      // entry itself stays, with its key. A matching map is cleared whole and counts as one,
      // whatever it holds.
      if (entry.value.kind != EventValue::Kind::Unset) ++unset;
      entry.value = EventValue{};
    } else if (entry.value.kind == EventValue::Kind::Map) {
      unset += entry.value.map.UnsetValuesWhere(matches);
    }
  }
  return unset;
}

bool AnalyticsEvent::operator==(const AnalyticsEvent& other) const {
  return entries_ == other.entries_;
}

}  // namespace analytics
