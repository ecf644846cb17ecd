/*
 * Checks the paint mask alone, without a scene: how a picture becomes a mask, how an item-local
 * point becomes a texel, and which texels a brush press changes. Most tests build a mask over a
 * plain synthetic picture, press it with doColor and compare the colours with an earlier copy or
 * at chosen texels. Texels are indexed x + y * width, with row 0 at the bottom, and the mask's own
 * alpha decides what later presses may paint.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tracing/TracingPaint.h"

namespace {

const pf::Color32 kPen{247, 136, 52, 255};
// Shape and outside share their colour and differ in alpha alone, so alpha must be what keeps the
// brush out.
const pf::Color32 kShape{10, 20, 30, 255};
const pf::Color32 kOutside{10, 20, 30, 0};

// A sprite of w x h texels at 100 texels per unit, pivot in the centre.
pf::Bounds centredBounds(int w, int h) { return {{0, 0, 0}, {w / 200.f, h / 200.f, 0}}; }

std::vector<pf::Color32> filled(int w, int h, pf::Color32 c) {
  return std::vector<pf::Color32>(static_cast<size_t>(w) * h, c);
}

bool inDisc(int x, int y, TexelPoint c, int r) {
  float dx = float(x - c.x), dy = float(y - c.y);
  // Compares squares, so no root is needed, and a texel exactly r away counts as inside.
  return dx * dx + dy * dy <= float(r) * float(r);
}

// Every texel is the pen colour exactly where `painted` says, and the untouched picture elsewhere.
template <class Pred>
void expectPainted(const TracingMask& m, const std::vector<pf::Color32>& before, Pred painted) {
  int wrong = 0;
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) {
      size_t i = size_t(x) + size_t(y) * m.width();
      pf::Color32 want = painted(x, y) ? kPen : before[i];
      // The counter goes up only on a mismatch; the first four are printed, the rest are just
      // counted.
      if (!(m.colors()[i] == want) && ++wrong < 5) ADD_FAILURE() << "texel " << x << "," << y;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(TracingMask, MaskKeepsColourAndMarksInsideWithAlphaOne) {
  // Alphas 255, 128 and 1 all become 1: any alpha above zero means inside, however faint.
  std::vector<pf::Color32> pic{{1, 2, 3, 255}, {4, 5, 6, 0}, {7, 8, 9, 128}, {0, 0, 0, 1}};
  TracingMask m(2, 2, pic, centredBounds(2, 2));
  EXPECT_EQ(m.colors()[0], pf::Color32(1, 2, 3, 1));
  EXPECT_EQ(m.colors()[1], pf::Color32(4, 5, 6, 0));
  EXPECT_EQ(m.colors()[2], pf::Color32(7, 8, 9, 1));
  EXPECT_EQ(m.colors()[3], pf::Color32(0, 0, 0, 1));
}

TEST(TracingMask, RejectsMismatchedSizesAndEmptyBounds) {
  // A 3 x 3 mask needs nine texels and gets six.
  EXPECT_THROW(TracingMask(3, 3, filled(3, 2, kShape), centredBounds(3, 3)), std::invalid_argument);
  EXPECT_THROW(TracingMask(0, 0, {}, centredBounds(1, 1)), std::invalid_argument);
  EXPECT_THROW(TracingMask(2, 2, filled(2, 2, kShape), pf::Bounds{}), std::invalid_argument);
}

TEST(TracingMask, LocalPointsMapThroughSpriteBounds) {
  TracingMask m(300, 300, filled(300, 300, kShape), centredBounds(300, 300));
  EXPECT_EQ(m.localToTexel({0, 0}), (TexelPoint{150, 150}));
  EXPECT_EQ(m.localToTexel({-1.5f, -1.5f}), (TexelPoint{0, 0}));
  // 0.014 units are 1.4 texels, giving 151.4 and 148.6; both lose their fraction, where rounding
  // would make the second 149.
  EXPECT_EQ(m.localToTexel({0.014f, -0.014f}), (TexelPoint{151, 148}));
  // Truncation toward zero: just left of the texture still maps to column 0.
  EXPECT_EQ(m.localToTexel({-1.504f, 1.499f}), (TexelPoint{0, 299}));
  // A non-square sprite whose bounds are not centred.
  TracingMask n(200, 100, filled(200, 100, kShape), pf::Bounds{{1, 0, 0}, {1, 0.25f, 0}});
  // Here x runs from 0 to 2 and y from -0.25 to 0.25, so the scale is 100 texels per unit across
  // but 200 up. In the next check y = 0.125 lies 0.375 above the bottom, which is row 75.
  EXPECT_EQ(n.localToTexel({1, 0}), (TexelPoint{100, 50}));
  EXPECT_EQ(n.localToTexel({0.5f, 0.125f}), (TexelPoint{50, 75}));
}

// One brush press: the local hit point, the texel it maps to, and the box doColor should report
// after clipping to the texture. The box includes its minimum and excludes its maximum.
struct DiscCase {
  const char* name;
  pf::Vec2 hit;
  TexelPoint centre;
  TexelRect box;
};

class TracingDisc : public testing::TestWithParam<DiscCase> {};

TEST_P(TracingDisc, PaintsTheDiscInsideTheTextureAndReportsItsBox) {
  const DiscCase& c = GetParam();
  auto pic = filled(300, 300, kShape);
  TracingMask m(300, 300, pic, centredBounds(300, 300));
  auto before = m.colors();
  TexelRect dirty = m.doColor(c.hit, kPen, {});
  EXPECT_EQ(dirty, c.box);
  // The box is tested as well as the disc because its end is exclusive: for centre (150, 150),
  // texel (250, 150) is exactly 100 away and in the disc, yet stays unpainted.
  expectPainted(m, before, [&](int x, int y) {
    return x >= c.box.xMin && x < c.box.xMax && y >= c.box.yMin && y < c.box.yMax &&
           inDisc(x, y, c.centre, 100);
  });
}

// For rightEdge, x = 1.2 maps to 150 + 120 = 270, so the box 170 to 370 is cut at 300. The top
// right centre (300, 300) is itself one texel past the picture and still paints.
INSTANTIATE_TEST_SUITE_P(
    Cases, TracingDisc,
    testing::Values(DiscCase{"centre", {0, 0}, {150, 150}, {50, 50, 250, 250}},
                    DiscCase{"lowerLeftCorner", {-1.5f, -1.5f}, {0, 0}, {0, 0, 100, 100}},
                    DiscCase{"rightEdge", {1.2f, 0.3f}, {270, 180}, {170, 80, 300, 280}},
                    DiscCase{"topRightCorner", {1.5f, 1.5f}, {300, 300}, {200, 200, 300, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TracingMask, QuarterDiscAtTheCornerHasTheRightTexels) {
  TracingMask m(300, 300, filled(300, 300, kShape), centredBounds(300, 300));
  m.doColor({-1.5f, -1.5f}, kPen, {});
  EXPECT_EQ(m.colors()[0], kPen);
  EXPECT_EQ(m.colors()[99], kPen);
  EXPECT_EQ(m.colors()[100].a, 1);                       // (100, 0): the box's end is exclusive
  // 70² + 70² = 9800 is within 100² = 10000, while 71² + 71² = 10082 is not.
  EXPECT_EQ(m.colors()[70 + 70 * 300], kPen);            // inside the quarter circle
  EXPECT_EQ(m.colors()[71 + 71 * 300].a, 1);             // just outside it
  EXPECT_EQ(m.colors()[100 + 300 * 100].a, 1);           // beyond the box
}

TEST(TracingMask, OutsideTexelsNeverChange) {
  // A shape that is the left half of the texture plus a hole in it.
  const int w = 300, h = 300;
  auto pic = filled(w, h, kOutside);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 150; ++x)
      if ((x - 120) * (x - 120) + (y - 150) * (y - 150) > 400) pic[x + y * w] = kShape;
  TracingMask m(w, h, pic, centredBounds(w, h));
  auto before = m.colors();
  // In turn the presses straddle the shape's right edge, centre on the hole at texel (120, 150),
  // hit the top left corner, and touch only outside texels.
  for (pf::Vec2 hit : {pf::Vec2{0, 0}, pf::Vec2{-0.3f, 0}, pf::Vec2{-1.5f, 1.5f}, pf::Vec2{1, 1}})
    m.doColor(hit, kPen, {});
  for (int i = 0; i < w * h; ++i)
    if (before[i].a == 0) {
      ASSERT_EQ(m.colors()[i], before[i]) << "texel " << i % w << "," << i / w;
    }
  // Shows that the presses did paint, so the loop above does not pass on an untouched mask.
  EXPECT_EQ(m.colors()[100 + 100 * w], kPen);
}

TEST(TracingMask, StickerModePaintsThePreparedColoursAndAlphaZeroMakesOutside) {
  const int w = 300, h = 300;
  std::vector<pf::Color32> tiles(size_t(w) * h);
  // Colours encode the texel's position, so a copy from the wrong index shows up.
  for (int i = 0; i < w * h; ++i) tiles[i] = {uint8_t(i % w), uint8_t(i / w), 7, 255};
  tiles[150 + 150 * w].a = 0;  // a transparent tile texel
  TracingMask m(w, h, filled(w, h, kShape), centredBounds(w, h));
  m.imageType = stickerImage;
  m.doColor({0, 0}, kPen, tiles);
  EXPECT_EQ(m.colors()[160 + 140 * w], tiles[160 + 140 * w]);
  // The tile's alpha replaces the mask's own mark, here turning 1 into 0.
  EXPECT_EQ(m.colors()[150 + 150 * w].a, 0);
  EXPECT_EQ(m.colors()[10 + 10 * w].a, 1);
  // The transparent texel is now outside: the pen cannot paint it.
  m.imageType = colorImage;
  m.doColor({0, 0}, kPen, {});
  EXPECT_EQ(m.colors()[150 + 150 * w].a, 0);
  EXPECT_EQ(m.colors()[151 + 150 * w], kPen);
}

TEST(TracingMask, StickerDataShorterThanTheMaskLeavesTheRestAlone) {
  const int w = 300, h = 300;
  // 150 rows of 300 make 45000 colours, so row 149 is the last one covered; texel (150, 150) has
  // index 45150, past the end.
  std::vector<pf::Color32> tiles(size_t(w) * 150, pf::Color32{1, 1, 1, 255});  // bottom half only
  TracingMask m(w, h, filled(w, h, kShape), centredBounds(w, h));
  m.imageType = stickerImage;
  m.doColor({0, 0}, kPen, tiles);
  EXPECT_EQ(m.colors()[150 + 149 * w], pf::Color32(1, 1, 1, 255));
  EXPECT_EQ(m.colors()[150 + 150 * w].a, 1);
  m.doColor({0.5f, 0}, kPen, {});  // no data at all yet
  // Texel (210, 200) is inside the disc around (200, 150), so only the lack of data keeps it
  // unpainted.
  EXPECT_EQ(m.colors()[210 + 200 * w].a, 1);
}

TEST(TracingMask, OtherModesAndFarPointsPaintNothing) {
  TracingMask m(300, 300, filled(300, 300, kShape), centredBounds(300, 300));
  auto before = m.colors();
  for (ImageType t : {Eraser, Stencil, GlowDraw}) {
    m.imageType = t;
    m.doColor({0, 0}, kPen, {});
  }
  m.imageType = colorImage;
  EXPECT_TRUE(m.doColor({3.f, 0}, kPen, {}).empty());  // 150 texels right of the texture
  // Converting a float beyond the int range, or a NaN, to int is undefined in C++, so these inputs
  // need their own check; the expected answer is an empty box.
  EXPECT_TRUE(m.doColor({1e30f, -1e30f}, kPen, {}).empty());
  EXPECT_TRUE(m.doColor({std::numeric_limits<float>::quiet_NaN(), 0}, kPen, {}).empty());
  EXPECT_EQ(m.colors(), before);
  // Still in reach: a disc whose centre is 50 texels off the left edge.
  EXPECT_EQ(m.doColor({-2.f, 0}, kPen, {}), (TexelRect{0, 50, 50, 250}));
}

TEST(TracingMask, BrushRadiusFollowsErSize) {
  TracingMask m(300, 300, filled(300, 300, kShape), centredBounds(300, 300));
  m.erSize = 10;
  EXPECT_EQ(m.doColor({0, 0}, kPen, {}), (TexelRect{140, 140, 160, 160}));
  // Exactly 10 texels below the centre, so on the rim and painted. Texel (141, 141) is in the box,
  // but 81 + 81 = 162 exceeds 100.
  EXPECT_EQ(m.colors()[150 + 140 * 300], kPen);
  EXPECT_EQ(m.colors()[141 + 141 * 300].a, 1);
}

}  // namespace
