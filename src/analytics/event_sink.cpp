#include "analytics/event_sink.h"

#include <atomic>

#include "platform/log/log.h"

namespace analytics {
namespace {

std::atomic<EventSink*> currentSink{nullptr};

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
  if (capacity_ == 0) return;
  if (events_.size() == capacity_) events_.pop_front();
  events_.push_back(event);
}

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
  static RecordingEventSink* const sink = new RecordingEventSink();  // outlives every caller
  return *sink;
}

EventSink& CurrentEventSink() {
  EventSink* sink = currentSink.load(std::memory_order_acquire);
  return sink != nullptr ? *sink : DefaultEventSink();
}

void SetEventSink(EventSink* sink) { currentSink.store(sink, std::memory_order_release); }

ScopedEventSink::ScopedEventSink(EventSink& sink) : previous_(currentSink.exchange(&sink)) {}
ScopedEventSink::~ScopedEventSink() { currentSink.store(previous_); }

void Emit(RecordedEvent event) {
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
  recorded.text = event.ToString();
  recorded.event = std::move(event);
  Emit(std::move(recorded));
}

}  // namespace analytics
