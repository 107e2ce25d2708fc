#pragma once
// The easing curves a tween can follow. Every curve maps progress 0..1 to 0..1 (the overshooting
// ones, Back and Elastic, leave that range in between).
#include <cstdint>

namespace tween {

enum class Ease : uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
};

/// The curve a tween follows when the caller names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased value of `progress` (clamped to 0..1); exactly 0 at 0 and exactly 1 at 1.
[[nodiscard]] float Evaluate(Ease ease, float progress);

}  // namespace tween
