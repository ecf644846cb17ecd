/*
 * Paints a round brush along stroke segments into an in-memory copy of a picture. The caller fills
 * the canvas with setUp, turns a world point into a texel with texelAt and hands it to paintTo,
 * which boxes the segment and runs one pass, or six for glow, through forInside. lastPos and
 * Drawing link the segments: paintTo moves the first, while the caller switches the second, which
 * decides between a lone dot and a swept segment.
 */
#include "colour/BrushCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

void BrushCanvas::setUp(int width, int height, std::vector<pf::Color32> picture, ImageType mode) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("brush canvas: texture size must be positive");
  if (picture.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("brush canvas: texel count does not match the texture size");
  width_ = width;
  height_ = height;
  imageType = mode;
  // Copy first, move second, because the move gives picture's texels away. Both size checks come
  // before any member is written, so a throw leaves the canvas as it was.
  m_ColorsBackup = picture;
  m_Colors = std::move(picture);
  if (mode == colorImage) ClearImage();
  Drawing = false;
  lastPos = {};
}

BrushTexel BrushCanvas::texelAt(pf::Vec2 p, const pf::Bounds& box) const {
  const pf::Vec3 mn = box.min(), size = box.size();
  auto toTexel = [this](float v, float lo, float extent, int texels) {
    // A flat box or a non-finite coordinate lands just beyond the brush's reach: with erSize 12 it
    // gives -13, and a dot there gets an empty box.
    if (!(extent > 0) || !std::isfinite(v)) return -(erSize + 1);
    double t = (static_cast<double>(v) - lo) * texels / extent;
    // Anything past the brush's reach paints nothing either way; keep the cast defined.
    const double reach = static_cast<double>(std::max(erSize, 0)) + 1.0;
    t = std::clamp(t, -reach, texels + reach);
    return static_cast<int>(t);  // truncates toward zero
  };
  return {toTexel(p.x, mn.x, size.x, width_), toTexel(p.y, mn.y, size.y, height_)};
}

pf::RectInt BrushCanvas::paintTo(BrushTexel texel, pf::Color32 pen) {
  if (m_Colors.empty()) return {};
  penColor = pen;
  insideTexels = 0;
  // A dot starts where it ends, so direction is zero: texel (100, 50) with erSize 12 visits
  // columns 88 to 111 and rows 38 to 61.
  if (!Drawing) lastPos = texel;
  auto clampTo = [](long long v, int hi) { return static_cast<int>(std::clamp<long long>(v, 0, hi)); };
  const long long r = erSize;
  BrushTexel start{clampTo(static_cast<long long>(std::min(texel.x, lastPos.x)) - r, width_),
                   clampTo(static_cast<long long>(std::min(texel.y, lastPos.y)) - r, height_)};
  BrushTexel end{clampTo(static_cast<long long>(std::max(texel.x, lastPos.x)) + r, width_),
                 clampTo(static_cast<long long>(std::max(texel.y, lastPos.y)) + r, height_)};
  pf::Vec2 direction{static_cast<float>(texel.x - lastPos.x), static_cast<float>(texel.y - lastPos.y)};
  if (imageType == GlowDraw)
    DrawGlow(start, end, texel, direction, width_);
  else
    DrawNormalColor(start, end, texel, direction, width_);
  // Moved only after the passes, since forInside reads lastPos as the segment's start.
  lastPos = texel;
  if (end.x <= start.x || end.y <= start.y) return {};
  return {start.x, start.y, end.x - start.x, end.y - start.y};
}

template <class F>
void BrushCanvas::forInside(BrushTexel start, BrushTexel end, BrushTexel texel, pf::Vec2 direction, int r, F change) {
  if (r < 0) return;
  // Callers outside paintTo may pass any box: keep it on the texture.
  start.x = std::max(start.x, 0);
  start.y = std::max(start.y, 0);
  end.x = std::min(end.x, width_);
  end.y = std::min(end.y, height_);
  const float len2 = direction.x * direction.x + direction.y * direction.y;
  // A finger that has not moved by a whole texel since the last painted frame paints nothing:
  // the disc under it is there already.
  if (Drawing && len2 == 0) return;
  const float r2 = static_cast<float>(static_cast<long long>(r) * r);
  const float lx = static_cast<float>(lastPos.x), ly = static_cast<float>(lastPos.y);
  // Rows outside, columns inside: each texel is decided on its own, so only the cache sees the order.
  for (int y = start.y; y < end.y; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
    const float fy = static_cast<float>(y);
    for (int x = start.x; x < end.x; ++x) {
      const float fx = static_cast<float>(x);
      float cx = static_cast<float>(texel.x), cy = static_cast<float>(texel.y);
      if (Drawing) {
        // Finds the nearest point of the segment. From (10, 10) to (20, 10), texel (15, 14) gives
        // t = 50 / 100, centre (15, 10) and squared distance 16, inside radius 12. The clamp
        // rounds both ends, and the early return above keeps len2 from being zero.
        float t = ((fx - lx) * direction.x + (fy - ly) * direction.y) / len2;
        t = std::clamp(t, 0.f, 1.f);
        cx = lx + t * direction.x;
        cy = ly + t * direction.y;
      }
      const float dx = fx - cx, dy = fy - cy;
      if (dx * dx + dy * dy <= r2) {
        ++insideTexels;
        change(m_Colors[row + static_cast<size_t>(x)], row + static_cast<size_t>(x));
      }
    }
  }
}

// Colour mode overwrites the whole texel, pen alpha included; sticker and eraser change only
// alpha, so the picture's own colours survive underneath.
void BrushCanvas::DrawNormalColor(BrushTexel start, BrushTexel end, BrushTexel texel, pf::Vec2 direction, int /*width*/) {
  switch (imageType) {
    case colorImage:
      forInside(start, end, texel, direction, erSize, [this](pf::Color32& c, size_t) { c = penColor; });
      break;
    case stickerImage:
      forInside(start, end, texel, direction, erSize, [this](pf::Color32& c, size_t i) {
        if (i < m_ColorsBackup.size()) c.a = m_ColorsBackup[i].a;
      });
      break;
    case Eraser:
      forInside(start, end, texel, direction, erSize, [](pf::Color32& c, size_t) { c.a = 0; });
      break;
    case Stencil:
    case GlowDraw:
      break;
  }
}

// Radii shrink by 2 a pass, and a pass skips texels above its own level, so overlapping segments
// never dim the halo. With erSize 12, a clear texel at distance 7 rises to 80, 130 and 170, then
// stops because the fourth radius is 6. The halo ends at 254, which leaves texels at 255, such as
// the white core, untouched by later halos.
void BrushCanvas::DrawGlow(BrushTexel start, BrushTexel end, BrushTexel texel, pf::Vec2 direction, int /*width*/) {
  struct Pass {
    int upTo;  // texels with alpha up to this change; -1: all but opaque ones
    uint8_t alpha;
  };
  static constexpr Pass kPasses[] = {{80, 80}, {130, 130}, {170, 170}, {210, 210}, {-1, 254}};
  const pf::Color32 pen = penColor;
  for (int p = 0; p < 5; ++p) {
    const Pass pass = kPasses[p];
    forInside(start, end, texel, direction, erSize - 2 * p, [pen, pass](pf::Color32& c, size_t) {
      if (pass.upTo >= 0 ? c.a > pass.upTo : c.a == 255) return;
      c = {pen.r, pen.g, pen.b, pass.alpha};
    });
  }
  // With erSize under 10 this radius is negative, and forInside then paints no core.
  forInside(start, end, texel, direction, erSize - 10, [](pf::Color32& c, size_t) { c = {255, 255, 255, 255}; });
}

void BrushCanvas::ClearImage() {
  for (pf::Color32& c : m_Colors) c.a = 0;
}
