/*
 * Sorts a picture into a grid of cells by scanning alpha, so that at() can answer from the stored
 * grid without touching texels. build() must run first, because update() reclassifies cells in the
 * grid it laid out and does nothing before that.
 */
#include "platform/render/coverage.h"

#include <algorithm>

#include "platform/render/texture.h"

namespace pf {

void AlphaCoverage::build(const Color32* texels, int width, int height) {
  clear();
  if (!texels || width < 1 || height < 1) return;
  w_ = width;
  h_ = height;
  // Rounds up so a partial cell at the edge counts: 33 texels give 2 columns.
  cols_ = (width + kCellSize - 1) / kCellSize;
  rows_ = (height + kCellSize - 1) / kCellSize;
  cells_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), Cell::Mixed);
  for (int cy = 0; cy < rows_; ++cy)
    for (int cx = 0; cx < cols_; ++cx) classify(texels, cx, cy);
}

void AlphaCoverage::update(const Color32* texels, RectInt box) {
  if (!known() || !texels) return;
  // A texel counts for its own cell and, through the ring, for the cells next to it.
  int cx0 = std::max(0, (box.x - 1) / kCellSize), cy0 = std::max(0, (box.y - 1) / kCellSize);
  // The box's end is exclusive, so this is already one texel past it: a change at x = 31, width 1,
  // reaches cell 32 / 32 = 1, whose ring holds that texel.
  int cx1 = std::min(cols_ - 1, (box.x + box.width) / kCellSize);
  int cy1 = std::min(rows_ - 1, (box.y + box.height) / kCellSize);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) classify(texels, cx, cy);
}

AlphaCoverage::Cell AlphaCoverage::at(int cx, int cy) const {
  if (cx < 0 || cy < 0 || cx >= cols_ || cy >= rows_) return Cell::Mixed;
  return cells_[static_cast<size_t>(cx + cy * cols_)];
}

void AlphaCoverage::classify(const Color32* texels, int cx, int cy) {
  int x0 = std::max(0, cx * kCellSize - 1), x1 = std::min(w_, (cx + 1) * kCellSize + 1);
  int y0 = std::max(0, cy * kCellSize - 1), y1 = std::min(h_, (cy + 1) * kCellSize + 1);
  bool anySeen = false, allSolid = true;
  // Stops after a row once the cell has both a visible and a non-opaque texel, since it can then
  // only be Mixed. A single half-transparent texel is enough for both.
  for (int y = y0; y < y1 && (allSolid || !anySeen); ++y) {
    const Color32* row = texels + static_cast<size_t>(y) * static_cast<size_t>(w_);
    for (int x = x0; x < x1; ++x) {
      uint8_t a = row[x].a;
      anySeen |= a != 0;
      allSolid &= a == 255;
    }
  }
  cells_[static_cast<size_t>(cx + cy * cols_)] = !anySeen ? Cell::Empty : allSolid ? Cell::Opaque : Cell::Mixed;
}

}  // namespace pf
