#include "platform/render/quad_pieces.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

using Cell = AlphaCoverage::Cell;

// Exact at both ends, and exact everywhere when a == b (so points on one grid line of an
// axis-aligned quad share their coordinate bit for bit and pieces meet without cracks).
float lerp(float a, float b, float t) { return t >= 1 ? b : a + (b - a) * t; }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }

float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

bool inUnit(float f) { return f >= 0 && f <= 1; }

}  // namespace

void QuadPieces::cut(const AlphaCoverage& cov, const DrawVertex (&v)[4]) {
  clear();
  auto asIs = [&](bool opaqueWhole) {
    (opaqueWhole ? opaque : blended).push_back({v[0], v[1], v[2], v[3]});
    whole = true;
  };
  const Color32 color = v[0].color;
  const float ua = v[0].uv.x, ub = v[3].uv.x, va = v[0].uv.y, vb = v[1].uv.y;
  const bool sameColor = v[1].color == color && v[2].color == color && v[3].color == color;
  const bool alongSides = v[1].uv.x == ua && v[2].uv.x == ub && v[3].uv.y == va && v[2].uv.y == vb && ua != ub &&
                          va != vb && inUnit(ua) && inUnit(ub) && inUnit(va) && inUnit(vb);
  const Vec3 p0 = v[0].pos, p1 = v[1].pos, p2 = v[2].pos, p3 = v[3].pos;
  const float size = length(p3 - p0) + length(p1 - p0);
  const bool parallelogram = length(p0 + p2 - p1 - p3) <= 1e-4f * size;
  if (!cov.known() || !sameColor || !alongSides || !parallelogram || !(size > 0)) {
    asIs(false);
    return;
  }

  // The cells the quad samples, and what each counts as under this tint.
  const float texW = static_cast<float>(cov.width()), texH = static_cast<float>(cov.height());
  const float tx0 = std::min(ua, ub) * texW, tx1 = std::max(ua, ub) * texW;
  const float ty0 = std::min(va, vb) * texH, ty1 = std::max(va, vb) * texH;
  constexpr float kCell = AlphaCoverage::kCellSize;
  const int cx0 = std::clamp(static_cast<int>(std::floor(tx0 / kCell)), 0, cov.cols() - 1);
  const int cx1 = std::clamp(static_cast<int>(std::ceil(tx1 / kCell)) - 1, cx0, cov.cols() - 1);
  const int cy0 = std::clamp(static_cast<int>(std::floor(ty0 / kCell)), 0, cov.rows() - 1);
  const int cy1 = std::clamp(static_cast<int>(std::ceil(ty1 / kCell)) - 1, cy0, cov.rows() - 1);
  const int n = cx1 - cx0 + 1, m = cy1 - cy0 + 1;
  const bool solidTint = color.a == 255;
  grid_.resize(static_cast<size_t>(n) * static_cast<size_t>(m));
  bool uniform = true;
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) {
      Cell c = cov.at(cx0 + i, cy0 + j);
      if (c == Cell::Opaque && !solidTint) c = Cell::Mixed;
      grid_[static_cast<size_t>(i + j * n)] = c;
      uniform = uniform && c == grid_[0];
    }
  // A strip one cell thick is drawn whole: it gains little, and text (mostly such strips) came out
  // a few levels different along glyph edges when cut.
  if (uniform || n == 1 || m == 1) {
    if (!uniform) {
      asIs(false);
      return;
    }
    if (grid_[0] != Cell::Empty) asIs(grid_[0] == Cell::Opaque);
    else whole = true;
    return;
  }

  // Grid lines in texels: the quad's own edges and the cell borders between them.
  xs_.assign(1, tx0);
  for (int i = 1; i < n; ++i) xs_.push_back(static_cast<float>(cx0 + i) * kCell);
  xs_.push_back(tx1);
  ys_.assign(1, ty0);
  for (int j = 1; j < m; ++j) ys_.push_back(static_cast<float>(cy0 + j) * kCell);
  ys_.push_back(ty1);
  // A grid point: where it sits along the quad's sides from corner 0, then the corners mixed.
  auto point = [&](int i, int j) {
    float s = i == 0 ? 0.f : i == n ? 1.f : (xs_[static_cast<size_t>(i)] - tx0) / (tx1 - tx0);
    float t = j == 0 ? 0.f : j == m ? 1.f : (ys_[static_cast<size_t>(j)] - ty0) / (ty1 - ty0);
    float u = i == 0 ? std::min(ua, ub) : i == n ? std::max(ua, ub) : xs_[static_cast<size_t>(i)] / texW;
    float w = j == 0 ? std::min(va, vb) : j == m ? std::max(va, vb) : ys_[static_cast<size_t>(j)] / texH;
    if (ua > ub) s = 1 - s;
    if (va > vb) t = 1 - t;
    return DrawVertex{lerp(lerp(p0, p3, s), lerp(p1, p2, s), t), {u, w}, color};
  };

  // Runs of equal cells merge into rectangles when the quad is upright in the world; a tilted
  // quad keeps one piece a cell, so that every piece meets its neighbours at shared corners.
  const bool upright = (p0.x == p1.x && p3.x == p2.x && p0.y == p3.y && p1.y == p2.y) ||
                       (p0.y == p1.y && p3.y == p2.y && p0.x == p3.x && p1.x == p2.x);
  used_.assign(grid_.size(), false);
  auto at = [&](int i, int j) { return static_cast<size_t>(i + j * n); };
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) {
      Cell c = grid_[at(i, j)];
      if (used_[at(i, j)] || c == Cell::Empty) continue;
      int i1 = i + 1, j1 = j + 1;
      if (upright) {
        while (i1 < n && !used_[at(i1, j)] && grid_[at(i1, j)] == c) ++i1;
        for (; j1 < m; ++j1) {
          bool same = true;
          for (int k = i; k < i1 && same; ++k) same = !used_[at(k, j1)] && grid_[at(k, j1)] == c;
          if (!same) break;
        }
      }
      for (int y = j; y < j1; ++y)
        for (int x = i; x < i1; ++x) used_[at(x, y)] = true;
      (c == Cell::Opaque ? opaque : blended).push_back({point(i, j), point(i, j1), point(i1, j1), point(i1, j)});
    }
}

}  // namespace pf
