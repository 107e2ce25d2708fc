/*
 * Turns scene and privacy-panel reports into map events and hands them to EmitEvent, which logs
 * and records them. Both selection operations run through FormSelection and differ only in the
 * operation name that an error line carries. The component part just keeps the instance slot in
 * step with the object's life.
 */
#include "analytics/app_metrica_calling_velkor.h"

#include <exception>

#include "analytics/event_sink.h"
#include "platform/log/log.h"

namespace analytics {
namespace {

void FormSelection(const char* operation, NullableText SelectionName, NullableText status) {
  // An exception while forming or emitting ends here as a log line, so the caller goes on.
  try {
    std::optional<AnalyticsEvent> event = AnalyticsEvent::Single(SelectionName, status);
    if (!event) {
      game_log::Errorf("{}: the selection name is unset; no event formed", operation);
      return;
    }
    EmitEvent(std::move(*event));
  } catch (const std::exception& e) {
    game_log::Errorf("{}: {}", operation, e.what());
  }
}

}  // namespace

AppMetrica_Calling_Velkor::~AppMetrica_Calling_Velkor() { instance_.ClearIf(this); }

void AppMetrica_Calling_Velkor::Start() { instance_.Set(this); }

void AppMetrica_Calling_Velkor::ReportEvent(NullableText /*myevent*/) {}

void AppMetrica_Calling_Velkor::SendEvent_MainSelection(NullableText SelectionName,
                                                        NullableText status) {
  FormSelection("SendEvent_MainSelection", SelectionName, status);
}

void AppMetrica_Calling_Velkor::SendEvent_OtherEvents(NullableText SelectionName,
                                                      NullableText status) {
  FormSelection("SendEvent_OtherEvents", SelectionName, status);
}

void AppMetrica_Calling_Velkor::ReportPrivacyEvent(Scenes Scene, privacystate PrivacyState) {
  const std::string state = EventText(PrivacyState);
  // Neither key can be unset here, so both results are dereferenced without the test that
  // FormSelection makes.
  std::optional<AnalyticsEvent> inner = AnalyticsEvent::Single("PrivacyPolicyPanle", state);
  const std::string scene = EventText(Scene);
  std::optional<AnalyticsEvent> event = AnalyticsEvent::Single(scene, std::move(*inner));
  EmitEvent(std::move(*event));
}

}  // namespace analytics
