#pragma once
// The splash screen where the game starts: it starts the ad layer, fills the bar a fixed step
// each frame and then opens the design menu.
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/image.h"

namespace flow {

class Splashoading final : public engine::Behaviour {
  GAME_COMPONENT(Splashoading)
 public:
  /// The progress bar; it fills from its laid-out value to 1.
  engine::Ref<engine::Image> Bar;
  /// The bar is running: set when enabled outside the loading scene, cleared when full.
  bool isOK = false;

  /// Drops the banner (bound in the splash scene).
  void HideBan();

  void OnEnable() override;
  void Start() override;
  /// Adds 0.008 to the bar per frame (not per second: 125 frames from empty to full), then opens
  /// "DesignSelection" once.
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace flow
