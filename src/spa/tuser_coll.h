#pragma once
// The tweezers' tip (variant 2): touching a leaf closes the tweezers on it, and they carry it
// to the tray.
#include "platform/engine/audio_source.h"
#include "spa/contact_area.h"

namespace spa {

class TuserColl final : public ContactArea {
  GAME_COMPONENT(TuserColl)
 public:
  TuserColl() : ContactArea("tusercoll", "Leaves") {}
  /// The pluck sound.
  engine::Ref<engine::AudioSource> PluckSound;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace spa
