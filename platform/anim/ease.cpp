/*
 * Maps a progress t to an eased value for the chosen curve. evaluateEase settles the two ends and
 * the default parameters first, then its switch computes the curve in place or through a helper.
 * The InOut curves other than InOutSine are built by inOut from an ease-in function. No state is
 * kept between calls.
 */
#include "platform/anim/ease.h"

#include <cmath>

#include "platform/core/math.h"

namespace pf {
namespace {

// Four parabolas that meet at height 1. Since n equals d * d, the first gives n / (d * d) = 1 at t
// = 1 / d; the later ones dip to 0.75, 0.9375 and 0.984375.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float inElastic(float t, float amp, float period) {
  // This phase shift makes the sine -1 / amp at t = 1, so the curve lands on 1. asin needs amp >=
  // 1, which evaluateEase ensures.
  float s = period / (2 * kPi) * std::asin(1 / amp);
  t -= 1;
  return -(amp * std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period));
}

float outElastic(float t, float amp, float period) {
  float s = period / (2 * kPi) * std::asin(1 / amp);
  return amp * std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

template <class In>
float inOut(float t, In in) {
  // With a quadratic, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 mirrors it to 0.875.
  return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

}  // namespace

float evaluateEase(Ease e, float t, float param, float period) {
  // The ends need their own returns: InExpo's formula would give 2^-10, not 0, at t = 0.
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  const float back = param > 0 ? param : kDefaultBackOvershoot;
  const float amp = param >= 1 ? param : 1.f;
  const float per = period > 0 ? period : kDefaultElasticPeriod;
  auto power = [](float x, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
  };
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return inOut(t, [&](float x) { return power(x, 2); });
    case Ease::InCubic: return power(t, 3);
    case Ease::OutCubic: return 1 - power(1 - t, 3);
    case Ease::InOutCubic: return inOut(t, [&](float x) { return power(x, 3); });
    case Ease::InQuart: return power(t, 4);
    case Ease::OutQuart: return 1 - power(1 - t, 4);
    case Ease::InOutQuart: return inOut(t, [&](float x) { return power(x, 4); });
    case Ease::InQuint: return power(t, 5);
    case Ease::OutQuint: return 1 - power(1 - t, 5);
    case Ease::InOutQuint: return inOut(t, [&](float x) { return power(x, 5); });
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo: return inOut(t, [](float x) { return std::pow(2.f, 10 * x - 10); });
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc: return inOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    case Ease::InBack: return t * t * ((back + 1) * t - back);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((back + 1) * u + back);
    }
    case Ease::InOutBack: {
      // inOut halves the height of the curve, so the overshoot is raised to make up for it:
      // 1.70158 becomes about 2.595.
      float s = back * 1.525f;
      return inOut(t, [s](float x) { return x * x * ((s + 1) * x - s); });
    }
    case Ease::InElastic: return inElastic(t, amp, per);
    case Ease::OutElastic: return outElastic(t, amp, per);
    case Ease::InOutElastic:
      return inOut(t, [&](float x) { return inElastic(x, amp, per * 1.5f); });
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(t, [](float x) { return 1 - outBounce(1 - x); });
  }
  // Reached only by a value that is not one of the enumerators.
  return t;
}

}  // namespace pf
