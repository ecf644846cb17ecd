#pragma once
// Standard easing curves on t in [0, 1]. Every curve returns exactly 0 at t <= 0 and 1 at t >= 1.
namespace pf {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

constexpr float kDefaultBackOvershoot = 1.70158f;
constexpr float kDefaultElasticPeriod = 0.3f;

// `param` is the overshoot of the Back curves and the amplitude (>= 1) of the Elastic ones;
// `period` is the period of the Elastic ones. Values <= 0 pick the defaults.
float evaluateEase(Ease e, float t, float param = 0, float period = 0);

}  // namespace pf
