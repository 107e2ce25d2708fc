#pragma once
// The connectivity watch: while the device is offline the game waits behind the no-internet
// panel, paused and silent; when the network is back it plays on exactly as it was (a player
// who had muted the game stays muted). The panel takes the back key while it shows, so nothing
// behind it (a menu's quit dialog) opens where the child cannot answer it.
#include "platform/engine/component.h"

namespace ads {

class CheckInternet final : public engine::Behaviour {
  GAME_COMPONENT(CheckInternet)
 public:
  /// The no-internet panel.
  engine::ObjectRef obj;

  static constexpr float kSecondsBetweenChecks = 2.0f;

  void Start() override;
  void OnDestroy() override;
  [[nodiscard]] bool paused() const { return paused_; }

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Task Watch();
  void Step();
  bool paused_ = false;
  float savedTimeScale_ = 1;
  float savedVolume_ = 1;
};

}  // namespace ads
