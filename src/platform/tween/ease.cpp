#include "platform/tween/ease.h"

#include "platform/tween/ease_curves.h"

namespace tween {

float Evaluate(Ease ease, float progress) {
  // The exponential curves stop a thousandth short of their ends; a tween must start and land
  // exactly where it was told to.
  if (!(progress > 0.0f)) return 0.0f;  // NaN lands here too
  if (progress >= 1.0f) return 1.0f;
  return detail::EaseCurve(ease, progress);
}

}  // namespace tween
