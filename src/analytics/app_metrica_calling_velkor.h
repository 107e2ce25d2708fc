#pragma once
// Scene start/finish and privacy-panel reports. The static operations are fire-and-forget and
// main thread only; the component only registers itself when its object starts.
#include "analytics/analytics_enums.h"
#include "analytics/analytics_event.h"
#include "platform/engine/instance_slot.h"
#include "platform/engine/component.h"

namespace analytics {

class AppMetrica_Calling_Velkor final : public engine::Behaviour {
  GAME_COMPONENT(AppMetrica_Calling_Velkor)
 public:
  ~AppMetrica_Calling_Velkor() override;

  /// The component that started last (nothing reads it; kept for a service attached later).
  [[nodiscard]] static AppMetrica_Calling_Velkor* instance() { return instance_.Get(); }

  /// Forms nothing.
  static void ReportEvent(NullableText myevent);
  /// { SelectionName: status }; an unset name is logged and forms nothing.
  static void SendEvent_MainSelection(NullableText SelectionName, NullableText status);
  /// The same event shape as SendEvent_MainSelection.
  static void SendEvent_OtherEvents(NullableText SelectionName, NullableText status);
  /// { <Scene>: { "PrivacyPolicyPanle": <PrivacyState> } } with the enum names as text.
  static void ReportPrivacyEvent(Scenes Scene, privacystate PrivacyState);

  void Start() override;

 private:
  static inline engine::InstanceSlot<AppMetrica_Calling_Velkor> instance_;
};

}  // namespace analytics
