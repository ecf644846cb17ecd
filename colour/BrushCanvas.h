#pragma once
// The texel side of the brush painters: the pixel copy, the round brush along a stroke segment,
// and the colour, sticker, eraser and glow modes. Texels are W x H RGBA, row by row from the
// bottom row: index x + y * W.
#include <cstdint>
#include <vector>

#include "colour/ImageType.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

struct BrushTexel {
  int x = 0, y = 0;
  bool operator==(const BrushTexel&) const = default;
};

class BrushCanvas {
 public:
  // Takes the picture's texels (W x H). Sticker mode reads the untouched copy kept here; a
  // colour canvas starts invisible (every alpha 0, colours kept). Throws std::invalid_argument
  // on a size mismatch.
  void setUp(int width, int height, std::vector<pf::Color32> picture, ImageType mode);

  int width() const { return width_; }
  int height() const { return height_; }

  // The texel under a world point `p` of a collider whose world box is `box`, truncated toward
  // zero; points far off the box come back clamped to just beyond the brush's reach.
  BrushTexel texelAt(pf::Vec2 p, const pf::Bounds& box) const;

  // Paints one segment from lastPos to `texel` (a dot when not Drawing) with `pen`, and moves
  // lastPos there. Returns the box the passes visited, clipped to the texture (what may have
  // changed). The caller sets Drawing afterwards.
  pf::RectInt paintTo(BrushTexel texel, pf::Color32 pen);

  // One pass of radius erSize over columns [start.x, end.x) and rows [start.y, end.y).
  void DrawNormalColor(BrushTexel start, BrushTexel end, BrushTexel texel, pf::Vec2 direction, int width);
  // Six passes over the same box: a halo in the pen colour rising to a white core.
  void DrawGlow(BrushTexel start, BrushTexel end, BrushTexel texel, pf::Vec2 direction, int width);

  // Every alpha 0.
  void ClearImage();

  std::vector<pf::Color32> m_Colors;
  std::vector<pf::Color32> m_ColorsBackup;
  int erSize = 12;
  BrushTexel lastPos;
  bool Drawing = false;
  ImageType imageType = colorImage;
  // The pen colour of the stroke being painted.
  pf::Color32 penColor{0, 0, 0, 0};
  // Texels found inside the brush by the last segment's passes (already changed ones too).
  long long insideTexels = 0;

 private:
  // Calls `change` for every texel of the box inside the brush of radius r.
  template <class F>
  void forInside(BrushTexel start, BrushTexel end, BrushTexel texel, pf::Vec2 direction, int r, F change);

  int width_ = 0, height_ = 0;
};
