#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tracing/TracingShapes.h"

namespace {

constexpr float kS = kTracingDotSpacing;

std::string where(const TracingShape& s, size_t stroke, size_t k) {
  return std::string(1, s.glyph) + " stroke " + std::to_string(stroke) + " point " + std::to_string(k);
}

std::vector<const TracingShape*> allShapes() {
  std::vector<const TracingShape*> all;
  for (const TracingShape& s : TracingNumberShapes()) all.push_back(&s);
  for (const TracingShape& s : TracingLetterShapes()) all.push_back(&s);
  return all;
}

TEST(TracingShapes, EveryNumberAndCapitalLetterInOrder) {
  std::string numbers, letters;
  for (const TracingShape& s : TracingNumberShapes()) numbers += s.glyph;
  for (const TracingShape& s : TracingLetterShapes()) letters += s.glyph;
  EXPECT_EQ(numbers, "0123456789");
  EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(FindTracingShape('7')->picture, "tracing_number_7");
  EXPECT_EQ(FindTracingShape('Q')->picture, "tracing_letter_Q");
  EXPECT_EQ(FindTracingShape('q'), nullptr);
}

TEST(TracingShapes, EveryStrokeHasPointsInsideTheItem) {
  const float half = kTracingItemSize / 2 - kS / 2;  // a bubble of the spacing's size stays inside
  for (const TracingShape* s : allShapes()) {
    ASSERT_FALSE(s->strokes.empty()) << s->glyph;
    for (size_t j = 0; j < s->strokes.size(); ++j) {
      EXPECT_GE(s->strokes[j].size(), 2u) << where(*s, j, 0);
      for (size_t k = 0; k < s->strokes[j].size(); ++k) {
        pf::Vec2 p = s->strokes[j][k];
        EXPECT_TRUE(std::abs(p.x) <= half && std::abs(p.y) <= half) << where(*s, j, k) << " at " << p.x << "," << p.y;
      }
    }
  }
}

// Neighbours in a stroke are about one spacing apart. A longer step is allowed only where the
// points between were left out because an earlier stroke has a point there.
TEST(TracingShapes, NeighboursAreEvenlySpaced) {
  for (const TracingShape* s : allShapes())
    for (size_t j = 0; j < s->strokes.size(); ++j) {
      const TracingStroke& st = s->strokes[j];
      for (size_t k = 1; k < st.size(); ++k) {
        float d = pf::Vec2::distance(st[k - 1], st[k]);
        EXPECT_GE(d, 0.5f * kS) << where(*s, j, k);
        if (d <= 1.5f * kS) continue;
        EXPECT_LE(d, 3.5f * kS) << where(*s, j, k);
        pf::Vec2 mid = pf::Vec2::lerp(st[k - 1], st[k], 0.5f);
        float nearest = 1e9f;
        for (size_t e = 0; e <= j; ++e)
          for (size_t i = 0; i < s->strokes[e].size(); ++i)
            if (e < j || i + 1 < k || i > k)  // not the two ends of the gap
              nearest = std::min(nearest, pf::Vec2::distance(mid, s->strokes[e][i]));
        EXPECT_LE(nearest, 0.8f * kS) << where(*s, j, k) << ": a gap with no earlier point in it";
      }
    }
}

TEST(TracingShapes, NoTwoPointsShareAPlace) {
  for (const TracingShape* s : allShapes()) {
    std::vector<std::pair<pf::Vec2, std::string>> seen;
    for (size_t j = 0; j < s->strokes.size(); ++j)
      for (size_t k = 0; k < s->strokes[j].size(); ++k) {
        pf::Vec2 p = s->strokes[j][k];
        for (const auto& [q, name] : seen)
          EXPECT_GE(pf::Vec2::distance(p, q), 0.5f * kS) << where(*s, j, k) << " and " << name;
        seen.emplace_back(p, where(*s, j, k));
      }
  }
}

// Start points as children are taught: from the top, or a curve's upper end.
TEST(TracingShapes, StrokesStartWhereTheyAreWritten) {
  struct Case {
    char glyph;
    size_t stroke;
    float dx, dy;  // expected sign of the first step: +1, -1, or 0 for either
  };
  const Case cases[] = {
      {'0', 0, -1, -1}, {'1', 0, 1, 1},  {'1', 1, 1, 0},  {'4', 0, -1, -1}, {'4', 1, 0, -1},
      {'5', 0, 0, -1},  {'5', 1, 1, 0},  {'7', 0, 1, 0},  {'8', 0, -1, 0},  {'9', 0, -1, 1},
      {'A', 0, -1, -1}, {'A', 1, 1, -1}, {'A', 2, 1, 0},  {'C', 0, -1, 1},  {'E', 0, 0, -1},
      {'E', 1, 1, 0},   {'O', 0, -1, -1}, {'S', 0, -1, 1}, {'T', 0, 0, -1},  {'T', 1, 1, 0},
      {'X', 0, 1, -1},  {'X', 1, -1, -1}, {'Z', 0, 1, 0},
  };
  for (const Case& c : cases) {
    const TracingStroke& st = FindTracingShape(c.glyph)->strokes.at(c.stroke);
    pf::Vec2 step = st[1] - st[0];
    std::string name = std::string(1, c.glyph) + " stroke " + std::to_string(c.stroke);
    if (c.dx != 0) {
      EXPECT_GT(step.x * c.dx, 0.f) << name;
    }
    if (c.dy != 0) {
      EXPECT_GT(step.y * c.dy, 0.f) << name;
    }
  }
  // Every stroke of a number starts in the upper half, except the foot of the 1.
  for (const TracingShape& s : TracingNumberShapes())
    for (size_t j = 0; j < s.strokes.size(); ++j)
      if (!(s.glyph == '1' && j == 1)) {
        EXPECT_GT(s.strokes[j][0].y, 0.f) << s.glyph << " stroke " << j;
      }
}

TEST(TracingShapes, ResamplesPathsEvenly) {
  const float unitsPerFontUnit = kTracingUnitsPerEm / 2048.f;
  const float oneUnit = 1 / unitsPerFontUnit;  // font units per item unit
  // A straight line of 5 units: 6 points one unit apart, x relative to the ink centre.
  std::string line = "M 100 0 L " + std::to_string(100 + 5 * oneUnit) + " 0";
  TracingStroke st = ResampleTracingPath(line.c_str(), 100);
  ASSERT_EQ(st.size(), 6u);
  for (size_t k = 0; k < st.size(); ++k) {
    EXPECT_NEAR(st[k].x, float(k), 1e-3f);
    EXPECT_NEAR(st[k].y, kTracingBaselineY, 1e-4f);
  }
  // A closed circle does not repeat its start.
  std::string circle = "A 0 0 " + std::to_string(oneUnit) + " " + std::to_string(oneUnit) + " 90 450";
  st = ResampleTracingPath(circle.c_str(), 0, 0.5f);
  EXPECT_EQ(st.size(), 13u);  // 2 pi / 0.5, rounded
  EXPECT_NEAR(st.front().y - kTracingBaselineY, 1.f, 1e-3f);
  EXPECT_GT(pf::Vec2::distance(st.front(), st.back()), 0.4f);
  // A corner gets a point of its own even when the legs are not whole spacings long.
  std::string corner = "M 0 0 L " + std::to_string(2.4f * oneUnit) + " 0 L " + std::to_string(2.4f * oneUnit) + " " +
                       std::to_string(2.4f * oneUnit);
  st = ResampleTracingPath(corner.c_str(), 0);
  ASSERT_EQ(st.size(), 5u);
  EXPECT_NEAR(st[2].x, 2.4f, 1e-3f);
  EXPECT_NEAR(st[2].y - kTracingBaselineY, 0.f, 1e-3f);
  // A single point.
  EXPECT_EQ(ResampleTracingPath("M 10 10", 0).size(), 1u);
}

TEST(TracingShapes, MalformedPathsAreRefused) {
  for (const char* bad : {"", "L 1 1", "M 1", "M 1 1 Z", "C 1 1 2 2 3 3", "M 0 0 M 1 1", "M 0 0 L x 1"})
    EXPECT_THROW(ResampleTracingPath(bad, 0), std::invalid_argument) << '"' << bad << '"';
  EXPECT_THROW(ResampleTracingPath("M 0 0 L 1 1", 0, 0), std::invalid_argument);
}

}  // namespace
