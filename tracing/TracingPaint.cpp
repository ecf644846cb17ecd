/*
 * Keeps a paintable copy of a picture's texels and stamps round brush marks on it, in the pen
 * colour or from a fill of the same layout. A hit in sprite space goes from doColor through
 * UpdateTexture, which converts it to a texel and clips the brush box, to DrawNormalColor, which
 * writes the texels. The clipped box is returned to the caller. Texels with alpha 0 lie outside
 * the shape and are skipped.
 */
#include "tracing/TracingPaint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

TracingMask::TracingMask(int width, int height, std::vector<pf::Color32> picture,
                         const pf::Bounds& spriteBounds)
    : width_(width), height_(height), m_Colors(std::move(picture)) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("tracing mask: texture size must be positive");
  // The picture was moved into m_Colors by the initialiser list, so the count is read from there.
  if (m_Colors.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("tracing mask: texel count does not match the texture size");
  pf::Vec3 mn = spriteBounds.min(), sz = spriteBounds.size();
  // Writing the test as !(size > 0) also rejects NaN. localToTexel divides by these sizes.
  if (!(sz.x > 0) || !(sz.y > 0) || !std::isfinite(sz.x) || !std::isfinite(sz.y))
    throw std::invalid_argument("tracing mask: sprite bounds must have a positive size");
  boundsMin_ = {mn.x, mn.y};
  boundsSize_ = {sz.x, sz.y};
  // Alpha becomes a marker: 0 is outside the shape, 1 is paintable but still almost invisible.
  for (pf::Color32& c : m_Colors)
    if (c.a != 0) c.a = 1;
}

TexelPoint TracingMask::localToTexel(pf::Vec2 local) const {
  auto toTexel = [this](float v, float lo, float size, int texels) {
    // With a lower bound of -2, a size of 4 and 400 texels, local 1 gives 3 * 100 = texel 300.
    double t = (static_cast<double>(v) - lo) * (static_cast<double>(texels) / size);
    // Anything past the brush's reach paints nothing either way; keep the cast defined.
    double reach = static_cast<double>(std::max(erSize, 0)) + 1.0;
    t = std::clamp(t, -reach, texels + reach);
    return static_cast<int>(t);  // truncates toward zero
  };
  return {toTexel(local.x, boundsMin_.x, boundsSize_.x, width_),
          toTexel(local.y, boundsMin_.y, boundsSize_.y, height_)};
}

TexelRect TracingMask::doColor(pf::Vec2 hitPos, pf::Color32 penColor,
                               std::span<const pf::Color32> colorsData) {
  hit2 = hitPos;
  return UpdateTexture(penColor, colorsData);
}

TexelRect TracingMask::UpdateTexture(pf::Color32 penColor, std::span<const pf::Color32> colorsData) {
  // NaN would pass through the clamp in localToTexel and make its cast to int undefined, so such
  // hits stop here.
  if (!std::isfinite(hit2.x) || !std::isfinite(hit2.y)) return {};
  TexelPoint p = localToTexel(hit2);
  // The 64-bit radius keeps p.x - r and p.x + r from overflowing before they are clamped.
  long long r = erSize;
  auto clampTo = [](long long v, int hi) { return static_cast<int>(std::clamp<long long>(v, 0, hi)); };
  TexelPoint start{clampTo(p.x - r, width_), clampTo(p.y - r, height_)};
  TexelPoint end{clampTo(p.x + r, width_), clampTo(p.y + r, height_)};
  DrawNormalColor(start, end, p, penColor, colorsData);
  // The end is exclusive: texel (5, 50) with radius 20 on a 400 by 400 mask gives x 0 to 25 and y
  // 30 to 70. The box covers the texels visited, even if none was painted.
  TexelRect box{start.x, start.y, end.x, end.y};
  return box.empty() ? TexelRect{} : box;
}

void TracingMask::DrawNormalColor(TexelPoint start, TexelPoint end, TexelPoint p,
                                  pf::Color32 penColor, std::span<const pf::Color32> colorsData) {
  if (imageType != colorImage && imageType != stickerImage) return;
  // Callers outside UpdateTexture may pass any box: keep it on the texture.
  start.x = std::max(start.x, 0);
  start.y = std::max(start.y, 0);
  end.x = std::min(end.x, width_);
  end.y = std::min(end.y, height_);
  const float r = static_cast<float>(erSize);
  const float r2 = r * r;
  // Row by row: each texel is decided on its own, so the order only matters to the cache.
  for (int y = start.y; y < end.y; ++y) {
    const float dy = static_cast<float>(y - p.y);
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
    for (int x = start.x; x < end.x; ++x) {
      const float dx = static_cast<float>(x - p.x);
      // Comparing squares avoids a root. With radius 5, offset (3, 4) gives 25 and is painted,
      // while (4, 4) gives 32 and is not.
      if (dx * dx + dy * dy > r2) continue;
      const size_t i = row + static_cast<size_t>(x);
      pf::Color32& texel = m_Colors[i];
      // Alpha is the only record of the shape, so ink needs a non-zero alpha for the texel to stay
      // paintable.
      if (texel.a == 0) continue;
      if (imageType == colorImage) {
        texel = penColor;
      } else if (i < colorsData.size()) {
        // The fill is read at the mask's own index, so it must have the same width and row order;
        // texels past its end keep their colour.
        texel = colorsData[i];
      }
    }
  }
}
