#pragma once
// Where a picture is see-through, opaque or in between, in square cells of texels. The batch uses
// it to leave out the empty parts of a quad and to draw its opaque parts without blending: in a
// software renderer most of a frame's time is filling blended texels that change nothing.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace pf {

struct RectInt;

class AlphaCoverage {
 public:
  enum class Cell : uint8_t { Empty, Opaque, Mixed };
  static constexpr int kCellSize = 32;  // texels a side

  // Unknown coverage: every cell counts as mixed.
  AlphaCoverage() = default;

  // Classifies every cell of a width x height picture (index x + y * width). A cell is empty
  // (or opaque) only when its texels and the ring of texels around it all have alpha 0 (or 255),
  // so bilinear sampling inside the cell sees nothing else.
  void build(const Color32* texels, int width, int height);
  // Classifies again the cells a changed box of texels can reach.
  void update(const Color32* texels, RectInt box);
  void clear() { cells_.clear(); cols_ = rows_ = 0; }

  bool known() const { return !cells_.empty(); }
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  int width() const { return w_; }
  int height() const { return h_; }
  // Cell (cx, cy); mixed when unknown or out of range.
  Cell at(int cx, int cy) const;

 private:
  void classify(const Color32* texels, int cx, int cy);
  int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace pf
