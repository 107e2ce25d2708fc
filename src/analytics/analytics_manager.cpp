/*
 * Turns lists of up to four strings into the texts of placement and custom events. The two report
 * methods check the list and pass a RecordedEvent holding only raw entries to Emit, which comes
 * back to FormatEvents for the texts. Formatting goes through one scratch buffer per world, so it
 * belongs on the main thread; custom events get there through the ThreadDispatcher queue.
 */
#include "analytics/analytics_manager.h"

#include "analytics/event_sink.h"
#include "analytics/thread_dispatcher.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace analytics {
namespace {

engine::WorldStatic<std::string> formatBuffer{};

}  // namespace

std::string& AnalyticsManager::stringBuilder() {
  if (engine::World* world = engine::World::CurrentOrNull()) return formatBuffer.In(*world);
  // Formatting is pure text work: with no world (a tool, a test of the formatter) it needs no
  // game, only a buffer that every use clears first.
  thread_local std::string spare;
  return spare;
}

// Over-long lists count as empty too, so a five-entry list is dropped whole, not cut to four.
bool AnalyticsManager::IsNullOrEmpty(const std::optional<std::vector<std::string>>& value) {
  return !value || value->empty() || value->size() > kMaxPlacementEntries;
}

// Needs at least one entry: with none, size() - 1 would wrap around. For a, b, c the loop writes
// {"a":{"b": and then "c" and two closing braces follow; a single entry gives just "a" in quotes,
// without braces.
void AnalyticsManager::AppendNested(std::span<const std::string> data) {
  std::string& out = stringBuilder();
  const std::size_t last = data.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    out += "{\"";
    out += data[i];
    out += "\":";
  }
  out += '"';
  out += data[last];
  out += '"';
  out.append(last, '}');
}

void AnalyticsManager::FormatEvents(std::string& apJson, std::string& gaEvent, std::string& fbEvent,
                                    std::span<const std::string> data) {
  std::string& buffer = stringBuilder();
  if (data.empty()) {
    game_log::Error("AnalyticsManager.FormatEvents: no entries to format");
    apJson.clear();
    gaEvent.clear();
    fbEvent.clear();
    return;
  }
  buffer.clear();
  AppendNested(data);
  apJson = buffer;

  buffer.clear();
  for (const std::string& entry : data) {
    buffer += ':';
    buffer += entry;
  }
  gaEvent = buffer;

  buffer.clear();
  for (const std::string& entry : data) {
    buffer += '_';
    buffer += entry;
  }
  fbEvent = buffer;
}

std::string AnalyticsManager::GetJsonFromParams(std::span<const std::string> data) {
  if (data.empty()) {
    game_log::Error("AnalyticsManager.GetJsonFromParams: no entries to format");
    return {};
  }
  std::string& buffer = stringBuilder();
  buffer.clear();
  AppendNested(data);
  return buffer;
}

void AnalyticsManager::ReportPlacementEvent(AdNetwork /*network*/, AdFormat format) {
  const std::optional<std::vector<std::string>>& placement = PlacementName.Get();
  if (IsNullOrEmpty(placement)) return;
  RecordedEvent event;
  event.kind = EventKind::Placement;
  event.format = EventText(format);
  // Copied, so PlacementName keeps its list for the next report and Emit may shorten its own.
  event.entries = *placement;
  Emit(std::move(event));
}

void AnalyticsManager::ReportCustomEvent(AnalyticsType /*type*/,
                                         std::optional<std::vector<std::string>> data) {
  if (IsNullOrEmpty(data)) return;
  ThreadDispatcher::Enqueue([entries = std::move(*data)] {
    RecordedEvent event;
    event.kind = EventKind::Custom;
    event.entries = entries;
    Emit(std::move(event));
  });
}

}  // namespace analytics
