/*
 * Turns a list of points into one flat ribbon in the xy plane: two vertices per point, one on each
 * side, and two triangles per segment, sent to the batch in a single call. Bounds and drawing
 * convert points through the same helper, so they agree on the space used.
 */
#include "platform/render/line.h"

#include <algorithm>

namespace pf {

void LineRenderer::setPositionCount(int n) {
  n = std::max(0, n);
  Vec3 fill = positions.empty() ? Vec3{} : positions.back();
  positions.resize(static_cast<size_t>(n), fill);
}

void LineRenderer::setPosition(int i, Vec3 p) {
  if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
  if (i < 0 || i >= positionCount()) return {};
  return positions[static_cast<size_t>(i)];
}

Vec3 LineRenderer::worldPoint(size_t i) const {
  return useWorldSpace ? positions[i] : transform().transformPoint(positions[i]);
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return {transform().position(), {}};
  Bounds b{worldPoint(0), {}};
  for (size_t i = 1; i < positions.size(); ++i) b.encapsulate(worldPoint(i));
  // Half the wider end covers the band's sides; z gets nothing because the ribbon has no depth.
  float pad = std::max(startWidth, endWidth) / 2;
  b.extents += Vec3{pad, pad, 0};
  return b;
}

void LineRenderer::draw(Batch& batch, const Camera&) {
  size_t n = positions.size();
  if (n < 2) return;
  std::vector<Vec3> pts(n);
  for (size_t i = 0; i < n; ++i) pts[i] = worldPoint(i);
  std::vector<float> along(n, 0.f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec3::distance(pts[i], pts[i - 1]);
  float total = along.back();
  Color tint = sharedMaterial ? sharedMaterial->color : Color::white();
  Texture* tex = sharedMaterial ? sharedMaterial->mainTexture.get() : nullptr;
  std::vector<DrawVertex> verts;
  verts.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    Vec3 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < n ? i + 1 : i];
    Vec3 t = (next - prev).normalized();
    Vec3 normal{-t.y, t.x, 0};
    // Width, colour and u follow distance, not index: segments of length 1 and 3 give f = 0, 0.25,
    // 1. If all points coincide, the index is used to avoid dividing by zero.
    float f = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    float half = math::lerp(startWidth, endWidth, f) / 2;
    // Keep the band's width at a bend by stretching along the mitre, within limits.
    if (i > 0 && i + 1 < n) {
      Vec3 d = (pts[i + 1] - pts[i]).normalized();
      Vec3 segNormal{-d.y, d.x, 0};
      // With equal segments, a right-angle bend gives about 0.707, so half the width grows by
      // 1.41. Sharper bends stop being stretched at 0.25, which caps growth below four times.
      float cosHalf = Vec3::dot(normal, segNormal);
      if (cosHalf > 0.25f) half /= cosHalf;
    }
    Color32 c(Color::lerp(startColor, endColor, f) * tint);
    verts.push_back({pts[i] - normal * half, {f, 0}, c});
    verts.push_back({pts[i] + normal * half, {f, 1}, c});
  }
  std::vector<uint16_t> idx;
  idx.reserve((n - 1) * 6);
  for (size_t i = 0; i + 1 < n; ++i) {
    // Point i owns vertices 2i and 2i + 1, so segment 1 yields triangles 2, 3, 5 and 2, 5, 4.
    auto a = static_cast<uint16_t>(i * 2);
    const uint16_t q[6] = {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 3),
                           a, static_cast<uint16_t>(a + 3), static_cast<uint16_t>(a + 2)};
    idx.insert(idx.end(), q, q + 6);
  }
  batch.triangles(tex, verts, idx);
}

}  // namespace pf
