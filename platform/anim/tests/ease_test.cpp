/*
 * Checks pf::evaluateEase, which turns a progress t into an eased value and takes an optional
 * third number that shapes the back and elastic curves. The first tests state laws that hold for
 * whole groups of curves: fixed ends, a common middle, in and out as mirror images. Single known
 * values follow, then the curves that overshoot, swing or rise steadily. The tests share no
 * changing state, so each can run alone.
 */
#include "platform/anim/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using pf::Ease;

// The start and end test walks this list, so a curve missing here is not covered by it. Failures
// print the enum's number, not its name.
const std::vector<Ease> kAll = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,     Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(pf::evaluateEase(e, 0), 0.f);
    EXPECT_EQ(pf::evaluateEase(e, 1), 1.f);
    // Progress outside 0 to 1 is clamped, so even a curve that overshoots inside the range gives
    // exactly 0 or 1 beyond it.
    EXPECT_EQ(pf::evaluateEase(e, -0.5f), 0.f);
    EXPECT_EQ(pf::evaluateEase(e, 2), 1.f);
    // Continuous near both ends (no jump like 2^-10 at the start of an exponential).
    EXPECT_NEAR(pf::evaluateEase(e, 1e-6f), 0.f, 0.01f);
    // The circular curves are steep here: by the usual formula InCirc is about 1 - sqrt(2e-6) =
    // 0.9986, so the tolerance has to stay above 0.0014.
    EXPECT_NEAR(pf::evaluateEase(e, 1 - 1e-6f), 1.f, 0.01f);
  }
}

TEST(Ease, InOutCurvesPassTheMiddleAtOneHalf) {
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                 Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_NEAR(pf::evaluateEase(e, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(Ease, OutCurvesMirrorInCurves) {
  const std::vector<std::pair<Ease, Ease>> pairs = {
      {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
      {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
      {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack}, {Ease::InElastic, Ease::OutElastic},
      {Ease::InBounce, Ease::OutBounce}};
  for (auto [in, out] : pairs)
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
      SCOPED_TRACE(static_cast<int>(in));
      // The mirror turns both axes: out(t) = 1 - in(1 - t). For the quadratic pair at t = 0.25
      // that is 1 - 0.75 * 0.75 = 0.4375.
      EXPECT_NEAR(pf::evaluateEase(out, t), 1 - pf::evaluateEase(in, 1 - t), 1e-5f);
    }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease e;
    float t, want;
  };
  // Values worked out by hand. InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375, and InBounce at 0.5
  // is the mirror of OutBounce, 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
      {Ease::InExpo, 0.5f, std::pow(2.f, -5.f)},
      {Ease::OutExpo, 0.5f, 1 - std::pow(2.f, -5.f)},
      {Ease::InCirc, 0.6f, 1 - std::sqrt(1 - 0.36f)},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 1 / 2.75f, 1.f},  // the first landing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.e));
    EXPECT_NEAR(pf::evaluateEase(c.e, c.t), c.want, 1e-5f);
  }
}

TEST(Ease, BackOvershootsByItsParameter) {
  // InBack dips below zero; a larger overshoot dips further; zero picks the default 1.70158.
  float def = pf::evaluateEase(Ease::InBack, 0.3f);
  EXPECT_LT(def, 0.f);
  EXPECT_FLOAT_EQ(pf::evaluateEase(Ease::InBack, 0.3f, 1.70158f), def);
  EXPECT_LT(pf::evaluateEase(Ease::InBack, 0.3f, 3.f), def);
  // OutBack peaks above one somewhere in the second half.
  float peak = 0;
  for (int i = 1; i < 100; ++i) peak = std::max(peak, pf::evaluateEase(Ease::OutBack, i / 100.f));
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(peak, 1.15f);
}

TEST(Ease, ElasticOscillatesAroundTheEnd) {
  int crossings = 0;
  float prev = 0;
  for (int i = 1; i < 200; ++i) {
    float v = pf::evaluateEase(Ease::OutElastic, i / 200.f) - 1;
    // A crossing is a change of side between neighbouring samples. The first sample is skipped
    // because prev does not hold a real one yet.
    if (i > 1 && (v > 0) != (prev > 0)) ++crossings;
    prev = v;
  }
  EXPECT_GE(crossings, 4);
  // A larger amplitude swings further past the end.
  float a1 = 0, a2 = 0;
  for (int i = 1; i < 200; ++i) {
    a1 = std::max(a1, pf::evaluateEase(Ease::OutElastic, i / 200.f));
    a2 = std::max(a2, pf::evaluateEase(Ease::OutElastic, i / 200.f, 2.f));
  }
  EXPECT_GT(a2, a1);
}

// Back, elastic and bounce curves are left out because they turn back by design. Equal neighbours
// pass, since a curve may be flat to float precision near an end.
TEST(Ease, MonotonicCurvesNeverGoBack) {
  for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                 Ease::InOutQuad, Ease::InCubic, Ease::OutQuint, Ease::InOutExpo, Ease::InCirc, Ease::InOutCirc}) {
    float prev = 0;
    for (int i = 1; i <= 100; ++i) {
      float v = pf::evaluateEase(e, i / 100.f);
      ASSERT_GE(v, prev) << static_cast<int>(e) << " at " << i;
      prev = v;
    }
  }
}

}  // namespace
