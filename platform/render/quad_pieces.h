#pragma once
// A textured quad cut along its picture's coverage cells: the pieces over opaque texels (which
// may be drawn without blending), the pieces over the rest, and nothing over empty texels.
#include <array>
#include <vector>

#include "platform/render/batch.h"
#include "platform/render/coverage.h"

namespace pf {

struct QuadPieces {
  using Quad = std::array<DrawVertex, 4>;
  std::vector<Quad> opaque;   // texels all of alpha 255 and a tint of alpha 255
  std::vector<Quad> blended;  // the rest that shows
  // Whether the quad came back whole (one piece, or none when all of it is empty).
  bool whole = false;

  // Cuts `v` (corners lower-left, upper-left, upper-right, lower-right) over a picture with
  // coverage `cov`. A quad it cannot cut exactly (texture coordinates not along its sides or
  // outside the picture, corners of different colours, not a parallelogram) comes back whole
  // among the blended pieces.
  void cut(const AlphaCoverage& cov, const DrawVertex (&v)[4]);
  void clear() {
    opaque.clear();
    blended.clear();
    whole = false;
  }

 private:
  std::vector<AlphaCoverage::Cell> grid_;
  std::vector<bool> used_;
  std::vector<float> xs_, ys_;
};

}  // namespace pf
