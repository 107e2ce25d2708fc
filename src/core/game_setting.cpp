/*
 * Exposes the channel and analytics choice to the field visitor.
 */
#include "core/game_setting.h"

namespace core {

void GameSetting::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, appChannelType);
  GAME_FIELD(v, analyticsType);
}

}  // namespace core
