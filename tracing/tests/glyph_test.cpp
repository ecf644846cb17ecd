// The stroke data against the Andika glyphs the fill pictures are made from.
#include <gtest/gtest.h>

#include "tracing/TracingPaint.h"
#include "tracing/tools/GlyphRaster.h"

namespace {

class TracingGlyphs : public testing::Test {
 protected:
  static void SetUpTestSuite() { font_ = OpenTracingFont(); }
  static void TearDownTestSuite() {
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
  }
  static TTF_Font* font_;
};
TTF_Font* TracingGlyphs::font_ = nullptr;

// Every point lies on the glyph well inside its edge, and painting every point with the item's
// brush covers the whole glyph.
TEST_F(TracingGlyphs, PointsLieOnTheGlyphAndPaintAllOfIt) {
  ASSERT_NE(font_, nullptr) << "the Andika font is missing: " << kTracingFontPath;
  constexpr int N = kTracingItemTexels;
  const pf::Bounds bounds{{0, 0, 0}, {kTracingItemSize / 2, kTracingItemSize / 2, 0}};
  const pf::Color32 pen{1, 2, 3, 255};
  for (auto list : {TracingNumberShapes(), TracingLetterShapes()})
    for (const TracingShape& s : list) {
      std::vector<pf::Color32> glyph = RenderTracingGlyph(font_, s);
      TracingMask mask(N, N, glyph, bounds);
      for (const TracingStroke& st : s.strokes)
        for (pf::Vec2 p : st) {
          TexelPoint t = mask.localToTexel(p);
          // A small square around the point is all glyph: the point is not on an edge.
          int outside = 0;
          for (int dy = -12; dy <= 12; dy += 4)
            for (int dx = -12; dx <= 12; dx += 4) {
              int x = t.x + dx, y = t.y + dy;
              outside += x < 0 || y < 0 || x >= N || y >= N || glyph[x + size_t(y) * N].a < 128;
            }
          EXPECT_EQ(outside, 0) << s.glyph << " point at " << p.x << "," << p.y;
          mask.doColor(p, pen, {});
        }
      size_t inside = 0, missed = 0;
      for (size_t i = 0; i < glyph.size(); ++i)
        if (glyph[i].a != 0) {
          ++inside;
          missed += !(mask.colors()[i] == pen);
        }
      EXPECT_GT(inside, 50000u) << s.glyph;
      EXPECT_LT(double(missed), 0.002 * double(inside)) << s.glyph << ": " << missed << " texels unpainted";
    }
}

}  // namespace
