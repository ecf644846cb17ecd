#pragma once
// A textured quad split along its picture's coverage cells into boxes of target pixels: where it
// is opaque (drawn without blending), where it is mixed (blended), and nothing where it is empty.
// Each box is drawn as the whole quad clipped to it, so every pixel gets exactly the texture
// coordinates and colour the whole quad gives it (a quad cut into smaller triangles would not:
// software GL's fixed-point sampling depends on the triangle).
#include <vector>

#include "platform/core/math.h"
#include "platform/render/batch.h"
#include "platform/render/coverage.h"
#include "platform/render/texture.h"

namespace pf {

struct QuadPieces {
  struct Piece {
    RectInt pixels;  // target pixels, lower-left origin
    bool opaque = false;
  };
  // The quad is drawn as it is: blended, or without blending when `wholeOpaque`.
  bool whole = false;
  bool wholeOpaque = false;
  // Otherwise these boxes of it; none when all of it is empty.
  std::vector<Piece> pieces;

  // Cuts `v` (corners lower-left, upper-left, upper-right, lower-right) over a picture with
  // coverage `cov`, drawn through `viewProj` onto a target whose viewport is `viewport`. A quad it
  // cannot cut exactly (texture coordinates not along its sides or outside the picture, corners of
  // different colours, not upright on the target, a projection with perspective) comes back whole.
  void cut(const AlphaCoverage& cov, const DrawVertex (&v)[4], const Mat4& viewProj, RectInt viewport);
  void clear() {
    whole = wholeOpaque = false;
    pieces.clear();
  }

 private:
  std::vector<AlphaCoverage::Cell> grid_;
  std::vector<int> run_;
};

}  // namespace pf
