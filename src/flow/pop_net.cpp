/*
 * Ties the global master volume and time scale to whether this component is enabled.
 */
#include "flow/pop_net.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"

namespace flow {

void popNet::OnEnable() {
  engine::AudioListener::volume = 0;
  world().time().SetTimeScale(0);
}

void popNet::OnDisable() {
  world().time().SetTimeScale(1);
  engine::AudioListener::volume = 1;
}

}  // namespace flow
