// The brush on its own: the stroke segment's box and inside test, the still finger, the modes,
// the glow passes and the texture's edges.
#include <gtest/gtest.h>

#include <stdexcept>

#include "colour/BrushCanvas.h"

using pf::Color32;

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{220, 30, 30, 255};
constexpr Color32 kBlue{30, 60, 220, 255};

BrushCanvas canvas(int w, int h, ImageType mode, Color32 fill = kWhite) {
  BrushCanvas c;
  c.setUp(w, h, std::vector<Color32>(static_cast<size_t>(w * h), fill), mode);
  return c;
}

Color32 at(const BrushCanvas& c, int x, int y) { return c.m_Colors[static_cast<size_t>(y * c.width() + x)]; }

// A stroke as the painter makes it: a dot, then segments while the finger stays on.
void strokeThrough(BrushCanvas& c, std::initializer_list<BrushTexel> points, Color32 pen) {
  c.Drawing = false;
  for (BrushTexel p : points) {
    c.paintTo(p, pen);
    c.Drawing = true;
  }
  c.Drawing = false;
}

TEST(BrushSetUp, ColourCanvasStartsInvisibleAndKeepsTheUntouchedPixels) {
  std::vector<Color32> picture(6 * 4, Color32{10, 20, 30, 200});
  picture[5] = {1, 2, 3, 4};
  BrushCanvas c;
  c.setUp(6, 4, picture, colorImage);
  EXPECT_EQ(at(c, 5, 0), (Color32{1, 2, 3, 0})) << "colours kept, alpha 0";
  EXPECT_EQ(c.m_ColorsBackup, picture) << "sticker mode reads the sprite's own pixels";
  BrushCanvas g;
  g.setUp(6, 4, picture, GlowDraw);
  EXPECT_EQ(g.m_Colors, picture) << "other modes start with the picture as it is";
  EXPECT_THROW(c.setUp(6, 5, picture, colorImage), std::invalid_argument);
  EXPECT_THROW(c.setUp(0, 0, {}, colorImage), std::invalid_argument);
}

TEST(BrushSegment, TheBoxReachesErSizeBeforeTheMinimumAndStopsShortOfMaxPlusErSize) {
  BrushCanvas c = canvas(200, 120, colorImage);
  strokeThrough(c, {{50, 50}, {80, 50}}, kRed);
  // Exactly erSize (12) from the segment: inside the box on the low side, painted.
  EXPECT_EQ(at(c, 38, 50), kRed) << "column min - erSize";
  EXPECT_EQ(at(c, 65, 38), kRed) << "row min - erSize";
  // The column and row at max + erSize are past the box's exclusive end.
  EXPECT_EQ(at(c, 92, 50).a, 0) << "column max + erSize";
  EXPECT_EQ(at(c, 65, 62).a, 0) << "row max + erSize";
  EXPECT_EQ(at(c, 65, 61), kRed) << "one row inside";
  // Beyond the radius from the segment's round ends.
  EXPECT_EQ(at(c, 41, 42).a, 0) << "outside the rounded end";
  EXPECT_EQ(at(c, 37, 50).a, 0);
}

TEST(BrushSegment, ReturnsTheVisitedBoxClippedToTheTexture) {
  BrushCanvas c = canvas(40, 30, colorImage);
  c.erSize = 12;
  struct Case {
    BrushTexel from, to;
    pf::RectInt box;
  } const cases[] = {
      {{20, 15}, {20, 15}, {8, 3, 24, 24}},
      {{2, 3}, {2, 3}, {0, 0, 14, 15}},
      {{38, 28}, {38, 28}, {26, 16, 14, 14}},
      {{5, 5}, {35, 25}, {0, 0, 40, 30}},
      {{-200, -200}, {-200, -200}, {}},
  };
  for (const Case& k : cases) {
    c.Drawing = false;
    c.paintTo(k.from, kRed);
    c.Drawing = !(k.from == k.to);
    pf::RectInt box = c.paintTo(k.to, kRed);
    EXPECT_EQ(box, k.box) << k.from.x << "," << k.from.y << " -> " << k.to.x << "," << k.to.y;
  }
}

TEST(BrushSegment, AStillFingerPaintsOnceThenNothing) {
  BrushCanvas c = canvas(100, 100, colorImage);
  c.paintTo({50, 50}, kRed);
  c.Drawing = true;
  EXPECT_EQ(at(c, 50, 50), kRed) << "the first frame paints the dot";
  // The same texel again, now with another pen colour: nothing changes.
  auto before = c.m_Colors;
  c.paintTo({50, 50}, kBlue);
  EXPECT_EQ(c.m_Colors, before);
  // Moving one texel paints again.
  c.paintTo({51, 50}, kBlue);
  EXPECT_EQ(at(c, 51, 50), kBlue);
}

TEST(BrushModes, WhatAStrokeDoesToATexel) {
  const Color32 pen{9, 8, 7, 0};  // a transparent pen paints transparency
  struct Case {
    ImageType mode;
    Color32 start, expected;
  } const cases[] = {
      {colorImage, {0, 0, 0, 0}, pen},
      {Eraser, {100, 110, 120, 255}, {100, 110, 120, 0}},
      {Stencil, {100, 110, 120, 255}, {100, 110, 120, 255}},
      {stickerImage, {100, 110, 120, 0}, {100, 110, 120, 77}},
  };
  for (const Case& k : cases) {
    BrushCanvas c;
    std::vector<Color32> picture(50 * 50, k.start);
    c.setUp(50, 50, picture, k.mode == colorImage ? Eraser : k.mode);  // keep the start alpha
    c.imageType = k.mode;
    c.m_ColorsBackup.assign(picture.size(), Color32{1, 1, 1, 77});
    c.paintTo({25, 25}, pen);
    EXPECT_EQ(at(c, 25, 25), k.expected) << "mode " << k.mode;
    EXPECT_EQ(at(c, 0, 0), k.start) << "mode " << k.mode << " outside the brush";
  }
}

TEST(BrushModes, StickerModeWithAShortBackupStaysInRange) {
  BrushCanvas c = canvas(30, 30, stickerImage);
  c.m_ColorsBackup.resize(10);
  c.paintTo({15, 15}, kRed);  // no read past the backup's end
  EXPECT_EQ(at(c, 15, 15), kWhite);
}

TEST(BrushGlow, HaloRingsRiseToAWhiteCore) {
  BrushCanvas c = canvas(100, 100, GlowDraw, Color32{0, 0, 0, 0});
  c.paintTo({50, 50}, kRed);
  struct Ring {
    int distance;
    Color32 expected;
  } const rings[] = {{0, kWhite},          {2, kWhite},          {3, {220, 30, 30, 254}}, {4, {220, 30, 30, 254}},
                     {6, {220, 30, 30, 210}}, {8, {220, 30, 30, 170}}, {10, {220, 30, 30, 130}}, {12, {220, 30, 30, 80}},
                     {13, {0, 0, 0, 0}}};
  // Toward lower x: the box ends short of max + erSize.
  for (const Ring& r : rings) EXPECT_EQ(at(c, 50 - r.distance, 50), r.expected) << "distance " << r.distance;
}

TEST(BrushGlow, ASecondStrokeRecoloursTheHaloButKeepsTheFirstWhiteCore) {
  BrushCanvas c = canvas(100, 100, GlowDraw, Color32{0, 0, 0, 0});
  strokeThrough(c, {{20, 50}, {80, 50}}, kRed);
  strokeThrough(c, {{50, 20}, {50, 80}}, kBlue);
  EXPECT_EQ(at(c, 45, 50), kWhite) << "first core, inside the second's band";
  EXPECT_EQ(at(c, 50, 50), kWhite);
  EXPECT_EQ(at(c, 40, 58), (Color32{220, 30, 30, 170})) << "first band, brighter than the second's halo there";
  EXPECT_EQ(at(c, 38, 61), (Color32{30, 60, 220, 80})) << "first halo, recoloured";
}

TEST(BrushTexelAt, TruncatesTowardZeroAndClampsFarPoints) {
  BrushCanvas c = canvas(100, 50, colorImage);
  pf::Bounds box{{0, 0, 0}, {5, 2.5f, 0}};  // x -5..5, y -2.5..2.5
  struct Case {
    pf::Vec2 p;
    BrushTexel texel;
  } const cases[] = {
      {{-5, -2.5f}, {0, 0}},      {{0, 0}, {50, 25}},     {{4.99f, 2.49f}, {99, 49}},
      {{-5.05f, 0}, {0, 25}},     {{-5.15f, 0}, {-1, 25}}, {{1e9f, -1e9f}, {113, -13}},
  };
  for (const Case& k : cases) EXPECT_EQ(c.texelAt(k.p, box), k.texel) << k.p.x << "," << k.p.y;
}

}  // namespace
