#pragma once
// The frame-rate meter: measures the frame rate every `frequency` seconds and shows a warning
// object while the game runs below 2 frames a second.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/text.h"

namespace ads {

class ANR final : public engine::Behaviour {
  GAME_COMPONENT(ANR)
 public:
  float frequency = 0.1f;
  engine::Ref<engine::Text> fpstxt;
  std::string fps;
  int FPSCount = 0;
  engine::ObjectRef pop;

  static constexpr int kWarnBelowFps = 2;

  void Start() override;
  /// Rounds a measured rate to the nearest whole number, halves to the even one.
  [[nodiscard]] static int RoundRate(double rate);

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Task Measure();
};

}  // namespace ads
