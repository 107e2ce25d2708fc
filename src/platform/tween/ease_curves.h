#pragma once
// The curves themselves, inline so the tween manager's frame loop needs no call per record.
// Private to this folder: other code calls tween::Evaluate.
//
// tweeny's headers lean on <cstdint> and <array> without including them.
#include <cstdint>
#include <array>
#include <tweeny/easing.h>

#include <cstddef>

#include "platform/tween/ease.h"

namespace tween::detail {

/// Eased value of `p` in 0..1 (not clamped here: the frame loop already did).
[[nodiscard]] [[gnu::always_inline]] inline float EaseCurve(Ease ease, float p) {
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear: return p;
    case Ease::InQuad: return E::quadraticIn.run(p, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(p, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(p, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(p, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(p, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(p, 0.0f, 1.0f);
    case Ease::InQuart: return E::quarticIn.run(p, 0.0f, 1.0f);
    case Ease::OutQuart: return E::quarticOut.run(p, 0.0f, 1.0f);
    case Ease::InOutQuart: return E::quarticInOut.run(p, 0.0f, 1.0f);
    case Ease::InQuint: return E::quinticIn.run(p, 0.0f, 1.0f);
    case Ease::OutQuint: return E::quinticOut.run(p, 0.0f, 1.0f);
    case Ease::InOutQuint: return E::quinticInOut.run(p, 0.0f, 1.0f);
    case Ease::InSine: return E::sinusoidalIn.run(p, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(p, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(p, 0.0f, 1.0f);
    case Ease::InExpo: return E::exponentialIn.run(p, 0.0f, 1.0f);
    case Ease::OutExpo: return E::exponentialOut.run(p, 0.0f, 1.0f);
    case Ease::InOutExpo: return E::exponentialInOut.run(p, 0.0f, 1.0f);
    case Ease::InCirc: return E::circularIn.run(p, 0.0f, 1.0f);
    case Ease::OutCirc: return E::circularOut.run(p, 0.0f, 1.0f);
    case Ease::InOutCirc: return E::circularInOut.run(p, 0.0f, 1.0f);
    case Ease::InBounce: return E::bounceIn.run(p, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(p, 0.0f, 1.0f);
    case Ease::InOutBounce: return E::bounceInOut.run(p, 0.0f, 1.0f);
    case Ease::InElastic: return E::elasticIn.run(p, 0.0f, 1.0f);
    case Ease::OutElastic: return E::elasticOut.run(p, 0.0f, 1.0f);
    case Ease::InOutElastic: return E::elasticInOut.run(p, 0.0f, 1.0f);
    case Ease::InBack: return E::backIn.run(p, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOut.run(p, 0.0f, 1.0f);
    case Ease::InOutBack: return E::backInOut.run(p, 0.0f, 1.0f);
  }
  return p;
}

/// One past the last curve of Ease.
inline constexpr size_t kCurveCount = static_cast<size_t>(Ease::InOutBack) + 1;

}  // namespace tween::detail
