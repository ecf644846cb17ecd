#pragma once
// The texel side of the tracing painter: the item's alpha mask and the disc paint step.
// Texels are W x H RGBA, row by row from the bottom row: index x + y * W.
#include <cstdint>
#include <span>
#include <vector>

#include "colour/ImageType.h"
#include "platform/core/math.h"

// A box of texels, max exclusive.
struct TexelRect {
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty() const { return xMax <= xMin || yMax <= yMin; }
  int width() const { return empty() ? 0 : xMax - xMin; }
  int height() const { return empty() ? 0 : yMax - yMin; }
  bool operator==(const TexelRect&) const = default;
};

struct TexelPoint {
  int x = 0, y = 0;
  bool operator==(const TexelPoint&) const = default;
};

// Mask texels and brush of one item. The controller's component keeps one per item, uploads
// m_Colors after each paint step (the returned rectangle is what changed at most).
class TracingMask {
 public:
  // `picture` is the fill sprite's texture (width x height texels); `spriteBounds` its bounds in
  // item-local units. Texels with alpha != 0 become alpha 1 (inside the shape), the rest stay.
  // Throws std::invalid_argument on a size mismatch or empty bounds.
  TracingMask(int width, int height, std::vector<pf::Color32> picture, const pf::Bounds& spriteBounds);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<pf::Color32>& colors() const { return m_Colors; }

  // Item-local point to texel, both coordinates truncated toward zero. Points far outside the
  // texture come back clamped to just beyond the brush's reach.
  TexelPoint localToTexel(pf::Vec2 local) const;

  // Sets hit2 and paints (DoColor of the painter).
  TexelRect doColor(pf::Vec2 hitPos, pf::Color32 penColor, std::span<const pf::Color32> colorsData);

  // Paints the disc of radius erSize at hit2 into the inside texels. `penColor` is used by
  // colorImage, `colorsData` (W x H, same indexing) by stickerImage; other modes paint nothing.
  // Returns the disc's box clipped to the texture.
  TexelRect UpdateTexture(pf::Color32 penColor, std::span<const pf::Color32> colorsData);

  // The texel loop over the box [start, end) (kept on the texture) around the centre texel p.
  void DrawNormalColor(TexelPoint start, TexelPoint end, TexelPoint p, pf::Color32 penColor,
                       std::span<const pf::Color32> colorsData);

  pf::Vec2 hit2;
  int erSize = 100;
  ImageType imageType = colorImage;

 private:
  int width_, height_;
  pf::Vec2 boundsMin_, boundsSize_;
  std::vector<pf::Color32> m_Colors;
};
