#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fixture.h"
#include "platform/render/coverage.h"
#include "platform/render/quad_pieces.h"

namespace pf::rtest {
namespace {

using Cell = AlphaCoverage::Cell;
constexpr int kC = AlphaCoverage::kCellSize;

// Texels of a w x h picture from a function of (x, y) giving alpha.
std::vector<Color32> picture(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
  std::vector<Color32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(x + y * w)] = {200, 100, 50, alpha(x, y)};
  return px;
}

TEST(AlphaCoverage, CellsCountTheRingAroundThem) {
  // Four cells wide, two high: cell column 0 empty, 1 opaque, 2 half see-through, 3 opaque
  // but with one see-through texel just across its left border.
  const int w = 4 * kC, h = 2 * kC;
  auto px = picture(w, h, [](int x, int) -> uint8_t {
    if (x < kC) return 0;
    if (x < 2 * kC) return 255;
    if (x < 3 * kC) return x % 2 ? 255 : 0;
    return 255;
  });
  px[static_cast<size_t>(3 * kC - 1)] = {0, 0, 0, 0};  // row 0, last texel of column 2
  AlphaCoverage cov;
  EXPECT_FALSE(cov.known());
  EXPECT_EQ(cov.at(0, 0), Cell::Mixed) << "unknown counts as mixed";
  cov.build(px.data(), w, h);
  ASSERT_EQ(cov.cols(), 4);
  ASSERT_EQ(cov.rows(), 2);
  struct {
    int cx, cy;
    Cell want;
  } cases[] = {
      {0, 0, Cell::Mixed},  // its ring reaches the opaque column
      {0, 1, Cell::Mixed},
      {1, 0, Cell::Mixed},  // its ring reaches the empty column
      {2, 0, Cell::Mixed},
      {3, 0, Cell::Mixed},  // the see-through texel is in its ring
      {3, 1, Cell::Opaque},  // its ring holds only opaque texels of column 2
      {9, 9, Cell::Mixed},  // out of range
  };
  for (auto& c : cases) EXPECT_EQ(cov.at(c.cx, c.cy), c.want) << c.cx << "," << c.cy;

  // Far from any border: a picture with a wide empty margin and a wide opaque middle.
  const int big = 6 * kC;
  auto framed = picture(big, big, [](int x, int y) -> uint8_t {
    bool middle = x >= 2 * kC && x < 4 * kC && y >= 2 * kC && y < 4 * kC;
    return middle ? 255 : 0;
  });
  cov.build(framed.data(), big, big);
  EXPECT_EQ(cov.at(0, 0), Cell::Empty);
  EXPECT_EQ(cov.at(5, 5), Cell::Empty);
  EXPECT_EQ(cov.at(1, 2), Cell::Mixed) << "touches the middle through its ring";
  EXPECT_EQ(cov.at(2, 2), Cell::Mixed) << "its ring reaches the empty margin";
  // A picture too small for a whole cell, and one of odd size.
  auto tiny = picture(5, 3, [](int, int) -> uint8_t { return 255; });
  cov.build(tiny.data(), 5, 3);
  EXPECT_EQ(cov.cols(), 1);
  EXPECT_EQ(cov.at(0, 0), Cell::Opaque);
}

TEST(AlphaCoverage, AChangedBoxReclassifiesTheCellsItReaches) {
  const int w = 4 * kC, h = 4 * kC;
  auto px = picture(w, h, [](int, int) -> uint8_t { return 0; });
  AlphaCoverage cov;
  cov.build(px.data(), w, h);
  for (int cy = 0; cy < 4; ++cy)
    for (int cx = 0; cx < 4; ++cx) ASSERT_EQ(cov.at(cx, cy), Cell::Empty);
  // One painted texel on the corner of cell (1, 1): its neighbours see it through their rings.
  px[static_cast<size_t>(kC + kC * w)].a = 255;
  cov.update(px.data(), {kC, kC, 1, 1});
  EXPECT_EQ(cov.at(1, 1), Cell::Mixed);
  EXPECT_EQ(cov.at(0, 0), Cell::Mixed);
  EXPECT_EQ(cov.at(0, 1), Cell::Mixed);
  EXPECT_EQ(cov.at(1, 0), Cell::Mixed);
  EXPECT_EQ(cov.at(2, 1), Cell::Empty);
  EXPECT_EQ(cov.at(2, 2), Cell::Empty);
  // Painting a whole cell and its ring solid makes it opaque.
  for (int y = 2 * kC - 1; y < 3 * kC + 1; ++y)
    for (int x = 2 * kC - 1; x < 3 * kC + 1; ++x) px[static_cast<size_t>(x + y * w)].a = 255;
  cov.update(px.data(), {2 * kC - 1, 2 * kC - 1, kC + 2, kC + 2});
  EXPECT_EQ(cov.at(2, 2), Cell::Opaque);
  EXPECT_EQ(cov.at(3, 3), Cell::Mixed);
}

// ---- cutting quads -------------------------------------------------------------------------

// The coverage of a picture of 4 x 3 cells: a row of empty cells at the bottom, opaque cells in
// the middle of the top rows, mixed ones around them.
AlphaCoverage sampleCoverage() {
  const int w = 4 * kC, h = 3 * kC;
  auto px = picture(w, h, [](int x, int y) -> uint8_t {
    if (y < kC + kC / 2) return 0;
    return x >= kC / 2 && x < 3 * kC + kC / 2 ? 255 : 128;
  });
  AlphaCoverage cov;
  cov.build(px.data(), w, h);
  return cov;
}

DrawVertex corner(Vec3 p, Vec2 uv, Color32 c = {255, 255, 255, 255}) { return {p, uv, c}; }

// Texture coordinates to positions of the quad, as the GPU would interpolate them.
Vec3 mapped(const DrawVertex (&v)[4], Vec2 uv) {
  float s = (uv.x - v[0].uv.x) / (v[3].uv.x - v[0].uv.x), t = (uv.y - v[0].uv.y) / (v[1].uv.y - v[0].uv.y);
  return v[0].pos + (v[3].pos - v[0].pos) * s + (v[1].pos - v[0].pos) * t;
}

float area(const QuadPieces::Quad& q) {
  Vec3 a = q[3].pos - q[0].pos, b = q[1].pos - q[0].pos;
  return std::fabs(a.x * b.y - a.y * b.x);
}

TEST(QuadPieces, PiecesLieOnTheQuadAndLeaveOutOnlyEmptyCells) {
  const AlphaCoverage cov = sampleCoverage();
  const float cw = 1.f / 4, ch = 1.f / 3;  // one cell in texture coordinates
  struct Case {
    const char* what;
    DrawVertex v[4];
    float wantArea;  // of the pieces together
    bool anyOpaque;
  } cases[] = {
      {"upright, whole picture",
       {corner({0, 0, 0}, {0, 0}), corner({0, 3, 0}, {0, 1}), corner({4, 3, 0}, {1, 1}), corner({4, 0, 0}, {1, 0})},
       4 * 2.f, true},
      {"mirrored and scaled",
       {corner({8, 0, 0}, {0, 0}), corner({8, 6, 0}, {0, 1}), corner({0, 6, 0}, {1, 1}), corner({0, 0, 0}, {1, 0})},
       8 * 4.f, true},
      {"texture coordinates turned round",
       {corner({0, 0, 0}, {1, 1}), corner({0, 3, 0}, {1, 0}), corner({4, 3, 0}, {0, 0}), corner({4, 0, 0}, {0, 1})},
       4 * 2.f, true},
      {"part of the picture",
       {corner({0, 0, 0}, {cw / 2, 0}), corner({0, 3, 0}, {cw / 2, 1}), corner({2, 3, 0}, {cw * 2.5f, 1}),
        corner({2, 0, 0}, {cw * 2.5f, 0})},
       2 * 2.f, true},
      {"tilted",
       {corner({0, 0, 0}, {0, 0}), corner({-3, 3, 0}, {0, 1}), corner({1, 7, 0}, {1, 1}), corner({4, 4, 0}, {1, 0})},
       24 * 2 / 3.f, true},
      {"see-through tint",
       {corner({0, 0, 0}, {0, 0}, {255, 255, 255, 200}), corner({0, 3, 0}, {0, 1}, {255, 255, 255, 200}),
        corner({4, 3, 0}, {1, 1}, {255, 255, 255, 200}), corner({4, 0, 0}, {1, 0}, {255, 255, 255, 200})},
       4 * 2.f, false},
  };
  QuadPieces pieces;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    pieces.cut(cov, c.v);
    EXPECT_FALSE(pieces.whole);
    EXPECT_EQ(!pieces.opaque.empty(), c.anyOpaque);
    float total = 0;
    for (const auto* list : {&pieces.opaque, &pieces.blended})
      for (const auto& q : *list) {
        total += area(q);
        for (const auto& p : q) {
          Vec3 want = mapped(c.v, p.uv);
          EXPECT_NEAR(p.pos.x, want.x, 1e-4f);
          EXPECT_NEAR(p.pos.y, want.y, 1e-4f);
          EXPECT_EQ(p.color, c.v[0].color);
        }
        // Nothing of a piece lies over the empty bottom row.
        for (const auto& p : q) EXPECT_GE(p.uv.y, ch - 1e-6f);
      }
    EXPECT_NEAR(total, c.wantArea, 1e-3f) << "the pieces tile what shows, without overlap";
  }
  // Upright quads merge equal cells: the opaque middle comes as one piece.
  pieces.cut(cov, cases[0].v);
  EXPECT_EQ(pieces.opaque.size(), 1u);
}

TEST(QuadPieces, QuadsItCannotCutComeBackWhole) {
  const AlphaCoverage cov = sampleCoverage();
  auto quad = [](Vec2 uv0, Vec2 uv1) {
    return std::array<DrawVertex, 4>{corner({0, 0, 0}, uv0), corner({0, 1, 0}, {uv0.x, uv1.y}),
                                     corner({1, 1, 0}, uv1), corner({1, 0, 0}, {uv1.x, uv0.y})};
  };
  struct Case {
    const char* what;
    std::array<DrawVertex, 4> v;
    AlphaCoverage cov;
  } cases[] = {
      {"unknown coverage", quad({0, 0}, {1, 1}), AlphaCoverage()},
      {"repeating coordinates", quad({0, 0}, {2, 1}), cov},
      {"corners of two colours", [&] {
         auto v = quad({0, 0}, {1, 1});
         v[2].color = {255, 0, 0, 255};
         return v;
       }(), cov},
      {"not a parallelogram", [&] {
         auto v = quad({0, 0}, {1, 1});
         v[2].pos = {3, 2, 0};
         return v;
       }(), cov},
      {"coordinates across its sides", [&] {
         auto v = quad({0, 0}, {1, 1});
         std::swap(v[1].uv, v[3].uv);
         return v;
       }(), cov},
  };
  QuadPieces pieces;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DrawVertex(&v)[4] = *reinterpret_cast<const DrawVertex(*)[4]>(c.v.data());
    pieces.cut(c.cov, v);
    EXPECT_TRUE(pieces.whole);
    EXPECT_TRUE(pieces.opaque.empty());
    ASSERT_EQ(pieces.blended.size(), 1u);
    EXPECT_EQ(pieces.blended[0][2].pos, c.v[2].pos);
  }
  // Over empty cells only, nothing is left; over opaque cells only, one opaque piece.
  auto empty = quad({0, 0}, {1, 0.3f});
  pieces.cut(cov, *reinterpret_cast<const DrawVertex(*)[4]>(empty.data()));
  EXPECT_TRUE(pieces.whole);
  EXPECT_TRUE(pieces.opaque.empty() && pieces.blended.empty());
  auto solidPart = quad({1.f / 4, 2.f / 3}, {3.f / 4, 1});
  pieces.cut(cov, *reinterpret_cast<const DrawVertex(*)[4]>(solidPart.data()));
  EXPECT_TRUE(pieces.whole);
  EXPECT_EQ(pieces.opaque.size(), 1u);
}

// ---- the drawn picture ---------------------------------------------------------------------

class CutQuads : public RenderTest {
 protected:
  void TearDown() override {
    RenderSystem::setCutQuads(false);
    RenderTest::TearDown();
  }
  std::vector<Color32> frame(bool cut) {
    RenderSystem::setCutQuads(cut);
    h->step();
    return RenderSystem::get().readFrame();
  }
};

// Two quads of a picture as one mesh in screen pixels, as the UI submits its images.
struct MeshOverlay : Overlay {
  Texture* tex = nullptr;
  void drawOverlay(Batch& b) override {
    std::vector<DrawVertex> v;
    std::vector<uint16_t> idx;
    auto add = [&](float x0, float y0, float x1, float y1, Color32 c) {
      auto base = static_cast<uint16_t>(v.size());
      v.push_back({{x0, y0, 0}, {0, 0}, c});
      v.push_back({{x0, y1, 0}, {0, 1}, c});
      v.push_back({{x1, y1, 0}, {1, 1}, c});
      v.push_back({{x1, y0, 0}, {1, 0}, c});
      for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<uint16_t>(base + i));
    };
    add(10, 10, 90, 90, {255, 255, 255, 255});
    add(100, 20, 150, 100, {200, 255, 255, 255});
    b.triangles(tex, v, idx);
  }
};

// Pictures with empty margins, opaque middles and soft edges, drawn upright, scaled, tilted,
// mirrored, tinted, in part and as a UI mesh over each other: cutting changes the frame by no
// more than the rounding of texture coordinates over smaller triangles (a crack or a piece
// drawn twice would show far more).
TEST_F(CutQuads, TheFrameIsTheSameAsWithWholeQuads) {
  const int n = 6 * kC;
  auto art = Texture::create(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f, d = std::sqrt(dx * dx + dy * dy);
      float solidR = n / 4.f, edgeR = n / 3.f;
      uint8_t a = d < solidR ? 255 : d < edgeR ? static_cast<uint8_t>(255 * (edgeR - d) / (edgeR - solidR)) : 0;
      art->setPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, a});
    }
  art->apply();
  ASSERT_EQ(art->coverage().at(0, 0), AlphaCoverage::Cell::Empty);
  ASSERT_EQ(art->coverage().at(2, 2), AlphaCoverage::Cell::Opaque);
  camera->backgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
  sprite("back", solid(8, 8, {30, 200, 60, 255}), {0, 0, 0}, 0.5f);  // a solid picture behind all
  sprite("upright", art, {-6, 1, 0}, 40);
  auto* big = sprite("scaled", art, {0, 0, 0}, 20);
  big->flipX = true;
  auto* tilted = sprite("tilted", art, {5, -1, 0}, 32);
  tilted->transform().setRotation(Quat::euler(0, 0, 30));
  auto* faint = sprite("faint", art, {1, 2, 0}, 48);
  faint->color = Color(1, 0.5f, 0.5f, 0.6f);
  auto* part = sprite("part", art, {-5, -3, 0}, 30);
  part->sprite = Sprite::create(art, Rect{40, 10, 120, 100}, {0.3f, 0.6f}, 30);
  MeshOverlay ui;
  ui.tex = art.get();
  RenderSystem::get().addOverlay(&ui);

  auto cut = frame(true);
  auto whole = frame(false);
  RenderSystem::get().removeOverlay(&ui);
  ASSERT_EQ(cut.size(), whole.size());
  int off = 0, worst = 0;
  for (size_t i = 0; i < cut.size(); ++i) {
    int d = std::max({std::abs(cut[i].r - whole[i].r), std::abs(cut[i].g - whole[i].g),
                      std::abs(cut[i].b - whole[i].b), std::abs(cut[i].a - whole[i].a)});
    worst = std::max(worst, d);
    off += d > 2;
  }
  EXPECT_EQ(off, 0) << "largest difference " << worst;
}

}  // namespace
}  // namespace pf::rtest
