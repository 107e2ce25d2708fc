/*
 * Carries each formed event to the log and to the current world's sink. Emit is the common path:
 * in families mode it first removes identifier values, then forms the list texts, logs one line
 * and records the event. Each world holds its own recording sink and an optional replacement for
 * it; with no world running, a sink of capacity zero takes the events.
 */
#include "analytics/event_sink.h"

#include "analytics/analytics_manager.h"

#include "platform/device/app_identity.h"
#include "platform/engine/per_world.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace analytics {
namespace {

// Where one world's events go: its own recording sink unless a test or tool set another.
class WorldSinks final : public engine::WorldExtension {
 public:
  explicit WorldSinks(engine::World& /*world*/) {}
  RecordingEventSink recording;
  // Not owned; null means that recording is in use.
  EventSink* current = nullptr;
};

// Keeps nothing: what events formed with no world running reach (they are still logged).
RecordingEventSink& NoWorldSink() {
  static RecordingEventSink* const sink = new RecordingEventSink(0);  // outlives every caller
  return *sink;
}

const char* KindLabel(EventKind kind) {
  switch (kind) {
    case EventKind::Event:
      return "Analytics event: ";
    case EventKind::Placement:
      return "Analytics placement event: ";
    case EventKind::Custom:
      return "Analytics custom event: ";
  }
  return "Analytics event: ";
}

}  // namespace

void RecordingEventSink::Record(const RecordedEvent& event) {
  std::lock_guard lock(mutex_);
  // Must come before the size test: at capacity 0 an empty deque would pass it, and pop_front on
  // an empty deque is undefined.
  if (capacity_ == 0) return;
  if (events_.size() == capacity_) events_.pop_front();
  events_.push_back(event);
}

// Returns a copy made under the lock, so the caller can walk it while new events are recorded.
std::vector<RecordedEvent> RecordingEventSink::Events() const {
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.end()};
}

std::vector<std::string> RecordingEventSink::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  texts.reserve(events_.size());
  for (const RecordedEvent& e : events_) texts.push_back(e.text);
  return texts;
}

void RecordingEventSink::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

RecordingEventSink& DefaultEventSink() {
  WorldSinks* sinks = engine::CurrentExtensionOrNull<WorldSinks>();
  return sinks != nullptr ? sinks->recording : NoWorldSink();
}

EventSink& CurrentEventSink() {
  WorldSinks* sinks = engine::CurrentExtensionOrNull<WorldSinks>();
  if (sinks == nullptr) return NoWorldSink();
  return sinks->current != nullptr ? *sinks->current : sinks->recording;
}

void SetEventSink(EventSink* sink) {
  if (WorldSinks* sinks = engine::CurrentExtensionOrNull<WorldSinks>("SetEventSink"))
    sinks->current = sink;
}

ScopedEventSink::ScopedEventSink(EventSink& sink)
    : world_(engine::World::CurrentOrNull()), previous_(nullptr) {
  if (world_ == nullptr) {
    engine::NoWorld::Report("ScopedEventSink");
    return;
  }
  WorldSinks& sinks = world_->Extension<WorldSinks>();
  // May be null, in which case the destructor puts the world's recording sink back.
  previous_ = sinks.current;
  sinks.current = &sink;
}

ScopedEventSink::~ScopedEventSink() {
  if (world_ != nullptr) world_->Extension<WorldSinks>().current = previous_;
}

// Folds ASCII capitals and drops separators, then compares the whole key: "Android_ID" becomes
// "androidid" and matches, while "my_idfa" becomes "myidfa" and does not.
bool IsIdentifierKey(std::string_view key) {
  std::string folded;
  for (const char c : key) {
    if (c == '_' || c == '-' || c == ' ') continue;
    folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  static constexpr std::string_view kIdentifiers[] = {
      "advertisingid", "adid",     "gaid",     "aaid",       "idfa",           "idfv",
      "androidid",     "deviceid", "imei",     "macaddress", "installationid", "installid",
      "appinstanceid", "userid",   "clientid", "uuid"};
  for (std::string_view id : kIdentifiers)
    if (folded == id) return true;
  return false;
}

int LeaveOutIdentifiers(std::vector<std::string>& entries) {
  // The last entry is a value, not a key, so it is not tested. Writing i + 1 < size() also keeps
  // an empty list from wrapping.
  for (size_t i = 0; i + 1 < entries.size(); ++i) {
    if (!IsIdentifierKey(entries[i])) continue;
    // Keeps the key and one slot after it: {"a", "IDFA", "x", "y"} matches at i = 1, shrinks to
    // three entries and ends as {"a", "IDFA", ""}. Anything nested deeper goes too, as it belonged
    // to the identifier.
    entries.resize(i + 2);
    entries[i + 1].clear();
    return 1;
  }
  return 0;
}

// A map event already has its text and is left alone, as is an empty list. A placement wraps the
// nested text under its format, so Interstitial with HairSpaHome gives
// {"Interstitial":"HairSpaHome"}; its other two texts are discarded.
void FormListTexts(RecordedEvent& event) {
  if (event.kind == EventKind::Event || event.entries.empty()) return;
  std::string apJson, gaEvent, fbEvent;
  AnalyticsManager::FormatEvents(apJson, gaEvent, fbEvent, event.entries);
  if (event.kind == EventKind::Placement) {
    event.text = "{\"" + event.format + "\":" + apJson + "}";
  } else {
    event.text = std::move(apJson);
    event.gaEvent = std::move(gaEvent);
    event.fbEvent = std::move(fbEvent);
  }
}

void Emit(RecordedEvent event) {
  if (device::FamiliesModeOn()) {
    // Families mode: whatever a report put in, no event of any kind names the child's device.
    const int leftOut = event.kind == EventKind::Event ? event.event.UnsetValuesWhere(IsIdentifierKey)
                                                       : LeaveOutIdentifiers(event.entries);
    if (leftOut > 0) {
      // The text was formed before the values were unset, so it has to be formed again or it would
      // still show them.
      if (event.kind == EventKind::Event) event.text = event.event.ToString();
      game_log::Warnf("analytics: families mode: {} identifier value(s) left out of the event", leftOut);
    }
  }
  // Has to follow the families-mode step, since the list texts are built from whatever entries
  // remain.
  FormListTexts(event);
  std::string line = KindLabel(event.kind);
  line += event.text;
  if (event.kind == EventKind::Custom) {
    line += " | ";
    line += event.gaEvent;
    line += " | ";
    line += event.fbEvent;
  }
  game_log::Info(line);
  CurrentEventSink().Record(event);
}

void EmitEvent(AnalyticsEvent event) {
  RecordedEvent recorded;
  // Taken before the move below, which leaves the map's contents unspecified. The kind stays at
  // its default, Event.
  recorded.text = event.ToString();
  recorded.event = std::move(event);
  Emit(std::move(recorded));
}

}  // namespace analytics
