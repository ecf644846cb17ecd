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

using Corners = std::array<DrawVertex, 4>;
const DrawVertex (&asQuad(const Corners& c))[4] { return *reinterpret_cast<const DrawVertex(*)[4]>(c.data()); }

// World units are target pixels.
Mat4 pixels(int w, int h) { return Mat4::ortho(0, static_cast<float>(w), 0, static_cast<float>(h), -1, 1); }

// An upright quad from (x0, y0) to (x1, y1) in pixels over texture coordinates uv0 .. uv1, with
// u along x, or along y when `turned`.
Corners upright(float x0, float y0, float x1, float y1, Vec2 uv0, Vec2 uv1, bool turned = false,
                Color32 c = {255, 255, 255, 255}) {
  if (turned)
    return {corner({x0, y0, 0}, uv0, c), corner({x1, y0, 0}, {uv0.x, uv1.y}, c), corner({x1, y1, 0}, uv1, c),
            corner({x0, y1, 0}, {uv1.x, uv0.y}, c)};
  return {corner({x0, y0, 0}, uv0, c), corner({x0, y1, 0}, {uv0.x, uv1.y}, c), corner({x1, y1, 0}, uv1, c),
          corner({x1, y0, 0}, {uv1.x, uv0.y}, c)};
}

// Pixel by pixel: every pixel whose centre falls on a cell that shows is in exactly one piece,
// none on the empty bottom row or far outside the quad, and opaque pieces hold opaque cells only.
TEST(QuadPieces, PiecesCoverWhatShowsOnceAndLeaveOutTheEmptyRow) {
  const AlphaCoverage cov = sampleCoverage();
  const float cw = 1.f / 4;  // one cell across, in texture coordinates
  const int W = 400, H = 300;
  struct Case {
    const char* what;
    Corners v;
    bool anyOpaque;
  } cases[] = {
      {"one texel a pixel", upright(10, 20, 138, 116, {0, 0}, {1, 1}), true},
      {"scaled down, at a fraction of a pixel", upright(10.3f, 20.6f, 125.5f, 106.9f, {0, 0}, {1, 1}), true},
      {"scaled up", upright(0, 0, 256, 192, {0, 0}, {1, 1}), true},
      {"mirrored", upright(200, 10, 72, 106, {0, 0}, {1, 1}), true},
      {"coordinates turned round", upright(10, 20, 138, 116, {1, 1}, {0, 0}), true},
      {"a quarter turn", upright(50, 40, 146, 168, {0, 0}, {1, 1}, true), true},
      {"part of the picture", upright(5, 5, 69, 101, {cw / 2, 0}, {cw * 2.5f, 1}), true},
      {"see-through tint", upright(10, 20, 138, 116, {0, 0}, {1, 1}, false, {255, 255, 255, 200}), false},
  };
  QuadPieces pieces;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    pieces.cut(cov, asQuad(c.v), pixels(W, H), {0, 0, W, H});
    ASSERT_FALSE(pieces.whole);
    EXPECT_EQ(std::any_of(pieces.pieces.begin(), pieces.pieces.end(), [](auto& p) { return p.opaque; }), c.anyOpaque);
    const bool turned = c.v[0].pos.x != c.v[1].pos.x;
    const Vec3 p0 = c.v[0].pos, pu = c.v[3].pos, pv = c.v[1].pos;
    int wrong = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // Where the centre falls in the quad (0..1 along u and v), then on the picture.
        const float s = turned ? (py - p0.y) / (pu.y - p0.y) : (px - p0.x) / (pu.x - p0.x);
        const float t = turned ? (px - p0.x) / (pv.x - p0.x) : (py - p0.y) / (pv.y - p0.y);
        const bool inside = s > 0 && s < 1 && t > 0 && t < 1;
        const float u = c.v[0].uv.x + (c.v[3].uv.x - c.v[0].uv.x) * s;
        const float w = c.v[0].uv.y + (c.v[1].uv.y - c.v[0].uv.y) * t;
        const auto cell = cov.at(static_cast<int>(u * 4), static_cast<int>(w * 3));
        int in = 0;
        bool inOpaque = false;
        for (const auto& p : pieces.pieces)
          if (x >= p.pixels.x && x < p.pixels.x + p.pixels.width && y >= p.pixels.y && y < p.pixels.y + p.pixels.height) {
            ++in;
            inOpaque |= p.opaque;
          }
        // Outside the quad a piece may reach two pixels past its edges (the quad clips itself there).
        const float lenU = std::abs(turned ? pu.y - p0.y : pu.x - p0.x), lenV = std::abs(turned ? pv.x - p0.x : pv.y - p0.y);
        const bool nearEdge = s > -2 / lenU && s < 1 + 2 / lenU && t > -2 / lenV && t < 1 + 2 / lenV;
        const bool ok = inside ? in == (cell != Cell::Empty ? 1 : 0) && (!inOpaque || cell == Cell::Opaque)
                               : in == 0 || (in == 1 && nearEdge);
        if (!ok && wrong++ < 3) ADD_FAILURE() << "pixel " << x << "," << y << " in " << in << " pieces";
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(QuadPieces, QuadsItCannotCutComeBackWhole) {
  const AlphaCoverage cov = sampleCoverage();
  const int W = 200, H = 200;
  const Corners plain = upright(0, 0, 128, 96, {0, 0}, {1, 1});
  Mat4 perspective = pixels(W, H);
  perspective.at(3, 2) = -1;
  perspective.at(3, 3) = 0;
  struct Case {
    const char* what;
    Corners v;
    AlphaCoverage cov;
    Mat4 viewProj;
  } cases[] = {
      {"unknown coverage", plain, AlphaCoverage(), pixels(W, H)},
      {"repeating coordinates", upright(0, 0, 128, 96, {0, 0}, {2, 1}), cov, pixels(W, H)},
      {"corners of two colours", [&] {
         auto v = plain;
         v[2].color = {255, 0, 0, 255};
         return v;
       }(), cov, pixels(W, H)},
      {"tilted", {corner({50, 0, 0}, {0, 0}), corner({0, 50, 0}, {0, 1}), corner({50, 100, 0}, {1, 1}),
                  corner({100, 50, 0}, {1, 0})}, cov, pixels(W, H)},
      {"coordinates across its sides", [&] {
         auto v = plain;
         std::swap(v[1].uv, v[3].uv);
         return v;
       }(), cov, pixels(W, H)},
      {"perspective", plain, cov, perspective},
  };
  QuadPieces pieces;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    pieces.cut(c.cov, asQuad(c.v), c.viewProj, {0, 0, W, H});
    EXPECT_TRUE(pieces.whole);
    EXPECT_FALSE(pieces.wholeOpaque);
    EXPECT_TRUE(pieces.pieces.empty());
  }
  // Over empty cells only, nothing is drawn; over opaque cells only, the whole quad without blending.
  pieces.cut(cov, asQuad(upright(0, 0, 128, 30, {0, 0}, {1, 0.3f})), pixels(W, H), {0, 0, W, H});
  EXPECT_FALSE(pieces.whole);
  EXPECT_TRUE(pieces.pieces.empty());
  pieces.cut(cov, asQuad(upright(0, 0, 64, 32, {1.f / 4, 2.f / 3}, {3.f / 4, 1})), pixels(W, H), {0, 0, W, H});
  EXPECT_TRUE(pieces.whole);
  EXPECT_TRUE(pieces.wholeOpaque);
}

// ---- the drawn picture ---------------------------------------------------------------------

class CutQuads : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Screen::setResolution(640, 360);
  }
  void TearDown() override {
    RenderSystem::setCutQuads(true);
    RenderTest::TearDown();
  }
  std::vector<Color32> frame(bool cut) {
    RenderSystem::setCutQuads(cut);
    h->step();
    return RenderSystem::get().readFrame();
  }
};

// Quads of a picture as one mesh in screen pixels, as the UI submits its images and texts.
struct MeshOverlay : Overlay {
  Texture* tex = nullptr;
  std::vector<std::pair<Rect, Color32>> quads;
  void drawOverlay(Batch& b) override {
    std::vector<DrawVertex> v;
    std::vector<uint16_t> idx;
    for (auto& [r, c] : quads) {
      auto base = static_cast<uint16_t>(v.size());
      v.push_back({{r.x, r.y, 0}, {0, 0}, c});
      v.push_back({{r.x, r.yMax(), 0}, {0, 1}, c});
      v.push_back({{r.xMax(), r.yMax(), 0}, {1, 1}, c});
      v.push_back({{r.xMax(), r.y, 0}, {1, 0}, c});
      for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<uint16_t>(base + i));
    }
    b.triangles(tex, v, idx);
  }
};

// A round picture: empty margins, an opaque middle, a soft edge, and texels that change from one
// to the next (so a texture coordinate a fraction of a texel off would show).
std::vector<Color32> roundArt(int n, bool white) {
  std::vector<Color32> px(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f, d = std::sqrt(dx * dx + dy * dy);
      float solidR = n / 4.f, edgeR = n / 3.f;
      uint8_t a = d < solidR ? 255 : d < edgeR ? static_cast<uint8_t>(255 * (edgeR - d) / (edgeR - solidR)) : 0;
      uint8_t stripe = (x / 3 + y / 2) % 2 ? 240 : 20;
      px[static_cast<size_t>(x + y * n)] =
          white ? Color32{255, 255, 255, a} : Color32{stripe, static_cast<uint8_t>(y * 7), static_cast<uint8_t>(x * 5), a};
    }
  return px;
}

// PNG bytes of texels (rows from the bottom).
std::string png(const std::vector<Color32>& px, int n) {
  auto t = Texture::create(n, n);
  t->setPixels32(px);
  return t->encodeToPNG();
}

// Every kind of picture and quad the app draws, each over a solid picture, drawn cut and whole:
// the frames agree within the goldens' tolerance. Cutting a quad into smaller triangles instead
// came out up to 88 levels off along soft edges under software GL, so a wrong cut shows here.
TEST_F(CutQuads, TheFrameIsTheSameAsWithWholeQuads) {
  ASSERT_TRUE(RenderSystem::hasGL());  // coverage is built at upload, and GL opens when first needed
  const int n = 6 * kC;
  struct Case {
    const char* what;
    std::function<void(std::shared_ptr<Texture>)> place;  // puts the picture on screen
    enum class Kind { Made, Deferred, OneChannel } kind = Kind::Made;
  };
  MeshOverlay ui;
  auto spriteOf = [&](const char* name, std::shared_ptr<Texture> t, Vec3 pos, float ppu) {
    return sprite(name, std::move(t), pos, ppu);
  };
  const Case cases[] = {
      {"upright, one texel a pixel", [&](auto t) { spriteOf("a", t, {0, 0, 0}, 36); }},
      {"scaled down by 0.9", [&](auto t) { spriteOf("a", t, {0.13f, -0.21f, 0}, 40); }},
      {"scaled up", [&](auto t) { spriteOf("a", t, {-1, 0.4f, 0}, 20); }},
      {"mirrored", [&](auto t) { spriteOf("a", t, {0.5f, 0, 0}, 30)->flipX = true; }},
      {"tilted", [&](auto t) { spriteOf("a", t, {0, 0, 0}, 32)->transform().setRotation(Quat::euler(0, 0, 30)); }},
      {"a quarter turn", [&](auto t) { spriteOf("a", t, {0, 0, 0}, 36)->transform().setRotation(Quat::euler(0, 0, 90)); }},
      {"see-through tint", [&](auto t) { spriteOf("a", t, {0, 0, 0}, 36)->color = Color(1, 0.5f, 0.5f, 0.6f); }},
      {"part of an atlas", [&](auto t) {
         spriteOf("a", t, {0, 0, 0}, 30)->sprite = Sprite::create(t, Rect{40, 10, 120, 100}, {0.3f, 0.6f}, 30);
       }},
      {"decoded when first drawn", [&](auto t) { spriteOf("a", t, {0.2f, 0, 0}, 34); }, Case::Kind::Deferred},
      {"one channel, tinted", [&](auto t) { spriteOf("a", t, {0, 0, 0}, 36)->color = Color(0.2f, 0.6f, 1, 1); },
       Case::Kind::OneChannel},
      {"UI mesh of quads, one clipped, one at fractions of a pixel", [&](auto t) {
         ui.tex = t.get();
         ui.quads = {{Rect{10, 10, 192, 192}, {255, 255, 255, 255}},
                     {Rect{300.5f, 40.25f, 173, 173}, {200, 255, 255, 255}},
                     {Rect{420, 150, 250, 250}, {255, 255, 255, 255}},
                     {Rect{44.6394f, 224.6395f, 110.7212f, 110.7210f}, {255, 255, 255, 255}}};
         RenderSystem::get().addOverlay(&ui);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<Texture> art;
    if (c.kind == Case::Kind::Made) {
      art = Texture::create(n, n);
      art->setPixels32(roundArt(n, false));
      art->apply();
      ASSERT_EQ(art->coverage().at(0, 0), Cell::Empty);
      ASSERT_EQ(art->coverage().at(2, 2), Cell::Opaque);
    } else {
      art = Texture::decodeLater(png(roundArt(n, c.kind == Case::Kind::OneChannel), n));
      ASSERT_TRUE(art);
      art->setKeepCpuCopy(false);
    }
    sprite("back", solid(8, 8, {30, 200, 60, 255}), {0, 0, 0}, 0.5f);  // a solid picture behind
    c.place(art);
    auto cut = frame(true);
    auto whole = frame(false);
    if (c.kind == Case::Kind::OneChannel) {
      EXPECT_TRUE(art->alphaOnly());
    }
    RenderSystem::get().removeOverlay(&ui);
    for (const char* name : {"back", "a"})
      if (Object* o = h->world().find(name)) h->world().destroy(o);
    h->step();
    ASSERT_EQ(cut.size(), whole.size());
    int off = 0, worst = 0;
    for (size_t i = 0; i < cut.size(); ++i) {
      int d = std::max({std::abs(cut[i].r - whole[i].r), std::abs(cut[i].g - whole[i].g),
                        std::abs(cut[i].b - whole[i].b), std::abs(cut[i].a - whole[i].a)});
      worst = std::max(worst, d);
      off += d > 3;
    }
    EXPECT_EQ(off, 0) << "largest difference " << worst;
  }
}

}  // namespace
}  // namespace pf::rtest
