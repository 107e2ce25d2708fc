#pragma once
// Where formed analytics events go. No analytics service is attached: the default sink keeps
// the latest events of the run in memory (tests and tools read them) and every event is also
// written to the debug log as one line. Attaching a service later means one more sink, no
// caller change.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/analytics_event.h"

namespace engine {
class World;
}

namespace analytics {

enum class EventKind {
  Event,      ///< a map event (scene, privacy and ad-place reports)
  Placement,  ///< the text of an ad-placement event, {"Interstitial":"HairSpaHome"}
  Custom,     ///< the three texts a custom event formats to
};

struct RecordedEvent {
  EventKind kind = EventKind::Event;
  /// The map of an Event (empty for the other kinds).
  AnalyticsEvent event;
  /// Event: the map as text; Placement: the event text; Custom: its nested-map text.
  std::string text;
  /// Custom only: the ":a:b" and "_a_b" forms.
  std::string gaEvent;
  std::string fbEvent;
  /// Placement and Custom: the list the texts are formed from (Emit forms them).
  std::vector<std::string> entries;
  /// Placement: the ad format's name, the event's outer key.
  std::string format;
};

class EventSink {
 public:
  virtual ~EventSink() = default;
  /// Called on the main thread once per formed event.
  virtual void Record(const RecordedEvent& event) = 0;
};

/// Keeps the latest `capacity` events (the oldest are dropped, so a long session cannot grow
/// it without bound). Thread-safe.
class RecordingEventSink final : public EventSink {
 public:
  explicit RecordingEventSink(std::size_t capacity = 1024) : capacity_(capacity) {}
  void Record(const RecordedEvent& event) override;
  [[nodiscard]] std::vector<RecordedEvent> Events() const;
  /// The `text` of every event kept, oldest first.
  [[nodiscard]] std::vector<std::string> Texts() const;
  void Clear();

 private:
  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<RecordedEvent> events_;
};

/// The sink events go to now: the one set last in the current world, or that world's
/// recording sink. Main thread.
[[nodiscard]] EventSink& CurrentEventSink();
/// The recording sink of the current world, used while no other sink is set: each run keeps
/// its own latest events. With no world running, a sink that keeps nothing. Main thread.
[[nodiscard]] RecordingEventSink& DefaultEventSink();
/// Sets the current world's sink; nullptr puts its recording sink back. The sink must outlive
/// its use. Main thread.
void SetEventSink(EventSink* sink);

/// Installs `sink` in the current world for its own lifetime and puts the previous one back
/// after (in the same world, even if another one is current by then); it must end before that
/// world does.
class ScopedEventSink {
 public:
  explicit ScopedEventSink(EventSink& sink);
  ~ScopedEventSink();
  ScopedEventSink(const ScopedEventSink&) = delete;
  ScopedEventSink& operator=(const ScopedEventSink&) = delete;

 private:
  engine::World* world_;
  EventSink* previous_;
};

/// Whether `key` names a device or advertising identifier (advertising id, IDFA, Android id,
/// device id, install id, ...; letters compared without case, '_' and '-').
[[nodiscard]] bool IsIdentifierKey(std::string_view key);

/// In a placement or custom list each entry but the last is the key of what follows it: from
/// the first entry that names an identifier, what follows is one empty value ({"a":{"IDFA":""}}).
/// The number of identifier values left out (0 or 1).
int LeaveOutIdentifiers(std::vector<std::string>& entries);

/// Forms the texts of a placement or custom event from its entries (and its format). Main
/// thread: it shares the formatter's buffer.
void FormListTexts(RecordedEvent& event);

/// Logs the event as one line and hands it to the current sink (main thread). In families
/// mode no event of any kind carries an identifier's value: a map event's are unset (the keys
/// stay, and so its shape), a list's are left out as LeaveOutIdentifiers says.
void Emit(RecordedEvent event);
/// Shorthand for a map event.
void EmitEvent(AnalyticsEvent event);

}  // namespace analytics
