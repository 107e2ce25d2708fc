/*
 * Runs an endless coroutine that counts the frames passed during each wait, turns them into a
 * whole rate and updates the label and the warning object, if they are set.
 */
#include "ads/anr.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace ads {

void ANR::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, frequency);
  GAME_FIELD(v, fpstxt);
  GAME_FIELD(v, pop);
}

int ANR::RoundRate(double rate) {
  // NaN, infinite and negative rates become 0, and rates too large for int are capped, since
  // casting them would be undefined. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  if (!std::isfinite(rate) || rate < 0) return 0;
  if (rate > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  const double down = std::floor(rate);
  const double diff = rate - down;
  if (diff > 0.5) return static_cast<int>(down) + 1;
  if (diff < 0.5) return static_cast<int>(down);
  return static_cast<int>(std::fmod(down, 2.0) == 0 ? down : down + 1);
}

void ANR::Start() { StartCoroutine("Measure", Measure()); }

engine::Task ANR::Measure() {
  for (;;) {
    const int64_t frames0 = world().time().frameCount();
    const double t0 = world().time().realtimeSinceStartup();
    co_await engine::WaitForSeconds{frequency};
    const double seconds = world().time().realtimeSinceStartup() - t0;
    // Divides by the real time that passed, not by `frequency`: 6 frames in 0.125 s give 48.
    const double rate = seconds > 0 ? static_cast<double>(world().time().frameCount() - frames0) / seconds : 0;
    FPSCount = RoundRate(rate);
    fps = "FPS: " + std::to_string(FPSCount);
    if (fpstxt) fpstxt->text = fps;
    if (engine::GameObject* warning = pop.Get()) warning->SetActive(FPSCount < kWarnBelowFps);
  }
}

}  // namespace ads
