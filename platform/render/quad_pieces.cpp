#include "platform/render/quad_pieces.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pf {

namespace {

using Cell = AlphaCoverage::Cell;

bool inUnit(float f) { return f >= 0 && f <= 1; }

// Cells [i0, i1) x [j0, j1) of a grid n wide.
struct CellBox {
  int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  int area() const { return std::max(0, i1 - i0) * std::max(0, j1 - j0); }
};

// The smallest box holding every non-empty cell of `box` (empty when there is none).
CellBox shrinkToContent(const std::vector<Cell>& grid, int n, CellBox box) {
  CellBox out{box.i1, box.i0, box.j1, box.j0};
  for (int j = box.j0; j < box.j1; ++j)
    for (int i = box.i0; i < box.i1; ++i)
      if (grid[static_cast<size_t>(i + j * n)] != Cell::Empty) {
        out.i0 = std::min(out.i0, i);
        out.i1 = std::max(out.i1, i + 1);
        out.j0 = std::min(out.j0, j);
        out.j1 = std::max(out.j1, j + 1);
      }
  return out.area() > 0 ? out : CellBox{};
}

// The largest box of opaque cells (by area), through a histogram of opaque runs row by row.
CellBox largestOpaque(const std::vector<Cell>& grid, int n, int m, std::vector<int>& run) {
  CellBox best;
  run.assign(static_cast<size_t>(n), 0);
  std::vector<int> stack;
  for (int j = 0; j < m; ++j) {
    for (int i = 0; i < n; ++i) {
      int& h = run[static_cast<size_t>(i)];
      h = grid[static_cast<size_t>(i + j * n)] == Cell::Opaque ? h + 1 : 0;
    }
    stack.clear();
    for (int i = 0; i <= n; ++i) {
      const int h = i < n ? run[static_cast<size_t>(i)] : 0;
      while (!stack.empty() && run[static_cast<size_t>(stack.back())] >= h) {
        const int height = run[static_cast<size_t>(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        CellBox b{left, i, j + 1 - height, j + 1};
        if (height > 0 && b.area() > best.area()) best = b;
      }
      stack.push_back(i);
    }
  }
  return best;
}

}  // namespace

void QuadPieces::cut(const AlphaCoverage& cov, const DrawVertex (&v)[4], const Mat4& viewProj, RectInt viewport) {
  clear();
  whole = true;
  const Color32 color = v[0].color;
  const float ua = v[0].uv.x, ub = v[3].uv.x, va = v[0].uv.y, vb = v[1].uv.y;
  const bool sameColor = v[1].color == color && v[2].color == color && v[3].color == color;
  const bool alongSides = v[1].uv.x == ua && v[2].uv.x == ub && v[3].uv.y == va && v[2].uv.y == vb && ua != ub &&
                          va != vb && inUnit(ua) && inUnit(ub) && inUnit(va) && inUnit(vb);
  const bool affine = viewProj.at(3, 0) == 0 && viewProj.at(3, 1) == 0 && viewProj.at(3, 2) == 0 && viewProj.at(3, 3) == 1;
  if (!cov.known() || !sameColor || !alongSides || !affine || viewport.width < 1 || viewport.height < 1) return;

  // Corners in target pixels, as GL's viewport transform places them.
  Vec2 q[4];
  for (int k = 0; k < 4; ++k) {
    Vec3 c = viewProj.transformPoint(v[k].pos);
    q[k] = {static_cast<float>(viewport.x) + (c.x + 1) * 0.5f * static_cast<float>(viewport.width),
            static_cast<float>(viewport.y) + (c.y + 1) * 0.5f * static_cast<float>(viewport.height)};
  }
  constexpr float kTol = 1e-3f;
  auto same = [](float a, float b) { return std::abs(a - b) <= kTol; };
  const bool uAlongX = same(q[0].y, q[3].y) && same(q[1].y, q[2].y) && same(q[0].x, q[1].x) && same(q[3].x, q[2].x);
  const bool uAlongY = same(q[0].x, q[3].x) && same(q[1].x, q[2].x) && same(q[0].y, q[1].y) && same(q[3].y, q[2].y);
  if (uAlongX == uAlongY) return;  // tilted, or collapsed to a point
  // Where the quad's u and v run on the target: from corner 0 to corner 3 (u) and to corner 1 (v).
  const float u0 = uAlongX ? q[0].x : q[0].y, u1 = uAlongX ? q[3].x : q[3].y;
  const float v0 = uAlongX ? q[0].y : q[0].x, v1 = uAlongX ? q[1].y : q[1].x;
  if (same(u0, u1) || same(v0, v1)) return;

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
  if (uniform) {
    whole = grid_[0] != Cell::Empty;
    wholeOpaque = grid_[0] == Cell::Opaque;
    return;
  }

  // A cell border to target pixels: the quad's edges at the ends, cell borders between them.
  auto texelX = [&](int i) { return i == 0 ? tx0 : i == n ? tx1 : static_cast<float>(cx0 + i) * kCell; };
  auto texelY = [&](int j) { return j == 0 ? ty0 : j == m ? ty1 : static_cast<float>(cy0 + j) * kCell; };
  auto alongU = [&](int i) { return u0 + (texelX(i) / texW - ua) / (ub - ua) * (u1 - u0); };
  auto alongV = [&](int j) { return v0 + (texelY(j) / texH - va) / (vb - va) * (v1 - v0); };
  // A pixel belongs to a box when its centre is inside it. Along the quad's own edges the box
  // reaches a pixel further: there the quad's triangles decide, by the rasterizer's own rules.
  auto span = [](float a, bool outerA, float b, bool outerB) {
    if (b < a) {
      std::swap(a, b);
      std::swap(outerA, outerB);
    }
    const int first = outerA ? static_cast<int>(std::floor(a)) - 1 : static_cast<int>(std::ceil(a - 0.5f));
    const int end = outerB ? static_cast<int>(std::ceil(b)) + 1 : static_cast<int>(std::ceil(b - 0.5f));
    return std::pair{first, end};
  };
  auto add = [&](CellBox b, bool opaque) {
    if (b.area() == 0) return;
    const auto [uFirst, uEnd] = span(alongU(b.i0), b.i0 == 0, alongU(b.i1), b.i1 == n);
    const auto [vFirst, vEnd] = span(alongV(b.j0), b.j0 == 0, alongV(b.j1), b.j1 == m);
    RectInt r = uAlongX ? RectInt{uFirst, vFirst, uEnd - uFirst, vEnd - vFirst}
                        : RectInt{vFirst, uFirst, vEnd - vFirst, uEnd - uFirst};
    if (r.width > 0 && r.height > 0) pieces.push_back({r, opaque});
  };

  whole = false;
  const CellBox all{0, n, 0, m};
  const CellBox content = shrinkToContent(grid_, n, all);
  const CellBox solid = largestOpaque(grid_, n, m, run_);
  if (solid.area() == 0) {
    if (content.area() == all.area()) {
      whole = true;
      return;
    }
    add(content, false);
    return;
  }
  // The opaque box, and around it the bands of the content left: below, above, left, right.
  add(solid, true);
  add(shrinkToContent(grid_, n, {content.i0, content.i1, content.j0, solid.j0}), false);
  add(shrinkToContent(grid_, n, {content.i0, content.i1, solid.j1, content.j1}), false);
  add(shrinkToContent(grid_, n, {content.i0, solid.i0, solid.j0, solid.j1}), false);
  add(shrinkToContent(grid_, n, {solid.i1, content.i1, solid.j0, solid.j1}), false);
}

}  // namespace pf
