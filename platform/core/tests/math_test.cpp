/*
 * Checks colour conversion and parsing, rotation arithmetic, and the bounds and repeatability of
 * the random source. The tests share no state; the first few loop over tables of cases, and
 * results that pass through trigonometry are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/core/random.h"

using namespace pf;

namespace {

TEST(Colours, FloatToByteClampsAndRoundsHalvesToEven) {
  struct Case {
    float in;
    uint8_t out;
  } cases[] = {
      {0.f, 0}, {1.f, 255}, {-0.5f, 0}, {2.f, 255}, {0.5f / 255.f, 0}, {1.5f / 255.f, 2}, {2.5f / 255.f, 2},
      {0.5f, 128},  // 127.5 -> 128 (even)
  };
  // Byte values 0.5 and 2.5 tell the rounding rule: to even gives 0 and 2, where rounding halves
  // up would give 1 and 3.
  for (auto& c : cases) EXPECT_EQ(Color32(Color(c.in, 0, 0, 1)).r, c.out) << c.in;
  EXPECT_TRUE(Color(Color32{10, 20, 30, 40}) == Color(10 / 255.f, 20 / 255.f, 30 / 255.f, 40 / 255.f));
  // Equality compares the floats closely: these two differ although both reds convert to byte 0.
  EXPECT_FALSE(Color(0, 0, 0, 1) == Color(0.0001f, 0, 0, 1));
}

TEST(Colours, HtmlStrings) {
  struct Case {
    const char* text;
    bool ok;
    Color32 want;
  } cases[] = {
      {"#f00", true, {255, 0, 0, 255}},        {"#0f08", true, {0, 255, 0, 136}},
      {"#102030", true, {16, 32, 48, 255}},    {"#10203040", true, {16, 32, 48, 64}},
      {"red", true, {255, 0, 0, 255}},         {"White", true, {255, 255, 255, 255}},
      {"#12", false, {}},                      {"#gg0000", false, {}},
      {"notacolour", false, {}},               {"", false, {}},
  };
  for (auto& c : cases) {
    // A starting value that no case parses to, so a failed parse that wrote to out would show. In
    // the short form each digit is doubled: the final 8 of "#0f08" becomes hex 88, which is 136.
    Color out(0.25f, 0.25f, 0.25f, 0.25f);
    EXPECT_EQ(parseHtmlColor(c.text, out), c.ok) << c.text;
    if (c.ok)
      EXPECT_EQ(Color32(out), c.want) << c.text;
    else
      EXPECT_TRUE(out == Color(0.25f, 0.25f, 0.25f, 0.25f)) << "unchanged: " << c.text;
  }
}

TEST(Rotations, EulerRoundTripAndMirrorAboutY) {
  Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 90, 0}, {45, 0, 270}, {300, 200, 10}};
  for (Vec3 e : cases) {
    Quat q = Quat::euler(e);
    Quat back = Quat::euler(q.eulerAngles());
    // Compares the rotations and not the angles, because different Euler triples can describe the
    // same rotation.
    EXPECT_LT(Quat::angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  Vec3 p = Quat::euler(0, 180, 0) * Vec3{1, 2, 0};
  EXPECT_NEAR(p.x, -1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  Vec3 edge = Quat::euler(0, 90, 0) * Vec3{1, 0, 0};
  EXPECT_NEAR(edge.x, 0, 1e-5);
  // z first, then x, then y.
  Vec3 v = Quat::euler(90, 90, 0) * Vec3{0, 1, 0};
  // The x turn takes up to +z and the y turn then takes +z to +x. In the opposite order the result
  // would stay on z and x would be 0.
  EXPECT_NEAR(v.x, 1, 1e-5);
}

TEST(Rotations, RotateTowardsAndAngleHelpers) {
  Quat a = Quat::identity(), b = Quat::euler(0, 0, 90);
  EXPECT_NEAR(Quat::angle(a, Quat::rotateTowards(a, b, 10)), 10, 1e-3);
  // A step larger than the remaining 90 degrees stops at the target instead of passing it.
  EXPECT_NEAR(Quat::angle(a, Quat::rotateTowards(a, b, 200)), 90, 1e-3);
  EXPECT_NEAR(math::angleOf({0, 1}), 90, 1e-5);
  // Takes the short way across the wrap: +20, not -340.
  EXPECT_NEAR(math::deltaAngle(350, 10), 20, 1e-5);
  Vec3 s = Vec3::slerp({1, 0, 0}, {0, 2, 0}, 0.5f);
  // Length is interpolated along with direction: halfway between 1 and 2 is 1.5, at 45 degrees, so
  // x equals y.
  EXPECT_NEAR(s.length(), 1.5f, 1e-4);
  EXPECT_NEAR(s.x, s.y, 1e-4);
}

TEST(RandomSource, RangesAndSeeds) {
  Random r(7);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 10000; ++i) {
    // The integer range leaves out its upper end, so 3, 4 and 5 can occur; the float check below
    // admits both ends.
    int v = r.range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 5;
    float f = r.range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(r.range(5, 5), 5);
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(r.range(5, 2), 5);
  Random a(99), b(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextU64(), b.nextU64());
}

}  // namespace
